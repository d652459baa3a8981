/*
 * Builds the dialog that explains one member's month as a single column of lines. build() stops at
 * a short text when the row has no known calculation; otherwise monthLines() writes the content in
 * reading order, from the note down to the single days. The headline figures pass through
 * currentFigures(), which takes them either from the month's progress or from the month itself,
 * while the threshold, the rest credit and the days are read from the month directly. Figures that
 * may be absent travel as empty optionals, so that unknown is not confused with zero.
 */
#include "features/performance/tempi_monthly_performance_details.h"

#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_monthly_presentation.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kMaxWidth = 760;
constexpr int kMaxHeight = 780;
// A fixed width makes the figures after the date start at the same place in each day's line.
constexpr int kDateWidth = 125;
const QString kMissing = u"—"_s;

using performance::tempiFormatDate;
using performance::tempiFormatDuration;

// Zero seconds is a known duration and is formatted as such; only an empty optional gives the
// dash.
QString durationOrMissing(std::optional<qint64> seconds) {
    return seconds ? tempiFormatDuration(*seconds) : kMissing;
}

/// While the month runs its progress stands in for the month's own figures.
struct CurrentFigures {
    std::optional<double> note;
    std::optional<double> paidRatio;
    std::optional<double> salaryNote;
    std::optional<double> salarySaved;
};

// The choice is made once for all four figures: progress wins as a whole, even where one of its
// fields is empty, so a projected note is not mixed with a salary from the month's own figures.
// With a progress note of 15 and a month note of 12, the dialog works with 15 throughout.
CurrentFigures currentFigures(const std::optional<TempiMonthlyPerformance>& month) {
    if (!month) return {};
    if (const auto& progress = month->progress)
        return {progress->note, progress->paidRatio, progress->salaryNoteFcfa, progress->salarySavedFcfa};
    return {month->note, month->paidRatio, month->salaryNoteFcfa, month->salarySavedFcfa};
}

// Turns a note out of 20 into a ratio: 15 gives 0.75, and 22 gives 1.1, since nothing caps it
// here. An absent note stays absent.
std::optional<double> dividedBy20(std::optional<double> note) {
    return note ? std::optional(*note / 20) : std::nullopt;
}

View amount(const QString& label, std::optional<double> value) {
    return Pill{.label = label + u" : " + tempiMonthlyMoney(value)};
}

View dayLine(const TempiMonthlyPerformanceDay& day) {
    const QString date = tempiFormatDate(day.localDay) + (day.isSunday ? u" · dim."_s : QString());
    const QString planned = day.plannedSeconds ? tempiFormatDuration(*day.plannedSeconds) : kMissing;
    // A rest day shows the credit wording whatever day.note holds, because its work counts towards
    // the month and not as a note of its own.
    const QString note = day.isRestDay ? u"Repos — crédit mensuel"_s : tempiMonthlyNote(day.note);
    return Column{
        .gap = 2,
        .children = {Row{.gap = 12,
                         .children = {Box{.width = kDateWidth, .child = Text{.text = date}},
                                      Text{.text = u"Productif " + tempiFormatDuration(day.productiveSeconds)},
                                      Text{.text = u"Efficacité attendue " + planned},
                                      Text{.text = note, .style = TempiTextStyles::strong()}}},
                     Muted{.text = tempiMonthlyPlanningSourceLabel(day.expectedSource)}}};
}

