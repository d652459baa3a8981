/*
 * Decides what a caller may do with the product, in two forms. productAccess answers anyone: a
 * refusal object, the fields of the User, or for a reviewer the full grant record. reviewerGrant
 * builds that record and denies instead of answering when the grant does not hold. Both rest on
 * holdsGrant, which reads the end of the grant from ReviewerGrantState.
 */
#include "sandbox/procedures/product_access.h"

#include "core/text.h"
#include "sandbox/frame/registry.h"

namespace tempi::sandbox {
namespace {

Json refusal(const char* reason) {
    return JsonObject{{"allowed", false}, {"reason", reason}, {"role", "unknown"}, {"product_key", "tempi"}};
}

// Needs a reviewer account, some visibility and a time strictly before validUntil; at that very
// instant the grant has ended.
bool holdsGrant(Call& call) {
    const User& user = call.user();
    return user.account == Account::reviewer && user.visibility != Visibility::none &&
           now() < call.state<ReviewerGrantState>().validUntil;
}

} // namespace

JsonObject reviewerGrant(Call& call) {
    if (!holdsGrant(call)) deny("reviewer_access_denied");
    const auto& state = call.state<ReviewerGrantState>();
    // The record is made afresh for each call, so checked_at moves on while valid_until and
    // context_revision come from the state.
    JsonObject grant{{"schema_version", "tempi.reviewer-workspace-readonly.v1"},
                     {"product_key", "tempi"},
                     {"role", "reviewer"},
                     {"source", "reviewer_access_tempi"},
                     {"access_profile", "reviewer_workspace_readonly"},
                     {"visibility_scope", "workspace"},
                     {"capabilities", JsonArray{"performance.read", "planning.read", "reports.read"}},
                     {"actor_user_uid", call.user().uid},
                     {"workspace_id", call.user().workspaceId},
                     {"context_revision", state.contextRevision},
                     {"checked_at", now()},
                     {"valid_until", state.validUntil}};
    for (const char* flag : {"allowed", "active", "access_active", "can_view_workspace"}) grant.set(flag, true);
    for (const char* right : {"can_manage", "is_owner", "is_app_owner", "is_app_owner_support", "exports", "captures",
                              "tracking", "writes"})
        grant.set(right, false);
    return grant;
}

namespace {

Json productAccess(Call& call) {
    const User& user = call.user();
    // Visibility is tested before the account, so a reviewer with none gets no_product_access and
    // not reviewer_grant_expired.
    if (user.visibility == Visibility::none) return refusal("no_product_access");
    // holdsGrant is asked first because reviewerGrant denies. Here an ended grant has to come back
    // as an ordinary answer with allowed false.
    if (user.account == Account::reviewer)
        return holdsGrant(call) ? reviewerGrant(call) : refusal("reviewer_grant_expired");
    return JsonObject{{"allowed", true},
                      {"reason", "allowed"},
                      {"role", user.role},
                      {"source", user.source},
                      {"access_profile", user.accessProfile},
                      {"visibility_scope", nameOf(user.visibility)},
                      {"workspace_id", user.workspaceId},
                      {"team_id", nonEmpty(user.teamId)},
                      {"product_key", "tempi"}};
}

const Procedure kProductAccess{"rpc_product_access_v1", "", productAccess};

} // namespace
} // namespace tempi::sandbox
