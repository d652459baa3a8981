/*
 * Creates scoped invitations, reads the state of their mail, and loads the stores and applications
 * they can refer to. The creating paths share one parameter builder, which validates before
 * anything is sent, and the courier and staff paths also share the call itself. After a successful
 * creation the workspace's cached access is dropped. Answers of the wrong shape throw, except in
 * the capability check, which falls back to defaults, and in the mail state, which is passed on as
 * text.
 */
#include "data/api/tempi_delivery_invite_api.h"

#include "access/supabase_ready.h"
#include "access/tempi_access_caches.h"
#include "data/api/tempi_api_json.h"
#include "data/api/tempi_rpc.h"

namespace tempi {

namespace {

// Each creating path begins here, so a request that validate() refuses throws before any call goes
// out.
JsonObject invitationParameters(const TempiScopedInviteRequest& request) {
    if (const auto refusal = request.validate()) throw ArgumentError(*refusal);
    return {{"p_workspace_id", request.workspaceId},
            {"p_team_id", request.teamId},
            {"p_invited_email", request.normalizedEmail()},
            {"p_expires_at", request.expiresAt}};
}

// Takes an object or an array holding exactly one object. An empty array, two rows or a bare
// string are refused, since none of them names one invitation.
TempiScopedInvite createdInvite(const Json& answer) {
    if (!answer.isObject() && !(answer.isArray() && answer.size() == 1 && answer.at(0).isObject()))
        throw FormatError(u"Invalid invitation response."_s);
    return TempiScopedInvite::fromMap(TempiApiJson::ensureMap(answer));
}

Future<TempiScopedInvite> createDelivery(std::shared_ptr<BackendClient> client, JsonObject parameters,
                                         QString workspaceId) {
    const Json answer = co_await client->rpc(u"tempi_create_agent_invitation_v1"_s, parameters);
    // Comes before the answer is parsed: the call has succeeded by now, so an unreadable answer
    // must not leave old access data cached. If the call itself fails, the caches stay as they
    // are.
    tempiScopedInvalidateAccessCaches(workspaceId);
    co_return createdInvite(answer);
}

} // namespace

namespace TempiCourierInviteSupabaseService {

Future<TempiScopedInvite> create(std::shared_ptr<BackendClient> client, TempiScopedInviteRequest request,
                                 QString storeId) {
    JsonObject parameters = invitationParameters(request);
    parameters.set("p_store_id", storeId);
    co_return co_await createDelivery(client, parameters, request.workspaceId);
}

Future<QList<TempiInvitableStore>> stores(std::shared_ptr<BackendClient> client, QString workspaceId) {
    // This procedure lives in another schema than the creating ones, and its workspace parameter
    // is called `w`.
    const Json answer =
        co_await client->schema(u"invoza"_s).rpc(u"shipora_invitable_stores_v1"_s, {{"w", workspaceId}});
    if (!answer.isArray()) throw FormatError(u"Invalid store response."_s);
    QList<TempiInvitableStore> stores;
    for (const Json& row : answer.items()) {
        // One malformed row fails the whole list, so a caller never gets a shortened choice of
        // stores.
        if (!row.isObject()) throw FormatError(u"Invalid store response."_s);
        stores.append({row["store_id"].text(), row["name"].text()});
    }
    co_return stores;
}

} // namespace TempiCourierInviteSupabaseService

namespace TempiDeliveryStaffInviteSupabaseService {

Future<TempiScopedInvite> createStaff(std::shared_ptr<BackendClient> client, TempiScopedInviteRequest request,
                                      QString storeId, bool receiveCash) {
    JsonObject parameters = invitationParameters(request);
    // Same procedure as the courier's create(); the cash flag is the only parameter that differs.
    parameters.setAll({{"p_store_id", storeId}, {"p_receive_cash", receiveCash}});
    co_return co_await createDelivery(client, parameters, request.workspaceId);
}

} // namespace TempiDeliveryStaffInviteSupabaseService

namespace TempiManualInvitationService {

Future<TempiScopedInvite> prepare(std::shared_ptr<BackendClient> client, TempiScopedInviteRequest request,
                                  OptionalText storeId, bool receiveCash) {
    JsonObject parameters = invitationParameters(request);
    parameters.setAll({{"p_store_id", cleaned(storeId)}, {"p_receive_cash", receiveCash}});
    const Json answer = co_await client->rpc(u"tempi_prepare_agent_invitation_link_v1"_s, parameters);
    // Both flags must be present as literal booleans. A missing or null "email_queued" is not
    // taken as "no mail was sent", and the invitation is then not returned.
    if (!answer.isObject() || !answer["email_queued"].isFalse() || !answer["manual_share"].isTrue())
        throw StateError(u"manual_invitation_contract_not_confirmed"_s);
    tempiScopedInvalidateAccessCaches(request.workspaceId);
    co_return TempiScopedInvite::fromMap(answer);
}

} // namespace TempiManualInvitationService

namespace TempiLernixInviteSupabaseService {

Future<TempiLernixInviteCapability> canCreateInvite(std::shared_ptr<BackendClient> client, QString workspaceId) {
    // settle() hands a failure back as a value, so the pending capability can be returned without
    // a try block.
    const auto answer =
        co_await settle(client->rpc(u"lernix_tempi_invite_status"_s, {{"p_workspace_id", cleaned(workspaceId)}}));
    if (!answer.ok()) {
        TempiRpc::log(u"canCreateInvite"_s, answer.failure());
        co_return TempiLernixInviteCapability::pending();
    }
    // An answer that is not an object is read as an empty one, leaving fromMap to work from absent
    // fields.
    co_return TempiLernixInviteCapability::fromMap(answer.value().isObject() ? answer.value() : Json(JsonObject()));
}

} // namespace TempiLernixInviteSupabaseService

std::optional<TempiInvitationDeliveryReader> tempiInvitationDeliveryReader(QString workspaceId, QString inviteId) {
    const auto client = SupabaseReady::clientOrNull();
    if (!client) return std::nullopt;
    // The client is looked up once and captured by value with both ids, so the reader can outlive
    // this call and keeps using that same client.
    return [client, workspaceId, inviteId] {
        return TempiRpc::read(
            client->rpc(u"tempi_invitation_delivery_state_v1"_s,
                        {{"p_workspace_id", workspaceId}, {"p_invite_id", inviteId}}),
            [](const Json& answer) {
                // Null becomes "unknown" and a string passes unchanged. Anything else becomes its
                // JSON text, which equals none of the known states and so reads as not confirmed.
                return answer.isNull() ? u"unknown"_s : answer.isString() ? answer.asString() : answer.dump();
            });
    };
}

Future<QList<TempiTeamApplication>> loadTempiTeamApplications(std::shared_ptr<BackendClient> client) {
    const Json answer = co_await client->schema(u"tempi_api"_s).rpc(u"rpc_team_application_catalog_v1"_s);
    if (!answer.isArray() || answer.size() == 0) throw StateError(u"application_catalog_unavailable"_s);
    QList<TempiTeamApplication> catalogue;
    for (const Json& row : answer.items())
        if (row.isObject()) catalogue.append(TempiTeamApplication::fromMap(row));
    co_return catalogue;
}

} // namespace tempi
