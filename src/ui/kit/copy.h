// Copying a text for the user, who is told how it went.
#pragma once

#include "core/future.h"
#include "ui/view/context.h"

namespace tempi {

/// Shows `confirmation` once the clipboard holds `text`. Says nothing when `context` is gone by then.
Future<> copyToClipboard(Context context, QString text, QString confirmation);

} // namespace tempi
