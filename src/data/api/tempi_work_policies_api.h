// A workspace's standard hours and what its monitoring agents capture. A call that failed gives none; the `apply`
// writes pass their failure on instead, and take an answer that is empty or names another workspace for one that was
// lost, since it tells nothing of what the backend kept.
#pragma once

#include "core/text.h"
#include "data/tempi_api.h"
#include "domain/policy/tempi_runtime_policy.h"
#include "domain/schedule/tempi_schedule_policy.h"

namespace tempi {

namespace TempiSchedulePolicyApi {

Future<std::optional<TempiWorkspaceScheduleBundle>> fetchWorkspaceSchedulePolicy(const std::shared_ptr<TempiApi>& api,
                                                                                 const OptionalText& workspaceId);

// Both writes empty the expected-work cache, and give what was saved.

Future<std::optional<TempiWorkspaceSchedulePolicy>>
upsertWorkspaceSchedulePolicy(const std::shared_ptr<TempiApi>& api, const TempiWorkspaceSchedulePolicy& policy);

Future<std::optional<TempiEmployeeScheduleOverride>>
upsertEmployeeScheduleOverride(const std::shared_ptr<TempiApi>& api, const TempiEmployeeScheduleOverride& exception);

Future<TempiWorkspaceSchedulePolicy> applyWorkspaceSchedulePolicy(std::shared_ptr<TempiApi> api,
                                                                  TempiWorkspaceSchedulePolicy policy);
Future<TempiEmployeeScheduleOverride> applyEmployeeScheduleOverride(std::shared_ptr<TempiApi> api,
                                                                    TempiEmployeeScheduleOverride exception);

} // namespace TempiSchedulePolicyApi

namespace TempiWorkspaceCapturePolicyApi {

Future<std::optional<TempiWorkspaceCapturePolicy>> fetchWorkspaceCapturePolicy(const std::shared_ptr<TempiApi>& api,
                                                                               const QString& workspaceId);

Future<std::optional<TempiWorkspaceCapturePolicy>>
upsertWorkspaceCapturePolicy(const std::shared_ptr<TempiApi>& api, const TempiWorkspaceCapturePolicy& policy);
Future<TempiWorkspaceCapturePolicy> applyWorkspaceCapturePolicy(std::shared_ptr<TempiApi> api,
                                                                TempiWorkspaceCapturePolicy policy);

} // namespace TempiWorkspaceCapturePolicyApi

namespace TempiSchedulePolicyRepository = TempiSchedulePolicyApi;
namespace TempiWorkspaceCapturePolicyRepository = TempiWorkspaceCapturePolicyApi;

} // namespace tempi
