/*
 * Turns the facts of one calendar day into the French texts, stresses and bar fractions that its
 * card shows. A short-lived Wording works out once whether the day is unavailable, pending or
 * provisional, and its methods consult those answers as they word each part. Unavailable takes
 * precedence over pending: its dash or label replaces the text for a calculation under way. Fraud
 * and sanctions follow rules of their own, since they do not come from the day's activity.
 */
#include "features/history/tempi_history_card_face.h"

#include <cmath>

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "features/fraud_summary/tempi_fraud_summary_scope.h"

namespace tempi {
namespace {

using Stress = CompactMetric::Stress;

const QString kUnknown = u"—"_s;
const QString kCalculating = u"Calcul…"_s;

// An empty optional compares less than 0, so it is never dereferenced. Negative, NaN and infinite
// values give the dash too.
QString numberText(std::optional<double> value) {
    return value >= 0 && std::isfinite(*value) ? frenchDecimal(*value, 2) : kUnknown;
}

/// "Indisponible" tells of a read that failed: a day still being read shows dashes under the calendar's progress bar.
QString unavailableLabel(TempiHistoryDayAvailability availability) {
    switch (availability) {
    case TempiHistoryDayAvailability::future: return u"À venir"_s;
    case TempiHistoryDayAvailability::unknown: return u"Indisponible"_s;
    case TempiHistoryDayAvailability::loading: return kUnknown;
    // The empty text returned for these two is what marks a day as available. Any other text, the
    // dash of `loading` included, makes the whole card unavailable.
    case TempiHistoryDayAvailability::known:
    case TempiHistoryDayAvailability::completeEmpty: break;
    }
    return {};
}

QString efficiencyText(const TempiHistoryPerformance& performance) {
    if (performance.isRestDayWork) return u"Repos travaillé"_s;
    // The score decides, not the percentage: without a score the dash stands alone, with no
    // percent sign.
    return performance.scoreOutOf20() ? numberText(performance.effectivenessPct) + u" %" : kUnknown;
}

// Rounded to a whole franc before it is formatted, halves away from zero: 1234.5 is shown as 1235.
QString salaryText(const std::optional<TempiDailySalary>& salary) {
    return salary ? tempiFormatInteger(std::round(salary->dailySalaryFcfa)) + u" FCFA" : u"— FCFA"_s;
}

class Wording {
public:
    explicit Wording(const TempiHistoryCardFacts& facts) : facts_(facts) {}

    TempiHistoryCardFace face() const {
        return {
            .performance = performance(),
            .unavailable = unavailable(),
            .heading = heading(),
            .summary = {duration(u"Suivi"_s, totals_.trackedSeconds), productive()},
            .productivity = productivity(),
            .input = {count(u"Clics"_s, totals_.mouseClicks), count(u"Clavier"_s, totals_.keyboardEvents)},
            .mouseFraud = {count(u"Souris"_s, totals_.mouseMoves), fraud(), tempiFraudSummaryTooltip(facts_.fraud)},
            .times = {time(u"Arrivée"_s, tempiFraudDisplayedArrival(facts_.fraud, totals_.arrival, facts_.timezone)),
                      time(u"Départ"_s, totals_.departure)},
            .sanctions = {sanction(u"SA"_s, &TempiHistorySanctionTotals::attendanceFcfa),
                          sanction(u"SD"_s, &TempiHistorySanctionTotals::earlyDepartureFcfa)},
            .tooltip = tooltip()};
    }

private:
    bool unavailable() const { return !unavailableLabel_.isEmpty(); }
    // Wider than `unavailable()`: a pending day still shows its tracked time, input counts and
    // clock times, but not the figures calculated from them.
    bool masked() const { return unavailable() || pending_; }
    TempiHistoryPerformance performance() const { return masked() ? TempiHistoryPerformance() : facts_.performance; }
    // A dash or a reason is not a value that may change, so an unavailable day goes unmarked.
    QString marked(const QString& text) const { return tempiProvisionalValue(text, provisional_ && !unavailable()); }

