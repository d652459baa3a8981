// The account platform: its authentication's set-up, the caller's workspaces and invitations, and their consent.
#include "sandbox/procedures/identity.h"

#include "core/clock.h"
#include "core/text.h"
#include "sandbox/company/dice.h"
#include "sandbox/frame/registry.h"

namespace tempi::sandbox {
namespace {

struct Consent {
    bool given = false;
    int revision = 0;
};

// Lives in the call's state, so answers and consents outlast a single call.
struct IdentityState {
    QHash<QString, Consent> consents; // by user and workspace
    QHash<QString, Json> answers;     // by user and idempotency key
    /// The same ids in every run, so that a test that creates a workspace sees the same list each time.
    Dice ids{0x1D5};
};

// Each id advances the shared dice, so the ids a run hands out depend on the order of the calls
// before them.
QString newId(Call& call) {
    return call.state<IdentityState>().ids.uuid();
}

// Gives the stored user for writing, so that changes last beyond the call. The caller must be
// among the company's users, because the search result is dereferenced as it is.
User& editableUser(Call& call) {
    return *std::ranges::find(call.company().users, call.user().uid, &User::uid);
}

/// A write that is repeated with its key gets its first answer.
std::function<Json(Call&)> once(Json (*write)(Call&)) {
    return [write](Call& call) {
        auto& answers = call.state<IdentityState>().answers;
        // The key belongs to the user and not to a procedure: a key already used for one wrapped
        // write brings back that write's answer from another, so callers need a fresh one per
        // write.
        const QString key = call.user().uid + call["p_idempotency_key"].asString();
        // The answer is stored after the write has returned, so a refused write leaves no entry
        // and can be tried again with the same key.
        if (!answers.contains(key)) answers.insert(key, write(call));
        return answers[key];
    };
}

JsonObject answer(const JsonObject& members) {
    return JsonObject{{"contract_version", 2}}.setAll(members);
}

// The order by id is what the cursor of workspaceDirectory relies on. The pointers lead into the
// company's own list, so use them before a workspace is added.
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
        // The cursor is the last id already given. With ids a, b and c and a limit of 2, the first
        // page ends with cursor b; the next call skips a and b and returns c with no further
        // cursor.
        if (workspace->id <= call["p_after"].text()) continue;
        items.append(JsonObject{{"workspace_id", workspace->id},
                                {"name", workspace->name},
                                {"role", call.user().isOwner() ? "owner" : "employee"},
                                {"product_adapter_status", "ready"}});
    }
    // At least one item per page: a limit of zero would leave the page empty while items remain,
    // and the cursor is taken from its last item.
    const JsonArray page = items.mid(0, std::max(1, call["p_limit"].asInteger()));
    const bool hasMore = page.size() < items.size();
    return answer(
        {{"items", page}, {"has_more", hasMore}, {"next_cursor", hasMore ? page.last()["workspace_id"] : Json()}});
}

Json capabilities(Call& call) {
    JsonObject flags{{"application_assigned", true}};
    // The four rights go together: an owner has them all, another user none.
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
    // Changes the stored user, so the choice holds for later calls as well.
    editableUser(call).workspaceId = workspaceId;
    return answer({{"user_uid", call.user().uid}, {"workspace_id", workspaceId}, {"selected", true}});
}

/// A first workspace also opens the product to a newcomer.
void admit(User& user, const QString& workspaceId, Account account, const QString& role, Visibility visibility) {
    // Someone who already has access keeps their account, role and current workspace; a further
    // workspace does not switch them to it.
    if (user.visibility != Visibility::none) return;
    user.account = account;
    user.role = role;
    user.visibility = visibility;
    user.workspaceId = workspaceId;
}

Json createWorkspace(Call& call) {
    User& user = editableUser(call);
    // The first workspace serves as the template, so there must be one. The new one keeps its
    // settings except for the id, name and owner set below.
    Workspace workspace = call.company().workspaces.front();
    workspace.id = newId(call);
    // The two procedures that share this function name the parameter differently: `p_name` when
    // creating, `p_workspace_name` at bootstrap.
    workspace.name = call.parameters().firstOf({"p_name", "p_workspace_name"}).asString();
    workspace.ownerUid = user.uid;
    call.company().workspaces.push_back(workspace);
    // Creating takes no display name, so the present one is the fallback.
    user.displayName = call["p_display_name"].text(user.displayName);
    admit(user, workspace.id, Account::owner, u"client_owner"_s, Visibility::all);
    return answer({{"workspace_id", workspace.id}, {"account_uid", user.uid}});
}

