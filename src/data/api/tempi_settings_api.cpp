#include "data/api/tempi_settings_api.h"

#include "core/numbers.h"
#include "data/api/tempi_rpc.h"
#include "domain/zones/tempi_timezones.h"
#include "platform/deployment.h"

namespace tempi {
namespace {

using Policy = std::optional<TempiRuntimePolicy>;

/// What every row of fraud settings holds: a row without it is not fraud settings, and fails the read.
const QString kFraudSettingsKey = u"fraud_detection_enabled"_s;
using Version = std::optional<TempiAgentAppVersion>;

TempiAgentAppVersion builtInVersion(const QString& platform, const QString& latest, const QString& minimum,
                                    const QString& path) {
    const OptionalText& host = deployment().downloadHost;
    const QString url = host ? QString(u"https://"_s + *host + path) : QString();
    return {.platform = platform, .latestVersion = latest, .minVersion = minimum, .urlLink = url, .downloadUrl = url};
}

/// Null after a failure. A refusal is as good as no answer, and is not logged.
Future<Json> unlessRefused(QString operation, Future<Json> answer) {
    const auto outcome = co_await settle(answer);
    if (outcome.ok()) co_return outcome.value();
    if (!outcome.failure().is<BackendError>()) TempiRpc::log(operation, outcome.failure());
    co_return Json();
}

TempiRuntimePolicy withTolerance(TempiRuntimePolicy policy, const Json& answer) {
    const Json row = TempiApiJson::ensureList(answer).value(0);
    if (row.isNull()) throw StateError(u"Missing canonical productivity tolerance settings."_s);
    policy.productivityToleranceSeconds = clamp(
        row["configured_tolerance_seconds"].integer(policy.productivityToleranceSeconds), 0, kTempiMaxToleranceSeconds);
    policy.productivityToleranceApplyHistory = row["apply_to_history"].isTrue();
    policy.productivityToleranceSettingsRevision = row["settings_revision"].integer64();
    policy.productivityToleranceAlgorithmVersion = row["algorithm_version"].text(u"r17w.v1"_s);
    policy.productivityToleranceSettingSource = row["setting_source"].text(u"platform"_s);
    return policy;
}

Future<Policy> withCanonicalTolerance(std::shared_ptr<TempiApi> api, Future<Json> policyAnswer,
                                      TempiSettingsApi::PolicyQuery query) {
    // A row that is not a policy fails the read, rather than give a policy of defaults.
    const Policy policy =
        co_await TempiRpc::firstRowHolding(policyAnswer, u"screenshots_enabled"_s, TempiRuntimePolicy::fromMap);
    if (!policy) co_return std::nullopt;

    const auto context = tempiToleranceSettingsContext(query.timezone);
    const auto answer = TempiRpc::callWithNulls(api, u"rpc_productivity_tolerance_settings_r17p"_s,
                                                {{"p_workspace_id", cleaned(query.workspaceId)},
                                                 {"p_local_day", context.localDay},
                                                 {"p_timezone", context.timezone}});
    co_return co_await TempiRpc::logged(u"canonical tolerance settings"_s,
                                        TempiRpc::read(answer, std::bind_front(withTolerance, *policy)),
                                        TempiRpc::Log::kindOnly);
}

Future<Version> fetchAgentAppVersion(std::shared_ptr<TempiApi> api, QString operation, TempiAgentAppVersion builtIn) {
    if (const Version published = co_await TempiSettingsApi::fetchPublicAgentAppVersion(api, builtIn.platform))
        co_return published;

    const auto row = api->client->from(u"app_versions"_s)
                         .select(u"platform,latest_version,min_version,url_link,download_url"_s)
                         .eq(u"platform"_s, builtIn.platform)
                         .maybeSingle();
    const auto stored =
        co_await settle(TempiRpc::logged(operation, TempiRpc::firstRow(row, TempiAgentAppVersion::fromMap)));
    co_return stored.ok() ? stored.value() : builtIn;
}

Future<Json> storeRuntimePolicy(const std::shared_ptr<TempiApi>& api, const TempiRuntimePolicy& policy) {
    return TempiRpc::call(api, u"rpc_upsert_global_runtime_policy"_s, {{"p_payload", policy.toPayload()}});
}

Future<Json> storeTolerance(const std::shared_ptr<TempiApi>& api, const TempiRuntimePolicy& policy) {
    return TempiRpc::callWithNulls(api, u"rpc_upsert_productivity_tolerance_r17p"_s,
                                   {{"p_workspace_id", nullptr},
                                    {"p_tolerance_seconds", policy.productivityToleranceSeconds},
                                    {"p_apply_to_history", policy.productivityToleranceApplyHistory},
                                    {"p_clear_workspace_override", false}});
}

Future<std::optional<TempiFraudSettings>> storeFraudSettings(const std::shared_ptr<TempiApi>& api,
                                                             const TempiFraudSettings& settings) {
    const auto answer = TempiRpc::call(api, u"rpc_save_fraud_settings"_s, {{"p_payload", settings.toPayload()}});
    return TempiRpc::firstRowHolding(answer, kFraudSettingsKey, TempiFraudSettings::fromMap);
}

/// The policy read after a write that went through. Whatever kept it from being read, a refusal of that read
/// included, says nothing of the write.
TempiRuntimePolicy readBack(const Settled<Policy>& read) {
    if (!read.ok() || !read.value()) throw StateError(u"The saved runtime policy could not be read back."_s);
    return *read.value();
}

} // namespace

TempiToleranceSettingsContext tempiToleranceSettingsContext(const OptionalText& timezone) {
    const Instant instant = now();
    const QString zone = tempiResolveTimezone(timezone, instant);
    return {.timezone = zone, .localDay = tempiTodayForTimezone(zone, instant)};
}

TempiAgentAppVersion tempiBuiltInWindowsAgentVersion() {
    return builtInVersion(u"tempiro_agent_windows"_s, u"1.0.40"_s, u"1.0.30"_s,
                          u"/downloads/tempiro-agent/Tempiro-1.0.40-Setup.exe"_s);
}

TempiAgentAppVersion tempiBuiltInAndroidAgentVersion() {
    return builtInVersion(u"tempiro_agent_android"_s, u"0.3.5"_s, u"0.2.5"_s,
                          u"/functions/v1/tempiro-agent-download"
                          "?platform=tempiro_agent_android&channel=stable&version=latest&asset_type=apk"_s);
}

namespace TempiSettingsApi {

Future<std::optional<TempiSettings>> fetchSettings(std::shared_ptr<TempiApi> api) {
    if (!api->client->userId()) co_return std::nullopt;
    const auto row = unlessRefused(u"fetchSettings"_s, TempiRpc::table(api, u"settings"_s).maybeSingle());
    co_return co_await TempiRpc::firstRow(row, TempiSettings::fromMap);
}

Future<Policy> fetchRuntimePolicy(std::shared_ptr<TempiApi> api, PolicyQuery query) {
    const auto answer = TempiRpc::call(api, u"rpc_get_runtime_policy"_s);
    return TempiRpc::orEmpty(u"fetchRuntimePolicy"_s, withCanonicalTolerance(api, answer, query));
}

Future<Policy> fetchGlobalRuntimePolicy(std::shared_ptr<TempiApi> api, OptionalText timezone) {
    const auto answer = TempiRpc::call(api, u"rpc_get_global_runtime_policy"_s);
    return TempiRpc::orEmpty(u"fetchGlobalRuntimePolicy"_s, withCanonicalTolerance(api, answer, {timezone}));
}

Future<Policy> upsertRuntimePolicy(std::shared_ptr<TempiApi> api, TempiRuntimePolicy policy, OptionalText timezone) {
    const auto answer = storeRuntimePolicy(api, policy);
    return TempiRpc::orEmpty(u"upsertRuntimePolicy"_s, withCanonicalTolerance(api, answer, {timezone}));
}

Future<Policy> upsertProductivityTolerance(std::shared_ptr<TempiApi> api, TempiRuntimePolicy policy,
                                           OptionalText timezone) {
    if (!co_await TempiRpc::succeeds(u"upsertProductivityTolerance"_s, storeTolerance(api, policy),
                                     TempiRpc::Log::kindOnly))
        co_return std::nullopt;
    co_return co_await fetchRuntimePolicy(api, {.timezone = timezone});
}

Future<TempiRuntimePolicy> applyRuntimePolicy(std::shared_ptr<TempiApi> api, TempiRuntimePolicy policy,
                                              OptionalText timezone) {
    const Json answer = co_await TempiRpc::logged(u"upsertRuntimePolicy"_s, storeRuntimePolicy(api, policy));
    co_return readBack(co_await settle(TempiRpc::logged(
        u"upsertRuntimePolicy"_s, withCanonicalTolerance(api, Future<Json>::ready(answer), {timezone}))));
}

Future<TempiRuntimePolicy> applyProductivityTolerance(std::shared_ptr<TempiApi> api, TempiRuntimePolicy policy,
                                                      OptionalText timezone) {
    co_await TempiRpc::logged(u"upsertProductivityTolerance"_s, storeTolerance(api, policy), TempiRpc::Log::kindOnly);
    co_return readBack(co_await settle(fetchRuntimePolicy(api, {.timezone = timezone})));
}

Future<std::optional<TempiFraudSettings>> fetchFraudSettings(std::shared_ptr<TempiApi> api) {
    const auto answer = TempiRpc::call(api, u"rpc_get_fraud_settings"_s);
    return TempiRpc::orEmpty(u"fetchFraudSettings"_s,
                             TempiRpc::firstRowHolding(answer, kFraudSettingsKey, TempiFraudSettings::fromMap));
}

Future<std::optional<TempiFraudSettings>> saveFraudSettings(std::shared_ptr<TempiApi> api,
                                                            TempiFraudSettings settings) {
    return TempiRpc::orEmpty(u"saveFraudSettings"_s, storeFraudSettings(api, settings));
}

Future<TempiFraudSettings> applyFraudSettings(std::shared_ptr<TempiApi> api, TempiFraudSettings settings) {
    const auto saved = co_await TempiRpc::logged(u"saveFraudSettings"_s, storeFraudSettings(api, settings));
    if (!saved) throw StateError(u"saveFraudSettings: the answer holds no settings"_s);
    co_return *saved;
}

Future<Version> fetchPublicAgentAppVersion(const std::shared_ptr<TempiApi>& api, const QString& platform) {
    const QString procedure = u"rpc_public_agent_app_version"_s;
    const auto answer = unlessRefused(procedure, TempiRpc::call(api, procedure, {{"p_platform", platform}}));
    return TempiRpc::firstRow(answer, TempiAgentAppVersion::fromMap);
}

Future<TempiAgentAppVersion> fetchWindowsAgentAppVersion(std::shared_ptr<TempiApi> api) {
    const TempiAgentAppVersion builtIn = tempiBuiltInWindowsAgentVersion();
    co_return (co_await fetchAgentAppVersion(api, u"fetchWindowsAgentAppVersion"_s, builtIn)).value_or(builtIn);
}

Future<Version> fetchAndroidAgentAppVersion(std::shared_ptr<TempiApi> api) {
    return fetchAgentAppVersion(api, u"fetchAndroidAgentAppVersion"_s, tempiBuiltInAndroidAgentVersion());
}

} // namespace TempiSettingsApi
} // namespace tempi
