/*
 * Reads and stores a workspace's schedule policy, the schedule exceptions of single employees and
 * the workspace's capture policy. Each kind of write has one private store function with two
 * public forms over it: the `upsert` form yields an optional record, and the `apply` form throws
 * unless the answer names the workspace that was written. Schedule writes also empty the shared
 * expected-work cache, which capture policy writes leave alone.
 */
#include "data/api/tempi_work_policies_api.h"

#include "data/api/tempi_rpc.h"
#include "data/tempi_expected_work_cache.h"

namespace tempi {
namespace {

/// What a write answered, once it names the workspace that was written.
template <class Record>
Future<Record> answeredFor(QString operation, QString workspaceId, Future<std::optional<Record>> answer) {
    // A failed call is logged here and goes on to the caller as it is; the check below concerns
    // only calls that were answered.
    const std::optional<Record> saved = co_await TempiRpc::logged(operation, std::move(answer));
    // An answer without a record fails just like one for another workspace. The ids are compared
    // exactly, so the caller's id must be spelled as the backend returns it.
    if (!saved || saved->workspaceId != workspaceId)
        throw StateError(u"%1: the answer does not name the workspace written"_s.arg(operation));
    co_return *saved;
}

} // namespace

namespace TempiSchedulePolicyApi {
namespace {

// The common path of both schedule writes. It is a coroutine that takes its arguments by value,
// since they must survive the wait for the answer.
Future<Json> upsert(std::shared_ptr<TempiApi> api, QString procedure, JsonObject payload) {
    const Json answer = co_await TempiRpc::call(api, procedure, {{"p_payload", payload}});
    // Comes after the answer, so figures cached while the write was under way are dropped too. It
    // also comes before the answer is turned into a record, so one that cannot be read still
    // empties the cache.
    TempiExpectedWorkCache::invalidate();
    co_return answer;
}

// The payload is built before this returns, so the referenced policy may go away while the write
// is still running.
Future<std::optional<TempiWorkspaceSchedulePolicy>> storePolicy(const std::shared_ptr<TempiApi>& api,
                                                                const TempiWorkspaceSchedulePolicy& policy) {
    const auto answer = upsert(api, u"tempi_workspace_schedule_upsert_v1"_s, policy.toPayload());
    return TempiRpc::objectIfAny(answer, TempiWorkspaceSchedulePolicy::fromMap);
}

// Takes the same path as the policy, cache included, because an employee's exception changes the
// expected work as well.
Future<std::optional<TempiEmployeeScheduleOverride>> storeException(const std::shared_ptr<TempiApi>& api,
                                                                    const TempiEmployeeScheduleOverride& exception) {
    const auto answer = upsert(api, u"tempi_employee_schedule_override_upsert_v1"_s, exception.toPayload());
    return TempiRpc::objectIfAny(answer, TempiEmployeeScheduleOverride::fromMap);
}

} // namespace

// An answer without a bundle and a failed call both end as none, so a caller cannot tell from the
// result alone whether a policy exists.
Future<std::optional<TempiWorkspaceScheduleBundle>> fetchWorkspaceSchedulePolicy(const std::shared_ptr<TempiApi>& api,
                                                                                 const OptionalText& workspaceId) {
    const auto answer =
        TempiRpc::call(api, u"tempi_workspace_schedule_get_v1"_s, {{"p_workspace_id", cleaned(workspaceId)}});
    return TempiRpc::orEmpty(u"fetchWorkspaceSchedulePolicy"_s,
                             TempiRpc::objectIfAny(answer, TempiWorkspaceScheduleBundle::fromMap));
}

Future<std::optional<TempiWorkspaceSchedulePolicy>>
upsertWorkspaceSchedulePolicy(const std::shared_ptr<TempiApi>& api, const TempiWorkspaceSchedulePolicy& policy) {
    // Hides the failure behind none; a caller that has to know why a write failed uses the `apply`
    // form.
    return TempiRpc::orEmpty(u"upsertWorkspaceSchedulePolicy"_s, storePolicy(api, policy));
}

Future<std::optional<TempiEmployeeScheduleOverride>>
upsertEmployeeScheduleOverride(const std::shared_ptr<TempiApi>& api, const TempiEmployeeScheduleOverride& exception) {
    return TempiRpc::orEmpty(u"upsertEmployeeScheduleOverride"_s, storeException(api, exception));
}

Future<TempiWorkspaceSchedulePolicy> applyWorkspaceSchedulePolicy(std::shared_ptr<TempiApi> api,
                                                                  TempiWorkspaceSchedulePolicy policy) {
    // Logs under the same operation name as the `upsert` form, so the log does not tell the two
    // apart. The workspace id is handed over separately, as the value the answer is checked
    // against.
    return answeredFor(u"upsertWorkspaceSchedulePolicy"_s, policy.workspaceId, storePolicy(api, policy));
}

Future<TempiEmployeeScheduleOverride> applyEmployeeScheduleOverride(std::shared_ptr<TempiApi> api,
                                                                    TempiEmployeeScheduleOverride exception) {
    // Only the workspace is verified; the employee and the stored values in the answer are
    // returned without comparison.
    return answeredFor(u"upsertEmployeeScheduleOverride"_s, exception.workspaceId, storeException(api, exception));
}

} // namespace TempiSchedulePolicyApi

namespace TempiWorkspaceCapturePolicyApi {
namespace {

// Calls the backend directly instead of through the schedule `upsert`, and so does not touch the
// expected-work cache. The workspace id travels beside the payload, and the record is taken from
// the first row of the answer.
Future<std::optional<TempiWorkspaceCapturePolicy>> storePolicy(const std::shared_ptr<TempiApi>& api,
                                                               const TempiWorkspaceCapturePolicy& policy) {
    const auto answer = TempiRpc::call(api, u"rpc_upsert_workspace_capture_policy"_s,
                                       {{"p_workspace_id", policy.workspaceId}, {"p_payload", policy.toPayload()}});
    return TempiRpc::firstRow(answer, TempiWorkspaceCapturePolicy::fromMap);
}

} // namespace

Future<std::optional<TempiWorkspaceCapturePolicy>> fetchWorkspaceCapturePolicy(const std::shared_ptr<TempiApi>& api,
                                                                               const QString& workspaceId) {
    // The id is sent just as given, unlike in the schedule read, which takes an optional one and
    // cleans it first.
    const auto answer = TempiRpc::call(api, u"rpc_get_workspace_capture_policy"_s, {{"p_workspace_id", workspaceId}});
    return TempiRpc::orEmpty(u"fetchWorkspaceCapturePolicy"_s,
                             TempiRpc::firstRow(answer, TempiWorkspaceCapturePolicy::fromMap));
}

Future<std::optional<TempiWorkspaceCapturePolicy>>
upsertWorkspaceCapturePolicy(const std::shared_ptr<TempiApi>& api, const TempiWorkspaceCapturePolicy& policy) {
    return TempiRpc::orEmpty(u"upsertWorkspaceCapturePolicy"_s, storePolicy(api, policy));
}

Future<TempiWorkspaceCapturePolicy> applyWorkspaceCapturePolicy(std::shared_ptr<TempiApi> api,
                                                                TempiWorkspaceCapturePolicy policy) {
    // An answer without a row becomes a StateError here, where the `upsert` form would return
    // none.
    return answeredFor(u"upsertWorkspaceCapturePolicy"_s, policy.workspaceId, storePolicy(api, policy));
}

} // namespace TempiWorkspaceCapturePolicyApi
} // namespace tempi
