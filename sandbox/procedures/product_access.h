// What the sandbox says of a user's access. Edit a User, or the state below, to change or to revoke it.
#pragma once

#include "core/clock.h"
#include "sandbox/frame/call.h"

namespace tempi::sandbox {

struct ReviewerGrantState {
    Instant validUntil = now() + std::chrono::days(30);
    QString contextRevision = QString(64, u'a');
};

/// The grant record with which every answer to a reviewer begins. Denies any other caller, and an ended grant.
JsonObject reviewerGrant(Call& call);

} // namespace tempi::sandbox
