/*
 * Calls the backend's identity procedures for the signed-in user. TempiIdentityApi covers the
 * account, its workspaces and its invitations; TempiOperationalIdentityApi, reached through
 * operational, works inside one workspace and on another schema. Each class sends its requests
 * through its own call method, except authContract. Both call methods note the user id before the
 * request and compare it afterwards, so an answer is not used once another user has signed in or
 * the session has ended. Ids, names and keys are checked before anything is sent.
 */
#include "access/identity/tempi_identity_api.h"

#include "access/identity/tempi_identity_protocol.h"

namespace tempi {
namespace {

using namespace TempiIdentityProtocol;

constexpr int kPageSize = 50;
constexpr int kShortestKey = 8;
constexpr int kLongestKey = 128;
constexpr Duration kOperationalLimit = 12s;

// Both ends are allowed: 8 and 128 characters pass, 7 and 129 do not.
bool isRequestKey(const QString& key) {
    return key.size() >= kShortestKey && key.size() <= kLongestKey;
}

// Returns the key, so that the check can stand inside the parameter list. The key comes from the
// caller, who must send the same one again when repeating a request.
QString requestKey(const QString& key) {
    require(isRequestKey(key), "Invalid idempotency key");
    return key;
}

// Returns a copy, because the comparison after the request needs the id as it was before.
QString signedInUser(const BackendClient& client) {
    if (!client.userId()) throw StateError(u"Identity session required"_s);
    return *client.userId();
}

// The session is compared first, before the content of the answer is looked at. A user who signed
// out meanwhile has no id, which also counts as a change.
Json responseFor(const QString& userId, const BackendClient& client, const Json& answer) {
    if (client.userId() != userId) throw StateError(u"Identity session changed"_s);
    return response(answer);
}

} // namespace

std::shared_ptr<TempiOperationalIdentityApi>
TempiOperationalIdentityApi::supabase(std::shared_ptr<BackendClient> client) {
    return std::make_shared<TempiOperationalIdentityApi>(std::move(client));
}

Future<void> TempiOperationalIdentityApi::selectWorkspace(QString workspaceId) {
    const Json answer = co_await call(u"rpc_identity_select_workspace_v2"_s, workspaceId);
    // A call that succeeds is not enough; the answer must say that the workspace was selected.
    require(answer["selected"].isTrue(), "Selection not confirmed");
}

Future<Json> TempiOperationalIdentityApi::consentStatus(QString workspaceId) {
    return call(u"rpc_identity_consent_status_v2"_s, workspaceId);
}

Future<Json> TempiOperationalIdentityApi::setConsent(Consent consent) {
    // The revision travels as decimal text without leading zeros: "0" and "12" pass, "012" does
    // not. At most 18 digits are allowed, which still fit in a signed 64-bit integer.
    static const auto kRevision = anchoredPattern(u"0|[1-9][0-9]{0,17}"_s);
    require(matches(kRevision, consent.expectedRevision) && isRequestKey(consent.idempotencyKey),
            "Invalid consent intent");
    co_return co_await call(u"rpc_identity_consent_set_v2"_s, consent.workspaceId,
                            {{"p_enabled", consent.enabled},
                             {"p_expected_revision", consent.expectedRevision},
                             {"p_idempotency_key", consent.idempotencyKey}});
}

// The arguments are taken by value because they are used again after the request, when the
// caller's own may be gone.
Future<Json> TempiOperationalIdentityApi::call(QString procedure, QString workspaceId, JsonObject parameters) {
    const QString userId = signedInUser(*client_);
    const JsonObject sent = JsonObject{{"p_workspace_id", uuid(workspaceId)}}.setAll(parameters);
    const Json answer = co_await client_->schema(u"tempi_api"_s).rpc(procedure, sent, kOperationalLimit);
    // Called for its checks; the result is not needed, since the fields below are read from the
    // answer itself.
    responseFor(userId, *client_, answer);
    // The answer must name the same user and workspace as the request. The workspace is compared
    // with the id as the caller wrote it.
    require(answer["user_uid"] == userId && answer["workspace_id"] == workspaceId,
            "Invalid operational identity scope");
    co_return answer;
}

std::shared_ptr<TempiIdentityApi> TempiIdentityApi::supabase(std::shared_ptr<BackendClient> client) {
    return std::make_shared<TempiIdentityApi>(std::move(client));
}

// With nobody signed in, this gives the email of an empty AuthUser and does not throw.
OptionalText TempiIdentityApi::currentUserEmail() const {
    return client_->auth().currentUser().value_or(AuthUser()).email;
}

std::shared_ptr<TempiOperationalIdentityApi> TempiIdentityApi::operational() const {
    return TempiOperationalIdentityApi::supabase(client_);
}

Future<Json> TempiIdentityApi::context() {
    return call(u"cv_identity_context_v2"_s);
}

Future<Json> TempiIdentityApi::workspaces(OptionalText after) {
    // Called only to check the id; the text is sent as it was given.
    if (after) uuid(*after);
    co_return co_await call(u"cv_identity_workspaces_v2"_s, {{"p_after", after}, {"p_limit", kPageSize}});
}

Future<Json> TempiIdentityApi::createWorkspace(NewWorkspace workspace) {
    // Built before the request, so a bad name or key stops here and nothing is created. The
    // methods below follow the same pattern.
    const JsonObject sent{{"p_name", name(workspace.name)},
                          {"p_idempotency_key", requestKey(workspace.idempotencyKey)}};
    co_return co_await call(u"cv_identity_workspace_create_v2"_s, sent);
}

// Sends the person's name and the first workspace's name under a single key, so that a repeat
// covers both together.
Future<Json> TempiIdentityApi::bootstrap(NewOwner owner) {
    const JsonObject sent{{"p_display_name", name(owner.displayName)},
                          {"p_workspace_name", name(owner.workspaceName)},
                          {"p_idempotency_key", requestKey(owner.idempotencyKey)}};
    co_return co_await call(u"cv_identity_bootstrap_v2"_s, sent);
}

Future<Json> TempiIdentityApi::invitation(QString invitationId) {
    const JsonObject sent{{"p_invitation_id", uuid(invitationId)}};
    co_return co_await call(u"cv_identity_invitation_get_v2"_s, sent);
}

Future<Json> TempiIdentityApi::acceptInvitation(Acceptance acceptance) {
    const JsonObject sent{{"p_invitation_id", uuid(acceptance.invitationId)},
                          {"p_display_name", name(acceptance.displayName)},
                          {"p_idempotency_key", requestKey(acceptance.idempotencyKey)}};
    co_return co_await call(u"cv_identity_invitation_accept_v2"_s, sent);
}

// The application is fixed, so the answer concerns this product's capabilities in the workspace
// and not those of the others.
Future<Json> TempiIdentityApi::capabilities(QString workspaceId) {
    const JsonObject sent{{"p_workspace_id", uuid(workspaceId)}, {"p_application", "tempi"}};
    co_return co_await call(u"cv_identity_app_capabilities_v2"_s, sent);
}

// Goes to the client directly because call demands a signed-in user, and the contract is read
// before anyone has signed in.
Future<TempiIdentityAuthContract> TempiIdentityApi::authContract() {
    co_return TempiIdentityAuthContract::fromResponse(co_await client_->rpc(u"cv_identity_auth_contract_v2"_s));
}

// Throws before sending when nobody is signed in. Unlike its namesake above, it returns what
// responseFor makes of the answer and checks no workspace.
Future<Json> TempiIdentityApi::call(QString procedure, JsonObject parameters) {
    const QString userId = signedInUser(*client_);
    const Json answer = co_await client_->rpc(procedure, parameters);
    co_return responseFor(userId, *client_, answer);
}

} // namespace tempi
