// The account platform's "/exchange" and "/create", and the explanation of a refused hand-off.
#include "sandbox/procedures/identity_handoff.h"

#include "sandbox/frame/registry.h"
#include "sandbox/frame/tokens.h"

namespace tempi::sandbox {
namespace {

// `create` takes an `app` only when it equals one of these keys exactly, and `exchange` later
// compares its own `app` with the key stored here.
const QStringList kSiblings{u"remindo"_s, u"crewpod"_s, u"shipora"_s};

Json sessionJson(const IssuedTokens& issued, const User& user) {
    return JsonObject{{"access_token", issued.accessToken},
                      {"refresh_token", issued.refreshToken},
                      {"expires_in", 3600},
                      {"user", JsonObject{{"id", user.uid}, {"email", user.email}}}};
}

Json exchange(Call& call) {
    auto& handoffs = call.state<SsoHandoffs>().byCode;
    const auto found = handoffs.find(call["code"].text());
    // A code that was never issued and one already spent get the same refusal, so the caller can't
    // tell them apart.
    if (found == handoffs.end() || found->used) refuse("invalid_code", "Unknown or used code", 400);
    // All three values must equal those stored by `create`. This runs before the code is marked as
    // used, so a mismatched attempt leaves it valid for a correct one.
    if (call["app"] != found->app || call["return_to"] != found->returnTo || call["state"] != found->state)
        refuse("handoff_mismatch", "The code was issued for another return address", 400);
    // The entry stays in the hash with its flag set; a second exchange finds it and is refused
    // above.
    found->used = true;
    const User& user = *call.company().findUser(found->userUid);
    return JsonObject{{"session", sessionJson(call.state<Tokens>().openSession(user.uid), user)}};
}

Json create(Call& call) {
    const QString app = call["app"].text();
    const auto returnTo = Uri::tryParse(call["return_to"].text());
    if (!kSiblings.contains(app) || !returnTo || returnTo->scheme() != u"https" ||
        returnTo->path() != u"/auth/sso/callback")
        refuse("invalid_return_to", "Unsupported return address", 400);
    const QString state = call["state"].asString();
    // The address is stored as the parsed URI writes it, not as the caller typed it, and
    // `exchange` compares against that text.
    const QString code = call.state<SsoHandoffs>().issue({call.user().uid, app, returnTo->toString(), state});
    const Json& target = call["target"];
    return JsonObject{{"ok", true},
                      {"contract_version", "corvana_sso_typed_target_v1"},
                      {"target_accepted", target.isObject()},
                      {"target", target},
                      {"redirect_to", returnTo->withQuery({{u"code"_s, code}, {u"state"_s, state}}).toString()}};
}

// `p_app` is never read, so each product gets the same reason. The workspace is resolved but its
// value isn't used in the answer.
Json exportReason(Call& call) {
    call.workspace();
    return JsonObject{{"contract_version", "tempi_sso_export_reason_v1"},
                      {"reason_code", "product_not_assigned"},
                      {"title_fr", "Accès non attribué"},
                      {"message_fr", "Votre compte n’a pas encore accès à cette application dans cet espace."},
                      {"steps_fr", JsonArray{"Demandez l’accès au propriétaire de l’espace.",
                                             "Ouvrez de nouveau l’application depuis Tempiro.", "Patientez."}}};
}

// The signed-in user comes from the stored hand-off, so `exchange` doesn't read `call.user()`,
// while `create` needs it.
const Function kExchange{"corvana-sso-handoff/exchange", exchange, Callers::anyone};
const Function kCreate{"corvana-sso-handoff/create", create};
const Procedure kExportReason{"rpc_sso_export_reason_v1", "p_workspace_id p_app", exportReason};

} // namespace

QString SsoHandoffs::issue(IssuedHandoff handoff) {
    const QString code = randomToken() + randomToken();
    byCode.emplace(code, std::move(handoff));
    return code;
}

} // namespace tempi::sandbox
