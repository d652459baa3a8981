#include "features/settings/tempi_admin_settings_forms.h"

#include "core/numbers.h"
#include "core/text.h"

namespace tempi {

int tempiSettingsToInt(const QString& text, int fallback) {
    return parseInt(text).value_or(fallback);
}

double tempiSettingsToDouble(const QString& text, double fallback) {
    return parseDecimal(text).value_or(fallback);
}

QString tempiSettingsFormatDecimal(double value) {
    return frenchTyped(value, 2);
}

QStringList tempiSettingsSplitCsv(const QString& text) {
    QStringList pieces;
    for (const QString& piece : text.split(u',')) {
        const QString entry = piece.trimmed().toLower();
        if (!entry.isEmpty() && !pieces.contains(entry)) pieces.append(entry);
    }
    return pieces;
}

TempiRuntimePolicy TempiRuntimePolicyForm::empty() {
    const TempiRuntimePolicyForm defaults;
    return TempiRuntimePolicy{.screenshotsEnabled = defaults.screenshotsEnabled,
                              .urlTrackingEnabled = defaults.urlTrackingEnabled,
                              .activityTrackingEnabled = defaults.activityTrackingEnabled};
}

TempiRuntimePolicyForm TempiRuntimePolicyForm::of(const TempiRuntimePolicy* policy) {
    if (!policy) return {};
    return {.screenshotsEnabled = policy->screenshotsEnabled,
            .screenshotBlurEnabled = policy->screenshotBlurEnabled,
            .urlTrackingEnabled = policy->urlTrackingEnabled,
            .activityTrackingEnabled = policy->activityTrackingEnabled,
            .screenshotQuality = policy->screenshotQuality,
            .interval = QString::number(policy->screenshotIntervalMinutes),
            .idleCutoff = QString::number(policy->idleCutoffMinutes),
            .maxActivations = QString::number(policy->maxDailySessionActivations),
            .ticketTtl = QString::number(policy->handoffTicketTtlMinutes),
            .latestVersion = policy->latestVersion.value_or(QString()),
            .minVersion = policy->minVersion.value_or(QString()),
            .profileUrlBase = policy->profileUrlBase.value_or(QString()),
            .suspensionMessage = policy->suspensionBlockMessageFr.value_or(QString()),
            .obsoleteMessage = policy->obsoleteVersionBlockMessageFr.value_or(QString()),
            .downloadUrl = policy->downloadUrl.value_or(QString())};
}

TempiRuntimePolicy TempiRuntimePolicyForm::appliedTo(const TempiRuntimePolicy& policy) const {
    const auto text = [](const QString& typed, const OptionalText& stored) {
        return cleaned(typed) ? cleaned(typed) : stored;
    };
    TempiRuntimePolicy updated = policy;
    updated.screenshotsEnabled = screenshotsEnabled;
    updated.screenshotBlurEnabled = screenshotBlurEnabled;
    updated.urlTrackingEnabled = urlTrackingEnabled;
    updated.activityTrackingEnabled = activityTrackingEnabled;
    updated.screenshotQuality = screenshotQuality;
    updated.screenshotIntervalMinutes = tempiSettingsToInt(interval, policy.screenshotIntervalMinutes);
    updated.idleCutoffMinutes = tempiSettingsToInt(idleCutoff, policy.idleCutoffMinutes);
    updated.maxDailySessionActivations = tempiSettingsToInt(maxActivations, policy.maxDailySessionActivations);
    updated.handoffTicketTtlMinutes = tempiSettingsToInt(ticketTtl, policy.handoffTicketTtlMinutes);
    updated.latestVersion = text(latestVersion, policy.latestVersion);
    updated.minVersion = text(minVersion, policy.minVersion);
    updated.profileUrlBase = text(profileUrlBase, policy.profileUrlBase);
    updated.suspensionBlockMessageFr = text(suspensionMessage, policy.suspensionBlockMessageFr);
    updated.obsoleteVersionBlockMessageFr = text(obsoleteMessage, policy.obsoleteVersionBlockMessageFr);
    updated.downloadUrl = text(downloadUrl, policy.downloadUrl);
    return updated;
}

TempiFraudSettingsForm TempiFraudSettingsForm::of(const TempiFraudSettings* settings) {
    if (!settings) return {};
    return {.detectionEnabled = settings->detectionEnabled,
            .excludeLowConfidenceFromBonus = settings->excludeLowConfidenceFromBonus,
            .comparePersonalBaseline = settings->comparePersonalBaseline,
            .compareBenchmarkBaseline = settings->compareBenchmarkBaseline,
            .ownerOnlyVisibility = settings->ownerOnlyVisibility,
            .bucketMinutes = QString::number(settings->bucketMinutes),
            .suspicionDropPctMin = tempiSettingsFormatDecimal(settings->suspicionDropPctMin),
            .suspicionDropPctMax = tempiSettingsFormatDecimal(settings->suspicionDropPctMax),
            .confirmedRatio = tempiSettingsFormatDecimal(settings->confirmedRatio),
            .severeRatio = tempiSettingsFormatDecimal(settings->severeRatio),
            .minConsecutiveMinutes = QString::number(settings->minConsecutiveMinutes),
            .benchmarkEmails = settings->benchmarkEmails.join(u", "_s)};
}

TempiFraudSettings TempiFraudSettingsForm::draftFrom(const TempiFraudSettings& settings) const {
    return {.detectionEnabled = detectionEnabled,
            .bucketMinutes = tempiSettingsToInt(bucketMinutes, settings.bucketMinutes),
            .suspicionDropPctMin = tempiSettingsToDouble(suspicionDropPctMin, settings.suspicionDropPctMin),
            .suspicionDropPctMax = tempiSettingsToDouble(suspicionDropPctMax, settings.suspicionDropPctMax),
            .confirmedRatio = tempiSettingsToDouble(confirmedRatio, settings.confirmedRatio),
            .severeRatio = tempiSettingsToDouble(severeRatio, settings.severeRatio),
            .minConsecutiveMinutes = tempiSettingsToInt(minConsecutiveMinutes, settings.minConsecutiveMinutes),
            .excludeLowConfidenceFromBonus = excludeLowConfidenceFromBonus,
            .comparePersonalBaseline = comparePersonalBaseline,
            .compareBenchmarkBaseline = compareBenchmarkBaseline,
            .ownerOnlyVisibility = ownerOnlyVisibility,
            .benchmarkEmails = TempiFraudRules::normalizeBenchmarkEmails(tempiSettingsSplitCsv(benchmarkEmails))};
}

} // namespace tempi
