// Where the company's drawn pictures are found.
#pragma once

#include "sandbox/frame/sandbox.h"

namespace tempi::sandbox {

/// The public address of the member's portrait; null when they have none.
Json avatarUrlOf(const Sandbox& sandbox, const Member& member);

/// The path, in the bucket "tempi", of the photo that the member checks in with.
QString checkinPhotoPathOf(const Member& member);

} // namespace tempi::sandbox
