/*
 * Reads a workspace's detection settings from a row, writes them back under the same keys, and
 * holds the rules for checking and describing them. A key changed in fromMap must change in
 * toPayload as well, or a saved value would not be read again. Neither of the two calls
 * TempiFraudRules, so values pass through unchecked until a caller runs validateSettings and
 * normalizeBenchmarkEmails.
 */
#include "domain/fraud/tempi_fraud_settings.h"

#include "core/numbers.h"

#include <cmath>

namespace tempi {

namespace {

QString shortNumber(double value) {
    // A value within 0.001 of a whole number loses its decimals, others keep one: 25.0004 reads
    // "25", 2.5 reads "2,5" and 33.33 reads "33,3". The text can thus be less precise than the
    // setting.
    return frenchDecimal(value, std::abs(value - std::round(value)) < 0.001 ? 0 : 1);
}

} // namespace

TempiFraudSettings TempiFraudSettings::fromMap(const Json& row) {
    // A default object lends its initial values as fallbacks, so the numbers are written once, in
    // the header.
    const TempiFraudSettings usual;
    return {
        .detectionEnabled = row["fraud_detection_enabled"].flag(),
        .bucketMinutes = row["fraud_bucket_minutes"].integer(usual.bucketMinutes),
        .suspicionDropPctMin = row["fraud_suspicion_drop_pct_min"].real(usual.suspicionDropPctMin),
        .suspicionDropPctMax = row["fraud_suspicion_drop_pct_max"].real(usual.suspicionDropPctMax),
        .confirmedRatio = row["fraud_confirmed_ratio_x"].real(usual.confirmedRatio),
        .severeRatio = row["fraud_severe_ratio_x"].real(usual.severeRatio),
        .minConsecutiveMinutes = row["fraud_min_consecutive_minutes"].integer(usual.minConsecutiveMinutes),
        .excludeLowConfidenceFromBonus = row["fraud_exclude_low_confidence_from_bonus"].flag(),
        .comparePersonalBaseline = row["fraud_compare_personal_baseline"].flag(),
        .compareBenchmarkBaseline = row["fraud_compare_benchmark_baseline"].flag(),
        .ownerOnlyVisibility = row["fraud_owner_only_visibility"].flag(),
        .benchmarkEmails = row["fraud_benchmark_emails"].texts(),
    };
}

// Every member is sent, even those left at their initial value, and the emails go as they stand.
JsonObject TempiFraudSettings::toPayload() const {
    return {
        {"fraud_detection_enabled", detectionEnabled},
        {"fraud_bucket_minutes", bucketMinutes},
        {"fraud_suspicion_drop_pct_min", suspicionDropPctMin},
        {"fraud_suspicion_drop_pct_max", suspicionDropPctMax},
        {"fraud_confirmed_ratio_x", confirmedRatio},
        {"fraud_severe_ratio_x", severeRatio},
        {"fraud_min_consecutive_minutes", minConsecutiveMinutes},
        {"fraud_exclude_low_confidence_from_bonus", excludeLowConfidenceFromBonus},
        {"fraud_compare_personal_baseline", comparePersonalBaseline},
        {"fraud_compare_benchmark_baseline", compareBenchmarkBaseline},
        {"fraud_owner_only_visibility", ownerOnlyVisibility},
        {"fraud_benchmark_emails", benchmarkEmails},
    };
}

// Lower-casing comes first so that later steps see addresses differing only in case as the same
// text. Sorting matters because settings are compared with their lists in order: the same
// addresses typed in another order then compare equal.
QStringList TempiFraudRules::normalizeBenchmarkEmails(const QStringList& emails) {
    QStringList lowered;
    for (const QString& email : emails) lowered.append(email.toLower());
    return sorted(cleanedList(lowered));
}

// With the initial values it reads "Suspicion si l'activité baisse entre 25% et 50%. Fraude
// confirmée à partir de x2. Fraude sévère à partir de x3." Nothing is checked, so unsuitable
// values are described too.
QString TempiFraudRules::previewText(const TempiFraudSettings& settings) {
    return u"Suspicion si l'activité baisse entre " + shortNumber(settings.suspicionDropPctMin) + u"% et " +
           shortNumber(settings.suspicionDropPctMax) + u"%. Fraude confirmée à partir de x" +
           shortNumber(settings.confirmedRatio) + u". Fraude sévère à partir de x" + shortNumber(settings.severeRatio) +
           u'.';
}

// An empty list means that all ranges hold; otherwise the messages follow the order of the checks.
QStringList TempiFraudRules::validateSettings(const TempiFraudSettings& settings) {
    QStringList messages;
    const auto require = [&](double value, double low, double high, const QString& message) {
        // Written as a negated range so that NaN, for which both comparisons are false, is
        // reported as well.
        if (!(value >= low && value <= high)) messages.append(message);
    };
    require(settings.bucketMinutes, 1, 60, u"La granularité doit rester entre 1 et 60 minutes."_s);
    require(settings.suspicionDropPctMin, 0, 100,
            u"La baisse minimale pour suspicion doit être comprise entre 0 et 100 %."_s);
    // The lower bound is the other setting, so one bad value can bring two messages: a minimum of
    // 120 fails its own check and leaves no maximum that could pass this one. The severe ratio
    // depends on the confirmed one in the same way.
    require(settings.suspicionDropPctMax, settings.suspicionDropPctMin, 100,
            u"La baisse maximale pour suspicion doit être comprise entre la valeur minimale et 100 %."_s);
    require(settings.confirmedRatio, 1.25, 10, u"Le ratio de fraude confirmée doit rester entre x1,25 et x10."_s);
    require(settings.severeRatio, settings.confirmedRatio, 10,
            u"Le ratio de fraude sévère doit être au moins égal au ratio confirmé et au plus x10."_s);
    require(settings.minConsecutiveMinutes, 1, 180,
            u"La durée minimale avant marquage doit rester entre 1 et 180 minutes."_s);
    return messages;
}

} // namespace tempi
