/*
 * Words the monthly figures in French for display. The number, percent, money and note functions
 * all show a dash for an unknown value, so callers can pass optionals straight through. The rest
 * turns a month's progress, or the code of a planning source, into a sentence or label.
 */
#include "domain/performance/tempi_monthly_presentation.h"

#include "core/numbers.h"
#include "domain/format/tempi_code_table.h"
#include "domain/performance/tempi_v32e_formatters.h"

#include <cmath>

namespace tempi {

namespace {

const QString kMissing = u"—"_s;

// NaN and infinities count as unknown too, so they never reach the formatting.
bool isKnown(std::optional<double> value) {
    return value && std::isfinite(*value);
}

// Three statuses explain why there is no projection; any other status falls through to the full
// sentence. With 8 elapsed days out of 22 it reads "8/22 journées planifiées écoulées".
QString progressText(const TempiMonthProgress& progress) {
    if (progress.status == u"future") return u"Mois futur : aucune projection disponible."_s;
    if (progress.status == u"planning_unknown") return u"Planning incomplet : projection indisponible."_s;
    if (progress.status == u"no_elapsed_plan") return u"Aucune journée planifiée écoulée : projection indisponible."_s;
    return u"Au " + performance::tempiFormatDate(progress.asOfDate) + u" inclus : " +
           QString::number(progress.elapsedPlannedDays) + u'/' + QString::number(progress.plannedDays) +
           u" journées planifiées écoulées, absences comprises. Base à date : " +
           tempiMonthlyNumber(progress.effectiveBaseDays) + u" jours.";
}

} // namespace

QString tempiMonthlyNumber(std::optional<double> value) {
    if (!isKnown(value)) return kMissing;
    // The decimal point becomes a French comma: 12.25 gives "12,25".
    return fixedTrimmed(*value, 2).replace(u'.', u',');
}

QString tempiMonthlyPercent(std::optional<double> ratio) {
    // The ratio is a fraction of one: 0.5 is shown as 50 %.
    return isKnown(ratio) ? tempiMonthlyNumber(*ratio * 100) + u" %" : kMissing;
}

QString tempiMonthlyMoney(std::optional<double> amountFcfa) {
    return isKnown(amountFcfa) ? performance::tempiFormatFcfa(*amountFcfa) : kMissing;
}

QString tempiMonthlyNote(std::optional<double> note) {
    // The test is repeated here because tempiMonthlyNumber alone would turn an unknown note into a
    // dash followed by "/20".
    return isKnown(note) ? tempiMonthlyNumber(note) + u"/20" : kMissing;
}

QString tempiMonthlyProgressDescription(const std::optional<TempiMonthlyPerformance>& month) {
    // No month, no progress and closed progress share one text, and the order of the tests keeps
    // each dereference valid.
    if (!month || !month->progress || month->progress->isClosed())
        return u"Mois clôturé : calcul sur la totalité des jours de base."_s;
    return progressText(*month->progress);
}

QString tempiMonthlyPlanningSourceLabel(const QString& source) {
    // Six codes share this label, the plain rest credit and the five day-off variants, so they
    // read alike on screen. It must stay above the table, which copies it when first built.
    static const QString kRest = u"Repos : temps ajouté au crédit mensuel"_s;
    static const TempiCodeEntry<QString> kLabels[] = {
        {u"future", u"Jour à venir"_s},
        {u"rest_credit", kRest},
        {u"profile_identity_ambiguous", u"Identité agent à vérifier"_s},
        {u"no_schedule", u"Planning manquant"_s},
        {u"invalid_schedule", u"Planning incomplet ou invalide"_s},
        {u"owner_employee_schedule_unknown", u"Planning des employés incomplet"_s},
        {u"rotation", u"Planning de rotation"_s},
        {u"employee_override", u"Planning individuel"_s},
        {u"workspace_policy", u"Planning de l’espace"_s},
        {u"legacy_assignment", u"Planning affecté à l’agent"_s},
        {u"app_owner_default", u"Horaire du propriétaire principal"_s},
        {u"workspace_owner_employee_max", u"Horaire maximal des employés"_s},
        {u"rotation_day_off", kRest},
        {u"employee_override_day_off", kRest},
        {u"workspace_policy_day_off", kRest},
        {u"legacy_assignment_day_off", kRest},
        {u"workspace_owner_employee_day_off", kRest},
    };
    // A code missing from the table gets the generic label instead of being shown raw.
    return tempiValueForCode(source, kLabels, u"Référence de planning indisponible"_s);
}

} // namespace tempi