    // Callers may format their totals without testing the day first: when it is unavailable, the
    // value is replaced here by a quiet dash.
    CompactMetric metric(const QString& label, const QString& value, bool counts) const {
        return {label, unavailable() ? kUnknown : value, counts && !unavailable() ? Stress::plain : Stress::quiet};
    }
    CompactMetric duration(const QString& label, qint64 seconds) const {
        return metric(label, tempiFormatDuration(seconds), seconds > 0);
    }
    CompactMetric count(const QString& label, qint64 events) const {
        return metric(label, tempiFormatInteger(double(events)), events > 0);
    }
    CompactMetric time(const QString& label, std::optional<WallClock> reading) const {
        return metric(label, tempiFormatTime(reading), reading.has_value());
    }

    // While the day is pending, grade and salary both say that they are being calculated. A day
    // that is available but has no score reads "— / 20".
    TempiHistoryPerformanceHeading heading() const {
        const auto shown = [this](const QString& text) { return unavailable() ? kUnknown : text; };
        const QString grade = shown(pending_ ? kCalculating : numberText(performance().scoreOutOf20()) + u" / 20");
        const QString salary = shown(pending_ ? kCalculating : salaryText(facts_.dailySalary));
        const QString efficiency = efficiencyText(performance());
        const QDate day = facts_.bucket.day();
        return {.label = facts_.compact ? QString::number(day.day()) : tempiFormatDate(day),
                .grade = marked(grade),
                .salary = marked(salary),
                .efficiency = marked(efficiency),
                .bar = performance().barFraction(),
                .spoken = u"Note : %1, Salaire journalier : %2, Efficacité : %3"_s.arg(grade, salary, efficiency)};
    }

    // Says why a day is unavailable, in the place where the other activity metrics show only a
    // dash.
    CompactMetric productive() const {
        CompactMetric shown = duration(u"Productif"_s, totals_.productiveSeconds);
        shown.value = unavailable() ? unavailableLabel_ : (pending_ ? kCalculating : marked(shown.value));
        return shown;
    }

    // The bar takes a fraction, so 62.5 percent becomes 0.625. A value above 100 percent is passed
    // on as it is, and the painter limits the bar.
    TempiHistoryProductivityIndicator productivity() const {
        const double percent = tempiTrackedProductivityPercent(totals_.productiveSeconds, totals_.trackedSeconds);
        const CompactMetric shown =
            metric(u"Productivité"_s, pending_ ? kCalculating : marked(numberText(percent) + u" %"), percent > 0);
        // With no percentage on show, the bar stays at 0 and the explanation of the ratio is not
        // spoken.
        if (masked()) return {.metric = shown, .spoken = shown.spoken()};
        return {shown, percent / 100, u"Productivité : productif divisé par suivi, " + shown.value};
    }

    // Does not go through `metric()`, so an unavailable day still shows its fraud value. One
    // amount above 0, confirmed or provisional, is enough to stress it.
    CompactMetric fraud() const {
        const bool costs = facts_.fraud.confirmedAmountFcfa() > 0 || facts_.fraud.provisionalFraudFcfa() > 0;
        return {u"Fraude"_s, tempiFraudSummaryValue(facts_.fraud), costs ? Stress::deduction : Stress::quiet};
    }

    // `total` picks which of the two sanctions to read. The dash is for an unknown ledger or a day
    // to come: a day whose activity is loading or could not be read still shows its sanctions.
    CompactMetric sanction(const QString& label, double TempiHistorySanctionTotals::* total) const {
        if (!facts_.sanctionTotals || facts_.availability == TempiHistoryDayAvailability::future)
            return {label, kUnknown, Stress::quiet};
        const double amount = *facts_.sanctionTotals.*total;
        return {label, tempiFormatDeduction(amount), amount == 0 ? Stress::quiet : Stress::deduction};
    }

    QString tooltipLead() const {
        // Tested first, because the label of a loading day is only a dash and would tell the
        // reader nothing.
        if (facts_.availability == TempiHistoryDayAvailability::loading) return u"Chargement en cours…"_s;
        return unavailable() ? unavailableLabel_ : tempiHistoryTooltipMessage(facts_.bucket);
    }

