/*
 * Calls the backend for runtime and session status, session switching, group profiles, sign-in
 * tickets and device scopes. Answers mostly go through small helpers that take the first row and
 * keep a failure from reaching the caller. Status within a workspace is asked for first by
 * workspace and member; if that fails, the signed-in user's own status is read without the
 * workspace. The handoff check handles its errors itself, because their text must stay out of the
 * log.
 */
#include "data/api/tempi_control_center_api.h"

#include "core/log.h"
#include "data/api/tempi_rpc.h"
#include "data/tempi_limited_team_read_guard.h"

namespace tempi::TempiControlCenterApi {
namespace {

using SessionStatus = TempiProductivitySessionStatus;

// Shared by the calls that expect one record: Record::fromMap reads the first row, and orEmpty
// gives none in place of a failure.
template <class Record>
Future<std::optional<Record>> firstRowOrNone(const QString& operation, const Future<Json>& answer) {
    return TempiRpc::orEmpty(operation, TempiRpc::firstRow(answer, Record::fromMap));
}

// Has no orEmpty, unlike firstRowOrNone: fetchInWorkspace must see the failure to decide on its
// second read.
Future<std::optional<TempiRuntimeStatus>> runtimeStatusOf(Future<Json> answer) {
    return TempiRpc::firstRow(std::move(answer), TempiRuntimeStatus::fromMap);
}

/// A session status says whether the session is open. A row that does not is no status of zeros, such as would show
/// no activation today, but an answer that cannot be read.
Future<std::optional<SessionStatus>> sessionStatusOf(Future<Json> answer) {
    return TempiRpc::firstRowHolding(std::move(answer), u"active_session"_s, SessionStatus::fromMap);
}

Future<std::optional<SessionStatus>> sessionStatusOrNone(const QString& operation, Future<Json> answer) {
    return TempiRpc::orEmpty(operation, sessionStatusOf(std::move(answer)));
}

// The signed-in id is trimmed because it is compared with an id that has already been cleaned.
bool isCurrentUser(const TempiApi& api, const QString& userUid) {
    return trimmed(api.client->userId()) == userUid;
}

// What differs between the two workspace statuses, so that fetchInWorkspace can hold the shared
// order of reads. Callers fill it by position: log name, procedure, read without a workspace,
// decoder.
template <class Status>
struct WorkspaceRead {
    QString operation;
    QString procedure;
    Future<std::optional<Status>> (*plainRead)(std::shared_ptr<TempiApi>, OptionalText);
    Future<std::optional<Status>> (*firstOf)(Future<Json>);
};

template <class Status>
Future<std::optional<Status>> fetchInWorkspace(std::shared_ptr<TempiApi> api, WorkspaceMember member,
                                               WorkspaceRead<Status> read) {
    const OptionalText userUid = cleaned(member.userUid);
    const OptionalText workspaceId = cleaned(member.workspaceId);
    // Both ids are needed; if either is absent or blank, nothing is sent.
    if (!userUid || !workspaceId) co_return std::nullopt;

    const auto answer = TempiRpc::call(api, read.procedure, {{"p_workspace_id", workspaceId}, {"p_user_uid", userUid}});
    // The failure is logged first and then held by settle, so it leaves a trace even when the
    // second read succeeds.
    const auto outcome = co_await settle(TempiRpc::logged(read.operation, read.firstOf(answer)));
    // A successful answer without a row is final too: it gives none and does not lead to the
    // second read.
    if (outcome.ok()) co_return outcome.value();
    // The second read carries no workspace, so it is made only for the signed-in user; another
    // member's status stays none.
    if (!isCurrentUser(*api, *userUid)) co_return std::nullopt;
    co_return co_await read.plainRead(api, userUid);
}

// Gives a scope only when there is no choice to make. With two usable scopes it returns none
// rather than picking the first.
std::optional<TempiAgentTrackingScope> onlyScopeOf(const Json& answer) {
    auto scopes = Json(TempiApiJson::ensureList(answer)).rows(TempiAgentTrackingScope::fromMap);
    // Done before counting: one usable scope beside one without a workspace still leaves exactly
    // one.
    scopes.removeIf([](const TempiAgentTrackingScope& scope) { return scope.workspaceId.isEmpty(); });
    return scopes.size() == 1 ? std::optional(scopes.first()) : std::nullopt;
}

} // namespace

Future<std::optional<TempiRuntimeStatus>> fetchRuntimeStatus(std::shared_ptr<TempiApi> api, OptionalText userUid) {
    const auto answer = TempiRpc::call(api, u"rpc_tempi_runtime_status"_s, {{"p_user_uid", cleaned(userUid)}});
    return firstRowOrNone<TempiRuntimeStatus>(u"fetchRuntimeStatus"_s, answer);
}

Future<std::optional<SessionStatus>> fetchProductivitySessionStatus(std::shared_ptr<TempiApi> api,
                                                                    OptionalText userUid) {
    const auto answer = TempiRpc::call(api, u"rpc_productivity_session_status"_s, {{"p_user_uid", cleaned(userUid)}});
    return sessionStatusOrNone(u"fetchProductivitySessionStatus"_s, answer);
}

Future<std::optional<TempiRuntimeStatus>> fetchWorkspaceRuntimeStatus(std::shared_ptr<TempiApi> api,
                                                                      WorkspaceMember member) {
    return fetchInWorkspace<TempiRuntimeStatus>(api, member,
                                                {u"fetchWorkspaceRuntimeStatus"_s,
                                                 u"rpc_workspace_runtime_status_r17t"_s, fetchRuntimeStatus,
                                                 runtimeStatusOf});
}

Future<std::optional<SessionStatus>> fetchWorkspaceProductivitySessionStatus(std::shared_ptr<TempiApi> api,
                                                                             WorkspaceMember member) {
    return fetchInWorkspace<SessionStatus>(api, member,
                                           {u"workspace session status"_s,
                                            u"rpc_workspace_productivity_session_status_r17t"_s,
                                            fetchProductivitySessionStatus, sessionStatusOf});
}

Future<std::optional<SessionStatus>> activateProductivitySession(std::shared_ptr<TempiApi> api, Activation activation) {
    // The guard is asked only for automatic activation, and a refusal ends here before the session
    // call is made. An activation by hand skips the question.
    if (activation.automatic && !co_await tempiMayAutomaticallyActivate(api->client)) co_return std::nullopt;
    co_return co_await sessionStatusOrNone(u"activateProductivitySession"_s,
                                           TempiRpc::call(api, u"rpc_activate_productivity_session"_s));
}

Future<std::optional<SessionStatus>> deactivateProductivitySession(std::shared_ptr<TempiApi> api) {
    return sessionStatusOrNone(u"deactivateProductivitySession"_s,
                               TempiRpc::call(api, u"rpc_deactivate_productivity_session"_s));
}

Future<QList<TempiGroupProfile>> fetchGroupDirectory(std::shared_ptr<TempiApi> api) {
    const auto answer = TempiRpc::call(api, u"rpc_group_directory"_s);
    // A failed read gives an empty list, which the caller cannot tell from a directory without
    // groups.
    return TempiRpc::orEmpty(u"fetchGroupDirectory"_s, TempiRpc::rows(answer, TempiGroupProfile::fromMap));
}

Future<std::optional<TempiGroupProfile>> upsertGroupProfile(std::shared_ptr<TempiApi> api, TempiGroupProfile group) {
    const auto answer = TempiRpc::call(api, u"rpc_upsert_group_profile"_s, {{"p_payload", group.toPayload()}});
    return firstRowOrNone<TempiGroupProfile>(u"upsertGroupProfile"_s, answer);
}

Future<std::optional<TempiAgentAuthTicket>> issueAgentAuthTicket(std::shared_ptr<TempiApi> api, TicketRequest request) {
    // A ticket belongs to a workspace, so a blank one gives none without a call. The other fields
    // may be absent and are sent as cleaned.
    if (isBlank(request.workspaceId)) co_return std::nullopt;
    const auto answer = TempiRpc::call(api, u"rpc_issue_agent_auth_ticket_v17b"_s,
                                       {{"p_workspace_id", cleaned(request.workspaceId)},
                                        {"p_device_id", cleaned(request.deviceId)},
                                        {"p_device_identifier", cleaned(request.deviceIdentifier)},
                                        {"p_device_nonce", cleaned(request.deviceNonce)},
                                        {"p_loopback_url", cleaned(request.loopbackUrl)},
                                        {"p_platform", cleaned(request.platform)},
                                        {"p_app_version", cleaned(request.appVersion)}});
    co_return co_await firstRowOrNone<TempiAgentAuthTicket>(u"issueAgentAuthTicket"_s, answer);
}

// False covers both "not acknowledged" and "could not be asked", so a caller may ask again but
// must not take it as a refusal.
Future<bool> isAgentAuthHandoffAcknowledged(std::shared_ptr<TempiApi> api, Handoff handoff) {
    try {
        const Json answer = co_await TempiRpc::call(api, u"rpc_agent_auth_handoff_acknowledged_r20e"_s,
                                                    {{"p_ticket_fingerprint", handoff.ticketFingerprint},
                                                     {"p_device_identifier", handoff.deviceIdentifier},
                                                     {"p_device_nonce", handoff.deviceNonce}});
        // The text is compared in lower case, so "True" counts like "true"; any other text means
        // not acknowledged.
        co_return answer.text().toLower() == u"true";
    } catch (...) {
        // The error's text could repeat the nonce.
        debugLog(u"[TEMPI][API] agent handoff receipt check failed (%1)."_s.arg(Failure::current().kind()));
        co_return false;
    }
}

Future<std::optional<TempiAgentTrackingScope>> resolveAgentTrackingScope(std::shared_ptr<TempiApi> api, Device device) {
    const auto answer =
        TempiRpc::call(api, u"rpc_resolve_agent_tracking_scope_v17c"_s,
                       {{"p_device_identifier", device.deviceIdentifier}, {"p_platform", device.platform}});
    // onlyScopeOf gets the whole answer instead of a first row, because it has to see how many
    // scopes there are.
    return TempiRpc::orEmpty(u"resolveAgentTrackingScope"_s, TempiRpc::read(answer, onlyScopeOf));
}

} // namespace tempi::TempiControlCenterApi
