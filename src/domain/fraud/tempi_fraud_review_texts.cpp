/*
 * Turns the JSON of a fraud case into French lines and actions, and handles the amounts and
 * thresholds typed for it. The line builders take the zone from tempiFraudCaseZone, pass times
 * through tempiFraudEvidenceTime and counts through countText, and fall back to
 * tempiFraudAsReceived when a value has no better form. tempiFraudOwnerEvidence ends with the
 * lines of tempiFraudActivityEvidence. The threshold functions share the list of
 * tempiFraudThresholds, and tempiFraudPolicyToSave matches texts to it by position, so a caller
 * must check each text with tempiFraudThresholdError first and keep that order.
 */
#include "domain/fraud/tempi_fraud_review_texts.h"

#include "core/date_time.h"
#include "core/numbers.h"
#include "domain/zones/tempi_timezones.h"

#include <algorithm>
#include <cmath>

namespace tempi {
namespace {

const QString kUnset = u"sans modification"_s;

QString span(const Json& interval, const QString& zone) {
    return tempiFraudEvidenceTime(interval["start"], zone) + u" → " + tempiFraudEvidenceTime(interval["end"], zone);
}

/// A count or a number of minutes as the other pages write one ("4 766", "5 309,5"), unless it is too large to be
/// written exactly.
QString countText(const Json& value) {
    // This is 2 to the power 53. The comparison is strict and looks at the magnitude, so that
    // number itself and its negative already go to tempiFraudAsReceived.
    constexpr double kLargestExact = 9007199254740992.0;
    const auto number = value.ifNumber();
    return number && std::abs(*number) < kLargestExact ? frenchDecimal(*number, 2) : tempiFraudAsReceived(value);
}

// Only null reads as "sans modification"; any other value is shown even when it makes no sense as
// an arrival.
QString orUnset(const Json& value) {
    return value.isNull() ? kUnset : tempiFraudAsReceived(value);
}

/// An arrival reads as the other times of the case; one without an offset is already a reading of the case's clocks,
/// and a text that is no time is shown as it came.
QString arrivalText(const Json& value, const QString& zone) {
    // A value that is not a string is parsed as an empty text and so ends in orUnset, where null
    // becomes "sans modification" and a number is shown as received.
    const auto time = parseDateTime(value.ifString().value_or(QString()));
    if (!time) return orUnset(value);
    if (time->isUtc()) return tempiFraudEvidenceTime(value, zone);
    // The fields are written without conversion: "2026-05-22T08:05" reads 22/05/2026 08:05
    // whatever the zone. Passing it to tempiFraudEvidenceTime would treat it as an instant.
    return formatDate(time->fields(), u"dd/MM/yyyy HH:mm");
}

} // namespace

const QList<TempiFraudStatusFilter>& tempiFraudStatusFilters() {
    static const QList<TempiFraudStatusFilter> filters{{"proposed", u"À examiner"_s},
                                                       {"validated", u"Confirmées"_s},
                                                       {"restored", u"Annulées après justification"_s},
                                                       {"all", u"Tous les dossiers"_s}};
    return filters;
}

// Any kind other than the two tested, null included, gets the general wording.
QString tempiFraudKindLabel(const Json& kind) {
    if (kind == "arrival_activity") return u"Arrivée à vérifier"_s;
    if (kind == "excess_break") return u"Interruption à vérifier"_s;
    return u"Service à vérifier"_s;
}

// "proposed" has no branch of its own: it shares the last label with null and unknown statuses, so
// an unexpected status never reads as a decision already taken.
QString tempiFraudStatusLabel(const Json& status) {
    if (status == "validated") return u"Confirmée"_s;
    if (status == "dismissed") return u"Écartée"_s;
    if (status == "restored") return u"Annulée après justification"_s;
    if (status == "superseded") return u"Signal résolu"_s;
    return u"À examiner — aucune retenue"_s;
}

QString tempiFraudAsReceived(const Json& value) {
    // A whole number sent as a real ("1500.0") reads as the integer it is, if it is one that 64 bits hold.
    constexpr double kTwoToThe63 = 9223372036854775808.0;
    // The range test comes before the cast because converting a double that 64 bits cannot hold is
    // undefined. Real 1500.0 gives "1500", while 1500.5 and true integers go on to dump().
    if (const auto number = value.ifNumber();
        number && !value.isInteger() && isWhole(*number) && std::abs(*number) < kTwoToThe63)
        return QString::number(qint64(*number));
    // A string must leave before dump(), which would write it with its JSON quotes.
    if (const auto text = value.ifString()) return *text;
    return value.isNull() ? QString() : value.dump();
}

// 5.0 gives 5 and 5.5 gives nothing. The limit is on the magnitude, so the lowest int, one further
// from zero than the highest, is refused too.
std::optional<int> tempiFraudWholeNumber(const Json& value) {
    const auto number = value.ifNumber();
    if (!number || !isWhole(*number) || std::abs(*number) > std::numeric_limits<int>::max()) return std::nullopt;
    return int(*number);
}

QString tempiFraudAmountText(const Json& value) {
    // Beyond this, a double no longer writes every franc exactly.
    constexpr double kLargestExact = 9007199254740992.0;
    const auto number = value.ifNumber();
    return number && std::abs(*number) < kLargestExact ? frenchAmount(*number) : tempiFraudAsReceived(value);
}

// Spaces go first, the no-break ones used for grouping included, so "1 500,00" becomes "1500,00"
// and then 1500, while "1 500,50" fails the whole number test. No lower bound is tested at the end
// because the character filter has already refused any minus sign.
std::optional<int> tempiFraudTypedAmount(const QString& text) {
    QString digits = text;
    digits.removeIf([](QChar unit) { return unit.isSpace(); });
    const auto typable = [](QChar unit) { return (unit >= u'0' && unit <= u'9') || unit == u','; };
    // all_of holds for an empty range, so a text made only of spaces needs the separate isEmpty
    // test.
    if (digits.isEmpty() || !std::ranges::all_of(digits, typable)) return std::nullopt;
    const auto amount = parseDecimal(digits);
    if (!amount || !isWhole(*amount) || *amount > std::numeric_limits<int>::max()) return std::nullopt;
    return int(*amount);
}

QString tempiFraudEvidenceTime(const Json& value, const QString& zone) {
    // The value is turned into text first, so that optInstant is given a string whatever JSON type
    // came.
    const std::optional<Instant> instant = Json(value.isNull() ? QString() : tempiFraudAsReceived(value)).optInstant();
    if (!instant) return u"non renseignée"_s;
    if (zone.isEmpty() || !tempiIsValidTimezone(zone)) return toIso(DateTime(*instant));
    // Despite its name, the call is given the instant of the evidence, so it yields that moment on
    // the clocks of the zone and not the present time.
    const WallClock local = tempiNowForTimezone(zone, *instant);
    return u"%1/%2/%3 %4:%5"_s.arg(padded(local.day()), padded(local.month()), QString::number(local.year()),
                                   padded(local.hour()), padded(local.minute()));
}

// The three parts are independent, and each is left out when its evidence is absent, so the result
// may be empty. Initial activity adds two lines, the measure and what follows from it.
QStringList tempiFraudActivityEvidence(const Json& evidence, const QString& zone) {
    QStringList lines;
    if (const Json& initial = evidence["initial_activity"]; initial.isObject()) {
        lines << u"Activité initiale préservée pendant le service : %1 · %2 clics · %3 blocs mesurés de 5 min."_s.arg(
                     span(initial, zone), countText(initial["clicks"]), countText(initial["qualified_blocks"]))
              << u"Cette activité empêche de déplacer l’arrivée à une reprise ultérieure."_s;
    }
    if (const Json& resumption = evidence["resumption_candidate"]; !resumption.isNull())
        lines << u"Reprise soutenue : %1 (distincte de l’arrivée)."_s.arg(tempiFraudEvidenceTime(resumption, zone));
    // The size test keeps the heading from standing alone when the list is empty.
    if (const Json& intervals = evidence["excess_break_intervals"]; intervals.isArray() && intervals.size() > 0) {
        lines << u"Interruptions à examiner après déduction de la pause prévue :"_s;
        for (const Json& interval : intervals.rows()) lines << span(interval, zone);
    }
    return lines;
}

QString tempiFraudCaseZone(const Json& fraudCase) {
    return fraudCase["timezone"].text(u"UTC"_s);
}

// Only a validated case shows its confirmed amount; dismissed, restored and superseded ones still
// show the quote. With 30 proposed minutes and a quote of 1500, the line is "30 min proposées · 1
// 500 FCFA". A null amount reads "à définir" rather than zero.
QString tempiFraudAmountLine(const Json& fraudCase) {
    const bool superseded = fraudCase["status"] == "superseded";
    const Json& amount =
        fraudCase["status"] == "validated" ? fraudCase["confirmed_amount_fcfa"] : fraudCase["quote"]["amount_fcfa"];
    const QString shown = amount.isNull() ? u"à définir"_s : tempiFraudAmountText(amount);
    return (superseded ? u"Ancienne proposition : "_s : QString()) +
           u"%1 min proposées · %2 FCFA"_s.arg(countText(fraudCase["proposed_minutes"]), shown);
}

// Missing values read differently on purpose of the helper used: an observed time becomes "non
// renseignée" through time(), whereas a proposed or retained arrival becomes "sans modification"
// through arrivalText.
QStringList tempiFraudOwnerEvidence(const Json& fraudCase) {
    const QString zone = tempiFraudCaseZone(fraudCase);
    const Json& evidence = fraudCase["evidence"];
    const auto time = [&](const Json& value) { return tempiFraudEvidenceTime(value, zone); };
    // The case's observed arrival stands in for both the actual arrival and the start of the
    // analysis when the evidence has null there. The explicit return type hands back a reference
    // instead of copying the JSON.
    const auto first = [](const Json& preferred, const Json& fallback) -> const Json& {
        return preferred.isNull() ? fallback : preferred;
    };
    const bool superseded = fraudCase["status"] == "superseded";
    QStringList lines{
        u"Service : %1 → %2 (%3)"_s.arg(time(fraudCase["expected_start"]), time(fraudCase["expected_end"]), zone),
        u"Arrivée observée : " + time(first(evidence["actual_arrival"], fraudCase["observed_arrival"])),
        u"Début prévu du service : " + time(fraudCase["expected_start"]),
        u"Début de l’analyse du service : " +
            time(first(evidence["service_analysis_start"], fraudCase["observed_arrival"])),
        (superseded ? u"Ancienne arrivée proposée"_s : u"Arrivée proposée"_s) + u" : " +
            arrivalText(fraudCase["proposed_arrival"], zone),
        u"Arrivée retenue : " + arrivalText(fraudCase["retained_arrival"], zone),
        u"Référence : %1 meilleurs services sur %2"_s.arg(countText(evidence["selected_days"]),
                                                          countText(evidence["reference_days"])),
        u"Clics du service : %1 · moyenne : %2"_s.arg(countText(evidence["clicks"]), countText(evidence["reference"])),
        u"Pause prévue : %1 min"_s.arg(countText(evidence["pause_minutes"])),
        u"Les compteurs seuls ne prouvent pas une fraude. Vérifiez les justificatifs."_s};
    return lines + tempiFraudActivityEvidence(evidence, zone);
}

// The reason always takes the first place, even when empty, and the interruptions follow the
// duration without a heading.
QStringList tempiFraudReasonLines(const Json& fraudCase) {
    const QString zone = tempiFraudCaseZone(fraudCase);
    QStringList lines{fraudCase["reason"].text(),
                      u"Service : %1 → %2"_s.arg(tempiFraudEvidenceTime(fraudCase["expected_start"], zone),
                                                 tempiFraudEvidenceTime(fraudCase["expected_end"], zone)),
                      u"Durée signalée : %1 min"_s.arg(countText(fraudCase["reported_minutes"]))};
    if (const Json& interruptions = fraudCase["interruptions"]; interruptions.isArray())
        for (const Json& interval : interruptions.rows()) lines << span(interval, zone);
    return lines;
}

// Decisions can be reversed: a validated case can be restored, and a dismissed or restored one
// confirmed. Superseded cases are closed. Anything else, unknown statuses included, is treated as
// still to examine, as in tempiFraudStatusLabel.
QStringList tempiFraudCaseActions(const Json& fraudCase) {
    const Json& status = fraudCase["status"];
    if (status == "superseded") return {};
    if (status == "validated") return {u"restore"_s};
    if (status == "dismissed" || status == "restored") return {u"confirm"_s};
    return {u"confirm"_s, u"dismiss"_s};
}

// The suffix of the key is the rule, so the name chosen for a new threshold decides whether 12,5
// is accepted.
bool TempiFraudThreshold::acceptsDecimals() const {
    return QString::fromLatin1(key).endsWith(u"_pct");
}

const QList<TempiFraudThreshold>& tempiFraudThresholds() {
    // The order is a contract with tempiFraudPolicyToSave, which takes the text at the same index;
    // inserting an entry shifts every later field.
    static const QList<TempiFraudThreshold> thresholds{
        {"best_days_pct", u"Meilleurs services du mois (%)"_s, 1, 100, {}},
        {"daily_pct", u"Seuil journalier (%)"_s, 0, 100, {}},
        {"arrival_pct", u"Repère horaire de clics (%)"_s, 0, 100, {}},
        {"arrival_consistency_pct", u"Activité soutenue sur 50 min (%)"_s, 1, 100, 60},
        {"arrival_click_blocks_pct", u"Régularité des clics sur 50 min (%)"_s, 1, 100, 60},
        {"minimum_reference_days", u"Services de référence minimum"_s, 2, 31, {}},
        {"settling_minutes", u"Délai après la fin du service (minutes)"_s, 0, 120, {}}};
    return thresholds;
}

// Nothing means that the text is accepted. "12,5" suits daily_pct but not settling_minutes, and
// "32" for minimum_reference_days gives "Valeur de 2 à 31."
std::optional<QString> tempiFraudThresholdError(const TempiFraudThreshold& threshold, const QString& text) {
    const std::optional<double> value = parseDecimal(text);
    const bool fits = value && std::isfinite(*value) && *value >= threshold.minimum && *value <= threshold.maximum &&
                      (threshold.acceptsDecimals() || isWhole(*value));
    if (fits) return std::nullopt;
    // The casts print the bounds without decimals, which is exact only while the bounds are whole.
    return u"Valeur de %1 à %2."_s.arg(qint64(threshold.minimum)).arg(qint64(threshold.maximum));
}

// A stored value wins even if it is out of range; the fallback serves only when the key has no
// value, and a threshold without one starts empty.
QString tempiFraudThresholdText(const TempiFraudThreshold& threshold, const Json& policy) {
    const Json& value = policy[threshold.key];
    if (!value.isNull()) return tempiFraudAsReceived(value);
    return integerOrEmpty(threshold.fallback);
}

JsonObject tempiFraudPolicyToSave(bool enabled, const QStringList& texts) {
    JsonObject policy{{"enabled", enabled}};
    const auto& thresholds = tempiFraudThresholds();
    for (qsizetype index = 0; index < thresholds.size(); ++index) {
        // A missing or unreadable text becomes 0 without an error, which is below the minimum of
        // some thresholds; hence the need for prior checks.
        const double value = parseDecimal(texts.value(index)).value_or(0);
        const bool whole = isWhole(value);
        // Whole values are stored as JSON integers, so "60,0" is saved as 60 and "12,5" as 12.5.
        policy.set(thresholds[index].key, whole ? Json(qint64(value)) : Json(value));
    }
    return policy;
}

} // namespace tempi
