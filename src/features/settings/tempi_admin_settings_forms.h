// The editable copies of the runtime policy and of the fraud settings, as the administration panel shows them: the
// switches as they are, every number and text as typed.
#pragma once

#include "domain/fraud/tempi_fraud_settings.h"
#include "domain/policy/tempi_runtime_policy.h"

namespace tempi {

/// Trimmed, with a leading sign allowed; else `fallback`.
int tempiSettingsToInt(const QString& text, int fallback);
/// As typed, a comma standing for the point; "nan", "inf" and anything else that is no number give `fallback`.
double tempiSettingsToDouble(const QString& text, double fallback);
/// At most two decimals, without trailing zeros, a decimal comma: 25.0 gives "25", 2.5 "2,5", 33.333 "33,33".
QString tempiSettingsFormatDecimal(double value);
/// Split at every comma, each piece trimmed and lower-cased, without empty pieces or repeats.
QStringList tempiSettingsSplitCsv(const QString& text);

struct TempiRuntimePolicyForm {
    bool screenshotsEnabled = true;
    bool screenshotBlurEnabled = false;
    bool urlTrackingEnabled = true;
    bool activityTrackingEnabled = true;
    QString screenshotQuality = u"medium"_s;
    QString interval = u"5"_s;
    QString idleCutoff = u"60"_s;
    QString maxActivations = u"2"_s;
    QString ticketTtl = u"10"_s;
    QString latestVersion;
    QString minVersion;
    QString profileUrlBase;
    QString suspensionMessage;
    QString obsoleteMessage;
    QString downloadUrl;

    /// Without a policy, what a new platform starts with.
    static TempiRuntimePolicy empty();
    static TempiRuntimePolicyForm of(const TempiRuntimePolicy* policy);

    /// `policy` with what the form holds. A number that does not read and an emptied text keep its value; what the
    /// form does not edit travels unchanged.
    TempiRuntimePolicy appliedTo(const TempiRuntimePolicy& policy) const;

    bool operator==(const TempiRuntimePolicyForm&) const = default;
};

struct TempiFraudSettingsForm {
    bool detectionEnabled = true;
    bool excludeLowConfidenceFromBonus = true;
    bool comparePersonalBaseline = true;
    bool compareBenchmarkBaseline = true;
    bool ownerOnlyVisibility = true;
    QString bucketMinutes = u"1"_s;
    QString suspicionDropPctMin = u"25"_s;
    QString suspicionDropPctMax = u"50"_s;
    QString confirmedRatio = u"2"_s;
    QString severeRatio = u"3"_s;
    QString minConsecutiveMinutes = u"10"_s;
    QString benchmarkEmails;

    static TempiFraudSettingsForm of(const TempiFraudSettings* settings);

    /// Every field read back; one that does not read keeps the value of `settings`.
    TempiFraudSettings draftFrom(const TempiFraudSettings& settings) const;

    bool operator==(const TempiFraudSettingsForm&) const = default;
};

} // namespace tempi
