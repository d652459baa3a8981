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

/// How the reviewer's snapshot describes its two sections, "ready", "stale", "unavailable" or "unknown", as a backend
/// whose calculations lag or are missing would; and whether the grant lets the reviewer see anybody at all.
struct ReviewerSnapshotState {
    QString performance = u"ready"_s;
    QString planning = u"ready"_s;
    bool withPeople = true;
};

class Call;

/// The grant record with which every answer to a reviewer begins. Denies any other caller, and an ended grant.
JsonObject reviewerGrant(Call& call);

} // namespace tempi::sandbox