IdentityInvitation& invitationOf(Call& call) {
    auto& invitations = call.state<IdentityInvitations>().byId;
    const auto found = invitations.find(call["p_invitation_id"].asString());
    // An unknown id and an invitation addressed to someone else get the same refusal, so the
    // answer doesn't tell which it was.
    if (found == invitations.end() || found->email != call.user().email) deny("invitation_not_found");
    // A reference into the state, through which acceptInvitation marks the invitation as used.
    return *found;
}

Json readInvitation(Call& call) {
    // The status below follows `accepted` alone; whether the time has run out is for the reader of
    // `expires_at` to judge. The invitation's workspace must exist, as its name is read directly.
    const IdentityInvitation& invitation = invitationOf(call);
    const Json permission = JsonObject{{"product_key", "tempi"}, {"role", "viewer"}, {"visibility", "self"}};
    return answer(
        {{"invitation", JsonObject{{"id", call["p_invitation_id"]},
                                   {"workspace_id", invitation.workspaceId},
                                   {"workspace_name", call.company().findWorkspace(invitation.workspaceId)->name},
                                   {"applications", JsonArray{permission}},
                                   {"email", invitation.email},
                                   {"expires_at", invitation.expiresAt},
                                   {"status", invitation.accepted ? "accepted" : "pending"}}}});
}

Json acceptInvitation(Call& call) {
    IdentityInvitation& invitation = invitationOf(call);
    // An invitation that expires at this very moment is already too late. A repeat with the same
    // key doesn't come here, since `once` replays the first answer.
    if (invitation.accepted || invitation.expiresAt <= now()) deny("invitation_not_pending");
    invitation.accepted = true;
    User& user = editableUser(call);
    user.displayName = call["p_display_name"].asString();
    admit(user, invitation.workspaceId, Account::selfViewer, u"viewer"_s, Visibility::self);
    return answer({{"workspace_id", invitation.workspaceId},
                   {"status", "active"},
                   {"product_adapter_status", "awaiting_product_adapter"},
                   {"membership_id", newId(call)}});
}

// The first access creates an entry with no consent at revision 0, so even a mere status query
// leaves one behind.
Consent& consentOf(Call& call) {
    return call.state<IdentityState>().consents[call.user().uid + call.workspace().id];
}

Json consentStatus(Call& call) {
    const Consent& consent = consentOf(call);
    return answer({{"user_uid", call.user().uid},
                   {"workspace_id", call.workspace().id},
                   {"revision", QString::number(consent.revision)},
                   {"consent_required", !call.user().isOwner()},
                   {"consented", consent.given},
                   {"can_consent", !call.user().isOwner()},
                   {"consent_stored", consent.given}});
}

Json setConsent(Call& call) {
    Consent& consent = consentOf(call);
    // Revisions travel as text, so the comparison is between strings: the first change must expect
    // "0" and leaves "1".
    if (call["p_expected_revision"] != QString::number(consent.revision)) refuse("40001", "consent_revision_conflict");
    // Giving and withdrawing both raise the revision, even when the value stays the same.
    consent = {call["p_enabled"].asBool(), consent.revision + 1};
    return consentStatus(call);
}

// Open to callers who are not signed in, which works because the handler doesn't look at the call.
const Procedure kAuthContract{"cv_identity_auth_contract_v2", "", authContract, Callers::anyone};
const Procedure kContext{"cv_identity_context_v2", "", identityContext};
const Procedure kWorkspaces{"cv_identity_workspaces_v2", "p_after p_limit", workspaceDirectory};
const Procedure kCapabilities{"cv_identity_app_capabilities_v2", "p_workspace_id p_application", capabilities};
const Procedure kSelectWorkspace{"rpc_identity_select_workspace_v2", "p_workspace_id", selectWorkspace};
// Without `once`, a repeated request would add a second workspace under a new id.
const Procedure kCreate{"cv_identity_workspace_create_v2", "p_name p_idempotency_key", once(createWorkspace)};
const Procedure kBootstrap{"cv_identity_bootstrap_v2", "p_display_name p_workspace_name p_idempotency_key",
                           once(createWorkspace)};
const Procedure kInvitation{"cv_identity_invitation_get_v2", "p_invitation_id", readInvitation};
const Procedure kAccept{"cv_identity_invitation_accept_v2", "p_invitation_id p_display_name p_idempotency_key",
                        once(acceptInvitation)};
const Procedure kConsentStatus{"rpc_identity_consent_status_v2", "p_workspace_id", consentStatus};
// A repeat would otherwise fail, because the first write has already moved the revision on from
// the expected one.
const Procedure kSetConsent{"rpc_identity_consent_set_v2",
                            "p_workspace_id p_enabled p_expected_revision p_idempotency_key", once(setConsent)};

} // namespace
} // namespace tempi::sandbox
