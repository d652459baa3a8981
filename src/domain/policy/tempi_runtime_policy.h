// What the monitoring agents are told to record, for the platform, a workspace or one user.
#pragma once

#include "core/json.h"
#include "core/text.h"
#include "domain/policy/tempi_tolerance.h"

namespace tempi {

// The initial values are also what a row without the key gives.
struct TempiRuntimePolicy {
    bool screenshotsEnabled = false;
    int screenshotIntervalMinutes = 5;
    bool screenshotBlurEnabled = false;
    QString screenshotQuality = u"medium"_s; // or "low", "high"
    bool urlTrackingEnabled = false;
    bool activityTrackingEnabled = false;
    int idleCutoffMinutes = 60;
    int maxDailySessionActivations = 2;
    QStringList benchmarkEmails;
    double fraudSensitivity = 2.5;
    bool excludeLowConfidenceFromBonus = false;
    int handoffTicketTtlMinutes = 10;
    int productivityToleranceSeconds = kTempiDefaultToleranceSeconds;
    bool productivityToleranceApplyHistory = true;
    qint64 productivityToleranceSettingsRevision = 0;
    QString productivityToleranceAlgorithmVersion;
    QString productivityToleranceSettingSource;
    OptionalText suspensionBlockMessageFr;
    OptionalText obsoleteVersionBlockMessageFr;
    OptionalText profileUrlBase;
    OptionalText latestVersion;
    OptionalText minVersion;
    OptionalText downloadUrl;

    static TempiRuntimePolicy fromMap(const Json& row);
    JsonObject toPayload() const;
    QString productivityToleranceFingerprint() const;
    bool operator==(const TempiRuntimePolicy&) const = default;
};

struct TempiWorkspaceCapturePolicy {
    QString workspaceId;
    bool capturesEnabled = true;
    int androidCaptureIntervalSeconds = 180;
    int windowsCaptureIntervalSeconds = 180;
    int idleTimeoutSeconds = 300;
    QString scopeHash;
    int generation = 0;

    static TempiWorkspaceCapturePolicy fromMap(const Json& row);
    JsonObject toPayload() const;
    bool operator==(const TempiWorkspaceCapturePolicy&) const = default;
};

// The signed-in user's own capture settings.
struct TempiSettings {
    OptionalText timezone;

    static TempiSettings fromMap(const Json& row) { return {.timezone = row["timezone"].optText()}; }
    bool operator==(const TempiSettings&) const = default;
};

} // namespace tempi
