#include "data/api/tempi_work_policies_api.h"

#include "data/api/tempi_rpc.h"
#include "data/tempi_expected_work_cache.h"

namespace tempi {

namespace TempiSchedulePolicyApi {
namespace {

Future<Json> upsert(std::shared_ptr<TempiApi> api, QString procedure, JsonObject payload) {
    const Json answer = co_await TempiRpc::call(api, procedure, {{"p_payload", payload}});
    TempiExpectedWorkCache::invalidate();
    co_return answer;
}

} // namespace

Future<std::optional<TempiWorkspaceScheduleBundle>> fetchWorkspaceSchedulePolicy(const std::shared_ptr<TempiApi>& api,
                                                                                 const OptionalText& workspaceId) {
    const auto answer =
        TempiRpc::call(api, u"tempi_workspace_schedule_get_v1"_s, {{"p_workspace_id", cleaned(workspaceId)}});
    return TempiRpc::orEmpty(u"fetchWorkspaceSchedulePolicy"_s,
                             TempiRpc::objectIfAny(answer, TempiWorkspaceScheduleBundle::fromMap));
}

Future<std::optional<TempiWorkspaceSchedulePolicy>>
upsertWorkspaceSchedulePolicy(const std::shared_ptr<TempiApi>& api, const TempiWorkspaceSchedulePolicy& policy) {
    const auto answer = upsert(api, u"tempi_workspace_schedule_upsert_v1"_s, policy.toPayload());
    return TempiRpc::orEmpty(u"upsertWorkspaceSchedulePolicy"_s,
                             TempiRpc::objectIfAny(answer, TempiWorkspaceSchedulePolicy::fromMap));
}

Future<std::optional<TempiEmployeeScheduleOverride>>
upsertEmployeeScheduleOverride(const std::shared_ptr<TempiApi>& api, const TempiEmployeeScheduleOverride& exception) {
    const auto answer = upsert(api, u"tempi_employee_schedule_override_upsert_v1"_s, exception.toPayload());
    return TempiRpc::orEmpty(u"upsertEmployeeScheduleOverride"_s,
                             TempiRpc::objectIfAny(answer, TempiEmployeeScheduleOverride::fromMap));
}

} // namespace TempiSchedulePolicyApi

namespace TempiWorkspaceCapturePolicyApi {

Future<std::optional<TempiWorkspaceCapturePolicy>> fetchWorkspaceCapturePolicy(const std::shared_ptr<TempiApi>& api,
                                                                               const QString& workspaceId) {
    const auto answer = TempiRpc::call(api, u"rpc_get_workspace_capture_policy"_s, {{"p_workspace_id", workspaceId}});
    return TempiRpc::orEmpty(u"fetchWorkspaceCapturePolicy"_s,
                             TempiRpc::firstRow(answer, TempiWorkspaceCapturePolicy::fromMap));
}

Future<std::optional<TempiWorkspaceCapturePolicy>>
upsertWorkspaceCapturePolicy(const std::shared_ptr<TempiApi>& api, const TempiWorkspaceCapturePolicy& policy) {
    const auto answer = TempiRpc::call(api, u"rpc_upsert_workspace_capture_policy"_s,
                                       {{"p_workspace_id", policy.workspaceId}, {"p_payload", policy.toPayload()}});
    return TempiRpc::orEmpty(u"upsertWorkspaceCapturePolicy"_s,
                             TempiRpc::firstRow(answer, TempiWorkspaceCapturePolicy::fromMap));
}

} // namespace TempiWorkspaceCapturePolicyApi
} // namespace tempi
