/*
 * Takes an invited employee through signing in by code. The invitation token is looked up first,
 * then the address is checked before a code is sent, and after signing in the account is compared
 * with the invitation. All three procedures find the address through inviteeOf, in the
 * EmployeeInvites state. They report a failure as a status in a normal answer and do not refuse
 * the call.
 */
#include "sandbox/procedures/employee_codes.h"

#include "core/text.h"
#include "sandbox/frame/registry.h"

namespace tempi::sandbox {
namespace {

// Points into the hash of the call's state, so the result must not be kept across a change to the
// invitations. An unknown token gives null.
const QString* inviteeOf(Call& call) {
    const auto& emails = call.state<EmployeeInvites>().emails;
    const auto found = emails.constFind(call["p_invite_token"].text());
    return found == emails.cend() ? nullptr : &*found;
}

Json linkIdentity(Call& call) {
    const QString* email = inviteeOf(call);
    if (!email) return JsonObject{{"allowed", false}, {"status", "invite_not_found"}};
    return JsonObject{{"allowed", true}, {"email", *email}};
}

/// A code only for the address that the invitation names.
Json preflight(Call& call) {
    const QString* email = inviteeOf(call);
    // An unknown token and a wrong address get the same answer. Both addresses are normalized
    // before they are compared, since the caller typed one of them.
    if (!email || normalized(call["p_email"].text()) != normalized(*email))
        return JsonObject{{"allowed", false}, {"status", "denied"}, {"message", "denied"}};
    return JsonObject{{"allowed", true},
                      {"employee_flow", true},
                      {"tempi_allowed", true},
                      {"can_send_otp", true},
                      {"status", "ready_for_otp"}};
}

Json employeeSession(Call& call) {
    const QString* email = inviteeOf(call);
    const User& user = call.user();
    if (!email)
        return JsonObject{
            {"ok", false}, {"status", "invite_not_found"}, {"message", "Lien employé Tempiro invalide ou expiré."}};
    // Here ok is true although allowed is false: the invitation was found, but another account is
    // signed in. Only an unknown token makes ok false.
    if (normalized(user.email) != normalized(*email))
        return JsonObject{{"ok", true},
                          {"allowed", false},
                          {"status", "employee_mismatch"},
                          {"message", "Ce compte n'est pas celui de l'employé invité. Déconnectez-vous puis "
                                      "utilisez le code reçu par e-mail."}};
    // The workspace and source come from the signed-in user, as the invitation holds nothing but
    // an address.
    return JsonObject{{"ok", true},
                      {"allowed", true},
                      {"active", true},
                      {"status", "employee_session_ready"},
                      {"actor_type", "workspace_employee"},
                      {"role", "employee"},
                      {"workspace_role", "employee"},
                      {"workspace_id", user.workspaceId},
                      {"source", user.source},
                      {"default_route", "/my"},
                      {"allowed_products", JsonArray{"tempi"}}};
}

// This procedure and the preflight run before the employee has an account session, so they are
// open to anyone. The session procedure needs a user to compare.
const Procedure kLinkIdentity{"tempi_employee_link_identity_v5", "p_invite_token", linkIdentity, Callers::anyone};
const Procedure kPreflight{"tempi_employee_otp_preflight_v1", "p_invite_token p_email", preflight, Callers::anyone};
const Procedure kSession{"tempi_employee_otp_session_v1", "p_invite_token", employeeSession};

} // namespace
} // namespace tempi::sandbox