    // The provisional note is added even to a masked day. Overtime and pay come after the early
    // return, since they rest on figures that a masked day does not show.
    QString tooltip() const {
        QString text = tooltipLead();
        if (provisional_) text += u"\n\n" + tempiProvisionalValuesNote();
        if (masked()) return text;
        if (const TempiDayOvertime& overtime = facts_.bucket.overtime(); overtime.totalSeconds > 0) {
            text += u"\n\nHeures sup. : " + tempiFormatDuration(overtime.totalSeconds) + u"\nSup. productives : " +
                    tempiFormatDuration(overtime.productiveSeconds);
        }
        // Depends on the amount paid, not on the time worked: a day with 3600 seconds of overtime
        // and an `overtimeFcfa` of 0 has the paragraph above but not this one.
        if (facts_.dailySalary && facts_.dailySalary->overtimeFcfa > 0) {
            text +=
                u"\n\nHS : +" + tempiFormatInteger(std::round(facts_.dailySalary->overtimeFcfa)) +
                u" FCFA inclus dans le salaire journalier estimé. Plafond HS quotidien respecté ; le plafond ventes "
                "reste applicable au décompte mensuel.";
        }
        return text;
    }

    // Must stay the first member: those below are initialised from it, in the order of their
    // declaration.
    const TempiHistoryCardFacts& facts_;
    const TempiDayTotals totals_ = facts_.bucket.effective();
    const QString unavailableLabel_ = unavailableLabel(facts_.availability);
    const bool pending_ = facts_.bucket.calculationPending();
    // Either cause is enough: figures of the calendar that may still change, or fraud credits of
    // this day that are not settled.
    const bool provisional_ = facts_.calendarIsProvisional || tempiFraudCreditsAreProvisional(facts_.fraud);
};

} // namespace

QString CompactMetric::spoken() const {
    return label + u' ' + value;
}

// Reads as "Clics 12, Clavier 40".
QString TempiHistoryMetricPair::spoken() const {
    return first.spoken() + u", " + second.spoken();
}

// The Wording ends with this call, so its reference to `facts` does not outlive them.
TempiHistoryCardFace tempiHistoryCardFace(const TempiHistoryCardFacts& facts) {
    return Wording(facts).face();
}

// The empty entries become blank lines once joined. A pending day keeps its tracked time, and a
// sentence takes the place of its productive time.
QString tempiHistoryTooltipMessage(const TempiDailyHistoryBucket& bucket) {
    QStringList lines{tempiFormatDate(bucket.day()),
                      u"Suivi : " + tempiFormatDuration(bucket.effectiveTrackedSeconds()),
                      bucket.calculationPending()
                          ? u"Calcul des indicateurs en cours."_s
                          : u"Productif : " + tempiFormatDuration(bucket.effectiveProductiveSeconds()),
                      {},
                      u"Efficacité = productif / horaire planifié, pauses déduites."_s,
                      u"Note sur 20 = efficacité / 5."_s,
                      {},
                      u"SA : Sanction arrivée — retard strictement supérieur à 20 minutes."_s,
                      u"SD : Sanction départ — départ anticipé au-delà de la tolérance."_s,
                      u"Service de nuit : arrivée le soir de cette date, départ le lendemain."_s};
    if (const auto departure = bucket.departureTime()) lines << u"Départ réel : " + tempiFormatDateTime(departure);
    // The thresholds and colours in this legend are plain text, not read from the grading policy,
    // so a change of bands has to be repeated here.
    lines.append(QStringList{{},
                             u"Couleurs : politique Performance courante."_s,
                             u"Rouge : efficacité ≤ 50 %."_s,
                             u"Orange : sous le seuil vert configuré."_s,
                             u"Vert : seuil atteint."_s,
                             u"Bleu : efficacité ≥ 100 %."_s,
                             u"Gris : planning ou seuil inconnu, repos ou journée future."_s});
    return lines.join(u'\n');
}

} // namespace tempi
