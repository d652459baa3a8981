// A reviewer's grant: read-only access to one workspace's performance, planning and reports, until a set time.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiReviewerAccess {
    QString actorUserUid;
    QString workspaceId;
    QString contextRevision;
    Instant checkedAt;
    Instant validUntil;

    /// Throws the reviewer protocol's FormatError unless every value of the record is exactly as it must be.
    static TempiReviewerAccess parse(const Json& map);
    static std::optional<TempiReviewerAccess> tryParse(const Json& map);

    /// Whether an access record speaks of a reviewer at all. Such a record admits nobody without a valid grant.
    static bool marked(const OptionalText& accessProfile, const OptionalText& role, const OptionalText& source);

    bool validFor(const OptionalText& actorUid, Instant now) const;
    /// The time of the check does not count.
    bool sameGrant(const TempiReviewerAccess& other) const;
    bool operator==(const TempiReviewerAccess& other) const { return sameGrant(other); }
};

} // namespace tempi
