#include "domain/policy/tempi_runtime_policy.h"

#include "core/numbers.h"

namespace tempi {

namespace {

constexpr int kShortestCaptureSpan = 60;
constexpr int kLongestCaptureInterval = 3600;
constexpr int kLongestIdleTimeout = 7200;

int captureSeconds(const Json& value, int usual, int longest) {
    return clamp(value.integer() == 0 ? usual : value.integer(), kShortestCaptureSpan, longest);
}

} // namespace

TempiRuntimePolicy TempiRuntimePolicy::fromMap(const Json& row) {
    const TempiRuntimePolicy usual;
    const QString quality = row["screenshot_quality"].text().toLower();
    const int tolerance = row["productivity_tolerance_seconds"].integer(usual.productivityToleranceSeconds);
    return {
        .screenshotsEnabled = row["screenshots_enabled"].flag(),
        .screenshotIntervalMinutes = row["screenshot_interval_minutes"].integer(usual.screenshotIntervalMinutes),
        .screenshotBlurEnabled = row["screenshot_blur_enabled"].flag(),
        .screenshotQuality = isOneOf(quality, {u"low", u"high"}) ? quality : usual.screenshotQuality,
        .urlTrackingEnabled = row["url_tracking_enabled"].flag(),
        .activityTrackingEnabled = row["activity_tracking_enabled"].flag(),
        .idleCutoffMinutes = row["idle_cutoff_minutes"].integer(usual.idleCutoffMinutes),
        .maxDailySessionActivations = row["max_daily_session_activations"].integer(usual.maxDailySessionActivations),
        .benchmarkEmails = row["benchmark_emails"].texts(),
        .fraudSensitivity = row["fraud_sensitivity"].real(usual.fraudSensitivity),
        .excludeLowConfidenceFromBonus = row["exclude_low_confidence_from_bonus"].flag(),
        .handoffTicketTtlMinutes = row["handoff_ticket_ttl_minutes"].integer(usual.handoffTicketTtlMinutes),
        .productivityToleranceSeconds = clamp(tolerance, 0, kTempiMaxToleranceSeconds),
        .productivityToleranceApplyHistory = row["productivity_tolerance_apply_history"].flag(true),
        .productivityToleranceSettingsRevision = row["productivity_tolerance_settings_revision"].integer64(),
        .productivityToleranceAlgorithmVersion = row["productivity_tolerance_algorithm_version"].text(),
        .productivityToleranceSettingSource = row["productivity_tolerance_setting_source"].text(),
        .suspensionBlockMessageFr = row["suspension_block_message_fr"].optText(),
        .obsoleteVersionBlockMessageFr = row["obsolete_version_block_message_fr"].optText(),
        .profileUrlBase = row["profile_url_base"].optText(),
        .latestVersion = row["latest_version"].optText(),
        .minVersion = row["min_version"].optText(),
        .downloadUrl = row["download_url"].optText(),
    };
}

JsonObject TempiRuntimePolicy::toPayload() const {
    return JsonObject{
        {"screenshots_enabled", screenshotsEnabled},
        {"screenshot_interval_minutes", screenshotIntervalMinutes},
        {"screenshot_blur_enabled", screenshotBlurEnabled},
        {"screenshot_quality", screenshotQuality},
        {"url_tracking_enabled", urlTrackingEnabled},
        {"activity_tracking_enabled", activityTrackingEnabled},
        {"idle_cutoff_minutes", idleCutoffMinutes},
        {"max_daily_session_activations", maxDailySessionActivations},
        {"benchmark_emails", benchmarkEmails},
        {"fraud_sensitivity", fraudSensitivity},
        {"exclude_low_confidence_from_bonus", excludeLowConfidenceFromBonus},
        {"handoff_ticket_ttl_minutes", handoffTicketTtlMinutes},
        {"productivity_tolerance_seconds", productivityToleranceSeconds},
        {"productivity_tolerance_apply_history", productivityToleranceApplyHistory},
        {"suspension_block_message_fr", suspensionBlockMessageFr},
        {"obsolete_version_block_message_fr", obsoleteVersionBlockMessageFr},
        {"profile_url_base", profileUrlBase},
        {"latest_version", latestVersion},
        {"min_version", minVersion},
        {"download_url", downloadUrl},
    }
        .withoutNulls();
}

QString TempiRuntimePolicy::productivityToleranceFingerprint() const {
    const TempiToleranceMetadata tolerance{
        .appliedSeconds = productivityToleranceSeconds,
        .applyToHistory = productivityToleranceApplyHistory,
        .settingSource = productivityToleranceSettingSource,
        .settingsRevision = productivityToleranceSettingsRevision,
    };
    return tempiProductivityToleranceFingerprint(productivityToleranceAlgorithmVersion, tolerance);
}

TempiWorkspaceCapturePolicy TempiWorkspaceCapturePolicy::fromMap(const Json& row) {
    const TempiWorkspaceCapturePolicy usual;
    return {
        .workspaceId = row["workspace_id"].text(),
        .capturesEnabled = !isOneOf(row["captures_enabled"].text().toLower(), {u"false", u"0", u"no"}),
        .androidCaptureIntervalSeconds = captureSeconds(row["android_capture_interval_seconds"],
                                                        usual.androidCaptureIntervalSeconds, kLongestCaptureInterval),
        .windowsCaptureIntervalSeconds = captureSeconds(row["windows_capture_interval_seconds"],
                                                        usual.windowsCaptureIntervalSeconds, kLongestCaptureInterval),
        .idleTimeoutSeconds =
            captureSeconds(row["idle_timeout_seconds"], usual.idleTimeoutSeconds, kLongestIdleTimeout),
        .scopeHash = row["scope_hash"].text(),
        .generation = row["generation"].integer(),
    };
}

JsonObject TempiWorkspaceCapturePolicy::toPayload() const {
    return {
        {"captures_enabled", capturesEnabled},
        {"android_capture_interval_seconds", androidCaptureIntervalSeconds},
        {"windows_capture_interval_seconds", windowsCaptureIntervalSeconds},
        {"idle_timeout_seconds", idleTimeoutSeconds},
    };
}

} // namespace tempi
