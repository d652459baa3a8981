/*
 * Reads a reviewer's grant from an access record and tells whether it still holds. parse checks
 * identity, then rights, then the values and times, and the first mismatch throws. marked is
 * deliberately looser than parse: one sign of a reviewer is enough, so a damaged reviewer record
 * is still recognized as one and cannot pass for an ordinary member's.
 */
#include "access/tempi_reviewer_access.h"

#include "access/tempi_reviewer_protocol.h"
#include "core/errors.h"

namespace tempi {
namespace {

namespace protocol = TempiReviewerProtocol;
using protocol::require;

const QString kRole = u"reviewer"_s;
const QString kSource = u"reviewer_access_tempi"_s;
const QString kAccessProfile = u"reviewer_workspace_readonly"_s;

void requireReviewerIdentity(const Json& map) {
    require(map["schema_version"] == "tempi.reviewer-workspace-readonly.v1");
    // The product key may be absent, but when present it must name this product.
    require(!map.contains("product_key") || map["product_key"] == "tempi");
    require(map["role"] == kRole && map["source"] == kSource && map["access_profile"] == kAccessProfile);
    require(map["visibility_scope"] == "workspace" && map["team_id"].isNull());
}

void requireReadOnlyRights(const Json& map) {
    for (const char* flag : {"allowed", "active", "access_active", "can_view_workspace"}) require(map[flag].isTrue());
    for (const char* right : {"can_manage", "is_owner", "is_app_owner", "is_app_owner_support", "exports", "captures",
                              "tracking", "writes"})
        require(map[right].isFalse());

    const JsonArray expected{"performance.read", "planning.read", "reports.read"};
    const JsonArray capabilities = protocol::list(map["capabilities"]);
    // The order is free, but the lengths must agree, so an additional, missing or repeated
    // capability is refused.
    require(std::is_permutation(capabilities.begin(), capabilities.end(), expected.begin(), expected.end()));
}

} // namespace

TempiReviewerAccess TempiReviewerAccess::parse(const Json& map) {
    requireReviewerIdentity(map);
    requireReadOnlyRights(map);
    const TempiReviewerAccess grant{.actorUserUid = protocol::uuid(map["actor_user_uid"]),
                                    .workspaceId = protocol::uuid(map["workspace_id"]),
                                    .contextRevision = protocol::revision(map["context_revision"]),
                                    .checkedAt = protocol::instant(map["checked_at"]),
                                    .validUntil = protocol::instant(map["valid_until"])};
    // Equal times are refused too, as such a grant would have no duration.
    require(grant.validUntil > grant.checkedAt);
    return grant;
}

std::optional<TempiReviewerAccess> TempiReviewerAccess::tryParse(const Json& map) {
    try {
        return parse(map);
    } catch (const FormatError&) {
        return {};
    }
}

bool TempiReviewerAccess::marked(const OptionalText& accessProfile, const OptionalText& role,
                                 const OptionalText& source) {
    // A record with the role "reviewer" and some other source is marked, yet parse rejects it, so
    // admitting turns it into a refusal.
    return normalized(role) == kRole || normalized(source) == kSource || normalized(accessProfile) == kAccessProfile;
}

bool TempiReviewerAccess::validFor(const OptionalText& actorUid, Instant now) const {
    // The end is exclusive: at validUntil itself the grant no longer holds. An absent actor
    // matches no grant.
    return actorUid == actorUserUid && now < validUntil;
}

bool TempiReviewerAccess::sameGrant(const TempiReviewerAccess& other) const {
    // The comparison of whole access decisions relies on this too, so a repeated check that
    // differs in checkedAt alone leaves them equal.
    return actorUserUid == other.actorUserUid && workspaceId == other.workspaceId &&
           contextRevision == other.contextRevision && validUntil == other.validUntil;
}

} // namespace tempi
