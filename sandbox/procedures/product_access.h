// What the sandbox says of a user's access. Edit a User, or the state below, to change or to revoke it.
#pragma once

#include <QString>

#include "core/clock.h"
#include "core/json.h"

namespace tempi::sandbox {

struct ReviewerGrantState {
    Instant validUntil = now() + std::chrono::days(30);
    QString contextRevision = QString(64, u'a');
};

class Call;

/// The grant record with which every answer to a reviewer begins. Denies any other caller, and an ended grant.
JsonObject reviewerGrant(Call& call);

} // namespace tempi::sandbox
