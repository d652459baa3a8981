/*
 * Words a fraud summary for display: amounts, a value line, a tooltip, the mark and note of
 * provisional figures, and a substitute arrival time. The functions keep no state, and the value
 * line looks at the summary's status before it reads any amount.
 */
#include "features/fraud_summary/tempi_fraud_summary_scope.h"

#include <algorithm>
#include <cmath>

#include "core/literals.h"
#include "domain/activity/tempi_history_time.h"
#include "domain/format/tempi_formatters.h"

namespace tempi {

QString tempiFormatDeduction(double amountFcfa) {
    // The sign of the input does not matter: 2499.6 and -2499.6 both become -2500 before
    // formatting.
    return tempiFormatInteger(-std::round(std::abs(amountFcfa))) + u" FCFA";
}

QString tempiFraudSummaryValue(const TempiFraudSummary& summary) {
    if (summary.status == TempiFraudSummaryStatus::hidden) return u"Privé"_s;
    if (summary.status != TempiFraudSummaryStatus::ready) return u"—"_s;
    const QString confirmed = tempiFormatDeduction(summary.confirmedAmountFcfa()) + u" confirmé";
    // With 2500 confirmed and 1000 estimated, the text is "-2 500 FCFA confirmé · -1 000 FCFA
    // provisoire". With nothing confirmed, only the estimate is given. Without an estimate the
    // confirmed amount is written even when it is zero, so that a missing estimate is not taken
    // for an estimate of nothing.
    const auto estimate = summary.provisionalFraudFcfa();
    if (!estimate) return confirmed + u" · estimation indisponible";
    if (summary.confirmedAmountFcfa() > 0) return confirmed + u" · " + tempiFormatDeduction(*estimate) + u" provisoire";
    return tempiFormatDeduction(*estimate) + u" · provisoire";
}

QString tempiFraudSummaryTooltip(const TempiFraudSummary& summary) {
    switch (summary.status) {
    case TempiFraudSummaryStatus::ready:
        return u"Estimation automatique des alertes, sans retenue appliquée. Décision de paie humaine dans Excel ; "
               "primes séparées."_s;
    case TempiFraudSummaryStatus::loading: return u"Vérification des dossiers en cours."_s;
    case TempiFraudSummaryStatus::unavailable: return u"Dossiers indisponibles. Actualisez pour réessayer."_s;
    case TempiFraudSummaryStatus::hidden:
        return u"Les retenues pour fraude sont prises sur la paie : seuls le propriétaire et le membre concerné les "
               "voient."_s;
    }
    // Reaching this point is undefined behaviour, so a new status needs its own case above.
    Q_UNREACHABLE();
}

std::optional<WallClock> tempiFraudDisplayedArrival(const TempiFraudSummary& summary, std::optional<WallClock> arrival,
                                                    const QString& timezone) {
    const auto connection = summary.connectionTime();
    // A tracked arrival is returned untouched; only the connection time is converted to the
    // timezone. With neither, the result is empty.
    return arrival || !connection ? arrival : tempiWallClockForTimezone(*connection, timezone);
}

bool tempiFraudCreditsAreProvisional(const TempiFraudSummary& summary) {
    // One item with a pending case is enough, and a summary without items is not provisional.
    return std::ranges::any_of(summary.items, [](const TempiFraudSummaryItem& item) { return item.pendingCount > 0; });
}

QString tempiProvisionalValue(const QString& text, bool provisional) {
    // The star refers the reader to the note below, so the two belong together on screen.
    return provisional ? text + u" *" : text;
}

QString tempiProvisionalValuesNote() {
    return u"Valeurs provisoires : signal de fraude en attente de décision. "
           u"Aucune retenue supplémentaire avant validation."_s;
}

} // namespace tempi
