// The account platform: how its authentication is set up, who the caller is, and which workspaces are theirs.
#include "core/text.h"
#include "sandbox/frame/registry.h"

namespace tempi::sandbox {
namespace {

JsonObject answer(const JsonObject& members) {
    return JsonObject{{"contract_version", 2}}.setAll(members);
}

QList<const Workspace*> workspacesOf(Call& call) {
    QList<const Workspace*> open;
    for (const Workspace& workspace : call.company().workspaces)
        if (call.company().mayOpen(call.user(), workspace)) open.append(&workspace);
    return sorted(open, &Workspace::id);
}

Json authContract(Call&) {
    return answer({{"auth_provider", "supabase"},
                   {"signup_enabled", true},
                   {"email_confirmation_required", true},
                   {"otp_create_user", false},
                   {"recovery_mode", "link_hash"},
                   {"recovery_redirect_tempi", "https://tempiro.demo.test/?cv_identity_recovery=1"},
                   {"legacy_otp_gate_changed", false}});
}

Json identityContext(Call& call) {
    const User& user = call.user();
    const Json permission = JsonObject{{"product_key", "tempi"},
                                       {"role", user.isOwner() ? "owner" : "viewer"},
                                       {"visibility", user.isOwner() ? "workspace" : "self"}};
    JsonArray memberships;
    for (const Workspace* workspace : workspacesOf(call))
        memberships.append(
            JsonObject{{"workspace_id", workspace->id}, {"status", "active"}, {"applications", JsonArray{permission}}});
    return answer({{"user_uid", user.uid},
                   {"legacy_enforcement_changed", false},
                   {"email_verified", true},
                   {"account", memberships.isEmpty() ? Json() : JsonObject{{"display_name", user.displayName}}},
                   {"managed_memberships", memberships}});
}

Json workspaceDirectory(Call& call) {
    JsonArray items;
    for (const Workspace* workspace : workspacesOf(call)) {
        if (workspace->id <= call["p_after"].text()) continue;
        items.append(JsonObject{{"workspace_id", workspace->id},
                                {"name", workspace->name},
                                {"role", call.user().isOwner() ? "owner" : "employee"},
                                {"product_adapter_status", "ready"}});
    }
    const JsonArray page = items.mid(0, std::max(1, call["p_limit"].asInteger()));
    const bool hasMore = page.size() < items.size();
    return answer(
        {{"items", page}, {"has_more", hasMore}, {"next_cursor", hasMore ? page.last()["workspace_id"] : Json()}});
}

Json capabilities(Call& call) {
    JsonObject flags{{"application_assigned", true}};
    for (const char* right : {"financial_read", "financial_review", "employee_directory_manage", "invitation_manage"})
        flags.set(right, call.user().isOwner());
    return answer({{"workspace_id", call.workspace().id},
                   {"application", call["p_application"]},
                   {"scope", "workspace"},
                   {"legacy_enforcement_changed", false},
                   {"managed_membership", true},
                   {"product_adapter_status", "ready"},
                   {"capabilities", flags}});
}

Json selectWorkspace(Call& call) {
    const QString workspaceId = call.workspace().id;
    std::ranges::find(call.company().users, call.user().uid, &User::uid)->workspaceId = workspaceId;
    return answer({{"user_uid", call.user().uid}, {"workspace_id", workspaceId}, {"selected", true}});
}

const Procedure kAuthContract{"cv_identity_auth_contract_v2", "", authContract, Callers::anyone};
const Procedure kContext{"cv_identity_context_v2", "", identityContext};
const Procedure kWorkspaces{"cv_identity_workspaces_v2", "p_after p_limit", workspaceDirectory};
const Procedure kCapabilities{"cv_identity_app_capabilities_v2", "p_workspace_id p_application", capabilities};
const Procedure kSelectWorkspace{"rpc_identity_select_workspace_v2", "p_workspace_id", selectWorkspace};

} // namespace
} // namespace tempi::sandbox
