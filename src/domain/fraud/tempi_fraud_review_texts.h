// How a fraud review case reads in French, and the rules of the detection tolerances. Cases stay the maps that the
// backend sent; every reader here is lenient, since a missing piece of evidence is shown as such.
#pragma once

#include "core/json.h"

namespace tempi {

/// "proposed", "validated", "restored" or "all", in the order they are offered.
struct TempiFraudStatusFilter {
    const char* value;
    QString label;
};
const QList<TempiFraudStatusFilter>& tempiFraudStatusFilters();

QString tempiFraudKindLabel(const Json& kind);
QString tempiFraudStatusLabel(const Json& status);

/// A value as the backend sent it: a whole number without its ".0", a text as it stands, nothing as empty.
QString tempiFraudAsReceived(const Json& value);
/// A number with no fractional part ("5.0" is 5); nothing for anything else.
std::optional<int> tempiFraudWholeNumber(const Json& value);
/// An amount in the French style of the other pages ("1 500", "1 500,50"); anything else as it came.
QString tempiFraudAmountText(const Json& value);
/// A whole number of francs as an owner types it, grouped or not: "1 500", "1500" and "1 500,00" are 1500; a
/// fraction of a franc, a sign or anything else is nothing.
std::optional<int> tempiFraudTypedAmount(const QString& text);

/// "DD/MM/YYYY HH:MM" in `zone`; ISO text in UTC when the zone is unknown; "non renseignée" when it is no time.
QString tempiFraudEvidenceTime(const Json& value, const QString& zone);
/// The activity that the detection measured, one French line each.
QStringList tempiFraudActivityEvidence(const Json& evidence, const QString& zone);

/// The zone of a case; "UTC" when it has none.
QString tempiFraudCaseZone(const Json& fraudCase);
/// "<minutes> min proposées · <amount> FCFA", after "Ancienne proposition : " for a superseded case.
QString tempiFraudAmountLine(const Json& fraudCase);
/// The evidence reserved to the owner, one line each, the activity's lines last.
QStringList tempiFraudOwnerEvidence(const Json& fraudCase);
/// The facts of a case shown without the review right.
QStringList tempiFraudReasonLines(const Json& fraudCase);

/// The actions that a case offers, by its status: "confirm", "dismiss", "restore".
QStringList tempiFraudCaseActions(const Json& fraudCase);

struct TempiFraudThreshold {
    const char* key;
    QString label;
    double minimum;
    double maximum;
    /// Shown when the policy lacks the key.
    std::optional<int> fallback;

    bool acceptsDecimals() const;
};
const QList<TempiFraudThreshold>& tempiFraudThresholds();

/// The message for a text that will not do, else nothing.
std::optional<QString> tempiFraudThresholdError(const TempiFraudThreshold& threshold, const QString& text);
/// The text that a field starts with.
QString tempiFraudThresholdText(const TempiFraudThreshold& threshold, const Json& policy);
/// The policy to save: `enabled` first, then each threshold in order. The texts must pass their checks.
JsonObject tempiFraudPolicyToSave(bool enabled, const QStringList& texts);

} // namespace tempi