// The month may be absent, so each reading of it is guarded: the explanations remain, the figures
// fall back to their missing form, and a line near the end says that the calculation is
// unavailable.
Views monthLines(const TempiPerformanceRow& row) {
    const auto& month = row.monthlyPerformance;
    const CurrentFigures current = currentFigures(month);
    Views lines;
    if (row.calculationIsProvisional())
        lines.append(Notice{.name = u"tempi-performance-details-provisional"_s,
                            .text = u"Provisoire : signal de fraude en attente de décision. Aucune retenue "
                                    u"supplémentaire avant validation."_s,
                            .tone = Tone::warning});
    lines.append(Text{.name = u"tempi-performance-details-note"_s,
                      .text = tempiMonthlyNote(current.note),
                      .style = TextStyle{.size = 34, .weight = 800}});
    lines.append(Text{.text = tempiMonthlyProgressDescription(month)});
    // These are the two terms of the rule spelled out just below: over a complete month, 390
    // points on 26 base days make a note of 15. They come from the month even when the note above
    // comes from its progress, so while the month runs the two need not divide to the note shown.
    lines.append(Text{.text = u"Points cumulés (notes + crédit repos) : " +
                              tempiMonthlyNumber(month ? month->scoreSum : std::nullopt) + u" · Jours de base : " +
                              (month ? QString::number(month->baseDays) : kMissing)});
    // The text describes a calculation that is not done here; when the rules of the note or of the
    // rest credit change, the wording has to be changed by hand.
    lines.append(Muted{
        .text = u"Les notes des journées normales restent égales à 20 × productif réel / horaire net prévu, pauses "
                u"déduites. Le travail des jours de repos ajoute un crédit séparé, sans note propre au repos. La note "
                u"mensuelle = (somme des notes normales + crédit repos) / jours du mois hors dimanches. Pendant le "
                u"mois, cette base est proratisée par les journées planifiées écoulées / journées planifiées du mois "
                u"; les absences comptent, pas les dates futures. Les notes ne sont pas plafonnées à 20 et le suivi "
                u"réel reste inchangé."_s});
    lines.append(Text{.text = u"Temps productif au repos : " +
                              (month ? tempiFormatDuration(month->restProductiveSeconds) : kMissing) +
                              u" · Crédit repos : " +
                              tempiMonthlyNumber(month ? month->restCreditScore : std::nullopt) + u" points cumulés"});
    lines.append(Muted{.text = u"Crédit proportionnel aux durées prévues des journées normales de la même semaine, "
                               u"dans ce mois. Sans journée normale dans ce fragment de semaine, les journées normales "
                               u"du mois servent de référence. Aucun temps n’est transféré vers un autre mois ni "
                               u"compté deux fois."_s});
    // Left out when nothing is unallocated, because the line declares the note and the salary
    // unknown.
    if (month && month->unallocatedRestSeconds > 0)
        lines.append(Text{.text = u"Temps de repos non attribué : " +
                                  tempiFormatDuration(month->unallocatedRestSeconds) +
                                  u". Planning normal insuffisant ; la note et le salaire restent inconnus."});
    // A salary of zero or less counts as not known and is passed on empty, so that it is not
    // presented as a real amount.
    const auto salary = row.monthlySalaryFcfa > 0 ? std::optional(row.monthlySalaryFcfa) : std::nullopt;
    lines.append(Wrap{.gap = 8,
                      .lineGap = 4,
                      .children = {amount(u"Salaire mensuel"_s, salary), amount(u"Salaire note"_s, current.salaryNote),
                                   amount(u"Salaire économisé"_s, current.salarySaved)}});
    // The threshold is a note out of 20 and is shown in both forms: 16 appears as a note and as
    // the ratio 0.8. The paid share beside it follows currentFigures() instead, and so may be a
    // projection.
    const auto threshold = month ? month->thresholdNote : std::nullopt;
    lines.append(Text{.text = u"Seuil : " + tempiMonthlyNote(threshold) + u" · Seuil minimum : " +
                              tempiMonthlyPercent(dividedBy20(threshold)) + u" · Payé (projection) : " +
                              tempiMonthlyPercent(current.paidRatio)});
    lines.append(Text{.text = u"Efficacité : " + tempiMonthlyPercent(dividedBy20(current.note)) +
                              u" · Efficacité attendue à date : " +
                              durationOrMissing(month ? month->displayExpectedWorkSeconds() : std::nullopt)});
    lines.append(Text{.text = u"Objectif du mois complet : " +
                              durationOrMissing(month ? month->baseExpectedWorkSeconds() : std::nullopt)});
    // By the rule in this text, with a salary of 100000 and a threshold of 16, a note of 12 pays
    // 60000 and saves 40000, while a note of 16 pays the whole salary and saves nothing.
    lines.append(Muted{.text =
                           u"En cours de mois, les montants sont une estimation de fin de mois au rythme actuel, "
                           u"sans modifier les versements ni le salaire de base. Avant le seuil, salaire note = "
                           u"salaire mensuel × note /20. Dès le seuil, le salaire mensuel est payé à 100 %. Salaire "
                           u"économisé = salaire mensuel − salaire note."_s});
    // The missing days can only be read from a month that exists, hence the order of the two
    // cases; a complete month adds neither line.
    if (!month)
        lines.append(Text{.text = u"Calcul mensuel indisponible."_s});
    else if (month->missingDays > 0)
        lines.append(Text{.text = QString::number(month->missingDays) +
                                  u" jour(s) sans données de planning suffisantes. La note et les montants restent "
                                  u"inconnus."});
    lines.append(Text{.text = u"Détail des jours"_s, .style = TempiTextStyles::title()});
    // The days keep the order in which the month holds them; nothing is sorted here.
    if (month)
        for (const TempiMonthlyPerformanceDay& day : month->days) lines.append(dayLine(day));
    return lines;
}

} // namespace

View TempiMonthlyPerformanceDetails::build(Context context) const {
    const bool masked = tempiWatchPrivacy(context);
    // Without a known calculation the figures are not built at all. The button's action copies the
    // close callback instead of capturing this view, which need not outlive the build.
    if (!row.hasKnownCalculation())
        return DialogBody{
            .name = u"tempi-performance-details"_s,
            .content = Text{.text = u"Calcul net indisponible pour ce membre."_s},
            .actions = {Button{.label = u"Fermer"_s, .kind = ButtonKind::text, .onTap = [close = close] { close(); }}}};
    // A month can bring 31 day lines, so the height is capped here, while the width is set where
    // the dialog is opened. Masking concerns the title alone, as the lines below do not name the
    // member.
    return Box{.maxHeight = kMaxHeight,
               .child = DialogBody{.name = u"tempi-performance-details"_s,
                                   .title = u"Note mensuelle · " + tempiPrivatePerson(row.displayLabel, masked),
                                   .closable = true,
                                   .content = Column{.gap = 10, .children = monthLines(row)}}};
}

// The row is taken by value and copied again into the builder, so the dialog does not depend on
// the caller's row while it stays open.
Future<> showTempiMonthlyPerformanceDetails(Context context, TempiPerformanceRow row) {
    co_await tempiShowDialog(context, {.maxWidth = kMaxWidth},
                             [row](Context, Close<> close) { return TempiMonthlyPerformanceDetails{row, close}; });
}

} // namespace tempi
