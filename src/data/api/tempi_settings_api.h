// Settings, runtime and fraud policies, and the agents' versions. A failure gives none, except in the `apply` writes,
// which pass it on for the page to say what became of the write.
#pragma once

#include "data/tempi_api.h"
#include "domain/fraud/tempi_fraud_settings.h"
#include "domain/policy/tempi_agent_app_version.h"
#include "domain/policy/tempi_runtime_policy.h"

namespace tempi {

/// The zone and the day for which tolerance settings are asked.
struct TempiToleranceSettingsContext {
    QString timezone;
    QDate localDay;
};

TempiToleranceSettingsContext tempiToleranceSettingsContext(const OptionalText& timezone);

/// What is offered when the backend names no version. The addresses are empty without a download host.
TempiAgentAppVersion tempiBuiltInWindowsAgentVersion();
TempiAgentAppVersion tempiBuiltInAndroidAgentVersion();

namespace TempiSettingsApi {

Future<std::optional<TempiSettings>> fetchSettings(std::shared_ptr<TempiApi> api);

struct PolicyQuery {
    OptionalText timezone;
    OptionalText workspaceId;
};

/// A policy always carries today's canonical tolerance in place of its own, and is none when that cannot be read.
Future<std::optional<TempiRuntimePolicy>> fetchRuntimePolicy(std::shared_ptr<TempiApi> api, PolicyQuery query);
Future<std::optional<TempiRuntimePolicy>> fetchGlobalRuntimePolicy(std::shared_ptr<TempiApi> api,
                                                                   OptionalText timezone);

/// These two write for the whole platform.
Future<std::optional<TempiRuntimePolicy>> upsertRuntimePolicy(std::shared_ptr<TempiApi> api, TempiRuntimePolicy policy,
                                                              OptionalText timezone);
Future<std::optional<TempiRuntimePolicy>> upsertProductivityTolerance(std::shared_ptr<TempiApi> api,
                                                                      TempiRuntimePolicy policy, OptionalText timezone);
/// Once the write has gone through, a read back that fails or answers nothing leaves it not confirmed: it is never a
/// refusal.
Future<TempiRuntimePolicy> applyRuntimePolicy(std::shared_ptr<TempiApi> api, TempiRuntimePolicy policy,
                                              OptionalText timezone);
Future<TempiRuntimePolicy> applyProductivityTolerance(std::shared_ptr<TempiApi> api, TempiRuntimePolicy policy,
                                                      OptionalText timezone);

Future<std::optional<TempiFraudSettings>> fetchFraudSettings(std::shared_ptr<TempiApi> api);
Future<std::optional<TempiFraudSettings>> saveFraudSettings(std::shared_ptr<TempiApi> api, TempiFraudSettings settings);
/// An empty answer is taken for a lost one.
Future<TempiFraudSettings> applyFraudSettings(std::shared_ptr<TempiApi> api, TempiFraudSettings settings);

/// What is published for a platform key, with nothing in its place.
Future<std::optional<TempiAgentAppVersion>> fetchPublicAgentAppVersion(const std::shared_ptr<TempiApi>& api,
                                                                       const QString& platform);
/// The built-in version stands in after a failure and, for Windows alone, when the backend knows of none.
Future<TempiAgentAppVersion> fetchWindowsAgentAppVersion(std::shared_ptr<TempiApi> api);
Future<std::optional<TempiAgentAppVersion>> fetchAndroidAgentAppVersion(std::shared_ptr<TempiApi> api);

} // namespace TempiSettingsApi

namespace TempiSettingsRepository = TempiSettingsApi;

} // namespace tempi
