/*
 * Covers the texts and totals of a month: formatted money, durations and figures, the sentences
 * about progress and planning, the summary of several rows, and the pay for overtime. The first
 * tests are tables that pair a call or an input with the exact French text expected. The later
 * ones build rows whose numbers differ enough for a row or figure counted by mistake to change the
 * result.
 */
#include "domain/activity/tempi_productivity_rules.h"
#include "domain/performance/tempi_monthly_performance_summary.h"
#include "domain/performance/tempi_monthly_presentation.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "support/core/test_world.h"

#include <limits>

namespace tempi {
namespace {

using namespace performance;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr qint64 kHour = 3600;

TEST(PerformanceTexts, WriteMoneyDurationsDatesAndEurosTheFrenchWay) {
    // Money rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, and a result of zero
    // loses its minus sign. Durations drop the odd seconds instead of rounding: 59 seconds are
    // 0min, and negative ones count as zero. From one hour on the minutes take two digits, and
    // both francs and hours are grouped by thousands. Missing dates and amounts show a plain
    // hyphen.
    const std::pair<QString, QString> cases[] = {
        {tempiFormatFcfa(2500), u"2 500 FCFA"_s},
        {tempiFormatFcfa(999), u"999 FCFA"_s},
        {tempiFormatFcfa(-1500), u"-1 500 FCFA"_s},
        {tempiFormatFcfa(1'000'000), u"1 000 000 FCFA"_s},
        {tempiFormatFcfa(2.5), u"3 FCFA"_s},
        {tempiFormatFcfa(-2.5), u"-3 FCFA"_s},
        {tempiFormatFcfa(-0.4), u"0 FCFA"_s},
        {tempiFormatDuration(2700), u"45min"_s},
        {tempiFormatDuration(3900), u"1h 05"_s},
        {tempiFormatDuration(3600), u"1h 00"_s},
        {tempiFormatDuration(59), u"0min"_s},
        {tempiFormatDuration(-5), u"0min"_s},
        {tempiFormatDuration(200 * kHour + 59), u"200h 00"_s},
        {tempiFormatDuration(1396 * kHour + 18 * 60), u"1 396h 18"_s},
        {tempiFormatDate(QDate(2025, 3, 5)), u"05/03/2025"_s},
        {tempiFormatDate(std::nullopt), u"-"_s},
        {tempiFormatDate(QDate()), u"-"_s},
        {tempiFormatEuro(12.5), u"12,50 EUR"_s},
        {tempiFormatEuro(1524.4902), u"1 524,49 EUR"_s},
        {tempiFormatEuro(-0.001), u"0,00 EUR"_s},
        {tempiFormatEuro(std::nullopt), u"-"_s},
        {tempiFormatEuro(kNaN), u"-"_s},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(PerformanceTexts, WriteMonthlyFiguresWithoutGroupingAndADashWhenUnknown) {
    // At most two decimals are kept and trailing zeros go, but the zeros of a whole number stay:
    // 12.5 gives 12,5 while 100 stays 100. 2.125 is exact in binary, so 2,13 shows that a half
    // rounds up. Percentages take a ratio: 0.955 gives 95,5 %. Unknown values give the long dash
    // here, not the hyphen used above.
    const std::pair<QString, QString> cases[] = {
        {tempiMonthlyNumber(12.5), u"12,5"_s},
        {tempiMonthlyNumber(18.0), u"18"_s},
        {tempiMonthlyNumber(0.0), u"0"_s},
        {tempiMonthlyNumber(100.0), u"100"_s},
        {tempiMonthlyNumber(3.14159), u"3,14"_s},
        {tempiMonthlyNumber(1'000'000), u"1000000"_s},
        {tempiMonthlyNumber(2.125), u"2,13"_s},
        {tempiMonthlyNumber(-0.001), u"0"_s},
        {tempiMonthlyNumber(std::nullopt), u"—"_s},
        {tempiMonthlyNumber(kNaN), u"—"_s},
        {tempiMonthlyNumber(kInfinity), u"—"_s},
        {tempiMonthlyPercent(0.955), u"95,5 %"_s},
        {tempiMonthlyPercent(1), u"100 %"_s},
        {tempiMonthlyPercent(-kInfinity), u"—"_s},
        {tempiMonthlyMoney(1'000'000), u"1 000 000 FCFA"_s},
        {tempiMonthlyMoney(std::nullopt), u"—"_s},
        {tempiMonthlyNote(14.25), u"14,25/20"_s},
        {tempiMonthlyNote(kNaN), u"—"_s},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(PerformanceTexts, DescribeWhatTheMonthsFiguresStandFor) {
    // The cases differ by their status alone, so the sentence follows from it; the date and the
    // day counts appear in the text of a current month and in no other.
    const auto month = [](const QString& status) {
        return TempiMonthlyPerformance{.progress = TempiMonthProgress{.asOfDate = QDate(2025, 2, 4),
                                                                      .status = status,
                                                                      .plannedDays = 20,
                                                                      .elapsedPlannedDays = 2,
                                                                      .effectiveBaseDays = 2.4}};
    };
    const QString closed = u"Mois clôturé : calcul sur la totalité des jours de base."_s;
    const std::pair<std::optional<TempiMonthlyPerformance>, QString> cases[] = {
        {std::nullopt, closed},
        {TempiMonthlyPerformance{}, closed},
        {month(u"closed"_s), closed},
        {month(u"future"_s), u"Mois futur : aucune projection disponible."_s},
        {month(u"planning_unknown"_s), u"Planning incomplet : projection indisponible."_s},
        {month(u"no_elapsed_plan"_s), u"Aucune journée planifiée écoulée : projection indisponible."_s},
        {month(u"current"_s), u"Au 04/02/2025 inclus : 2/20 journées planifiées écoulées, absences comprises. "
                              u"Base à date : 2,4 jours."_s},
    };
    for (const auto& [performance, text] : cases) EXPECT_EQ(tempiMonthlyProgressDescription(performance), text);
}

TEST(PerformanceTexts, NameWhereADaysPlanningCameFrom) {
    // The listed sources ending in _day_off share the text of rest_credit, whichever planning they
    // come from. Matching is exact: Rotation with a capital is unknown, like an empty source.
    const QString rest = u"Repos : temps ajouté au crédit mensuel"_s;
    const QString unknown = u"Référence de planning indisponible"_s;
    const std::pair<QString, QString> cases[] = {
        {u"future"_s, u"Jour à venir"_s},
        {u"rest_credit"_s, rest},
        {u"profile_identity_ambiguous"_s, u"Identité agent à vérifier"_s},
        {u"no_schedule"_s, u"Planning manquant"_s},
        {u"invalid_schedule"_s, u"Planning incomplet ou invalide"_s},
        {u"owner_employee_schedule_unknown"_s, u"Planning des employés incomplet"_s},
        {u"rotation"_s, u"Planning de rotation"_s},
        {u"employee_override"_s, u"Planning individuel"_s},
        {u"workspace_policy"_s, u"Planning de l’espace"_s},
        {u"legacy_assignment"_s, u"Planning affecté à l’agent"_s},
        {u"app_owner_default"_s, u"Horaire du propriétaire principal"_s},
        {u"workspace_owner_employee_max"_s, u"Horaire maximal des employés"_s},
        {u"rotation_day_off"_s, rest},
        {u"employee_override_day_off"_s, rest},
        {u"workspace_policy_day_off"_s, rest},
        {u"legacy_assignment_day_off"_s, rest},
        {u"workspace_owner_employee_day_off"_s, rest},
        {u"unknown"_s, unknown},
        {u"Rotation"_s, unknown},
        {u""_s, unknown},
    };
    for (const auto& [source, label] : cases)
        EXPECT_EQ(tempiMonthlyPlanningSourceLabel(source), label) << source.toStdString();
}

// A calculated row of a month with `expected` seconds planned, and its month's own figures.
TempiPerformanceRow calculated(double salary, qint64 productive, std::optional<qint64> expected) {
    // The cache state is left at its default, which still counts as calculated; a test excludes a
    // row by setting that state to unknown or by changing the algorithm version.
    return {.productiveSeconds = productive,
            .monthlySalaryFcfa = salary,
            .monthlyPerformance = TempiMonthlyPerformance{.note = 12,
                                                          .thresholdNote = 18,
                                                          .paidRatio = 0.5,
                                                          .salaryNoteFcfa = 100,
                                                          .salarySavedFcfa = 10,
                                                          .expectedWorkSeconds = expected},
            .calculationAlgorithmVersion = kTempiFraudNetAlgorithmVersion};
}

TEST(PerformanceTexts, AMonthsTotalsCountOnlyTheCalculatedRows) {
    // Without rows the productive time and the unavailable count are zero, whereas the other
    // figures stay empty, so unknown is not mistaken for an amount of zero.
    const TempiMonthlyPerformanceSummary none({});
    EXPECT_EQ(none.productiveSeconds(), 0);
    EXPECT_EQ(none.unavailableCount(), 0);
    EXPECT_EQ(none.expectedSeconds(), std::nullopt);
    for (const auto& figure : {none.monthlySalary(), none.salaryNote(), none.salarySaved(), none.paidRatio(),
                               none.note(), none.commonThreshold()})
        EXPECT_EQ(figure, std::nullopt);

    TempiPerformanceRow unknownCache = calculated(500'000, 9 * kHour, kHour);
    unknownCache.cacheState = u"unknown"_s;
    TempiPerformanceRow legacy = calculated(500'000, 9 * kHour, kHour);
    legacy.calculationAlgorithmVersion = u"r32a.v1"_s;
    TempiPerformanceRow running = calculated(0, 2 * kHour, 10 * kHour);
    running.monthlyPerformance->thresholdNote = 16;
    // The ratio is missing and the saved amount is NaN; neither may be replaced by the month's own
    // 0.5 or 10.
    running.monthlyPerformance->progress = TempiMonthProgress{.status = u"current"_s,
                                                              .note = 8,
                                                              .paidRatio = std::nullopt,
                                                              .salaryNoteFcfa = 40,
                                                              .salarySavedFcfa = kNaN,
                                                              .expectedSecondsToDate = 3 * kHour};
    // Still counted for its hour of work although it has no month.
    TempiPerformanceRow withoutMonth = calculated(-10, kHour, std::nullopt);
    withoutMonth.monthlyPerformance.reset();

    const TempiMonthlyPerformanceSummary month(
        {calculated(200'000, 4 * kHour, 5 * kHour), unknownCache, running, legacy, withoutMonth});
    EXPECT_EQ(month.calculatedRows().size(), 3);
    EXPECT_EQ(month.unavailableCount(), 2);
    // 4 + 2 + 1 hours worked. The planned time is 5 + 3 hours: the running month gives its 3 to
    // date instead of 10, and the row without a month gives nothing.
    EXPECT_EQ(month.productiveSeconds(), 7 * kHour);
    EXPECT_EQ(month.expectedSeconds(), 8 * kHour);
    // Salaries of 0 and -10 are skipped, leaving the one of 200,000.
    EXPECT_EQ(month.monthlySalary(), 200'000);
    // The running month's progress stands in for its own figures, even where the progress has none.
    EXPECT_EQ(month.salaryNote(), 140);
    EXPECT_EQ(month.salarySaved(), 10);
    // Averages leave a missing value out of the divisor as well, so the one known ratio stays 0.5.
    // The note is (12 + 8) / 2, and the threshold (18 + 16) / 2, taken from the month itself even
    // while it runs.
    EXPECT_EQ(month.paidRatio(), 0.5);
    EXPECT_EQ(month.note(), 10);
    EXPECT_EQ(month.commonThreshold(), 17);

    const TempiMonthlyPerformanceSummary unpaid({calculated(0, kHour, kHour)});
    EXPECT_EQ(unpaid.monthlySalary(), std::nullopt);
}

TEST(PerformanceTexts, OvertimeIsPaidAtTheSalarysRateUpToItsCaps) {
    // With 100 hours planned, a salary of 200,000 is worth 2000 an hour.
    const auto row = [](qint64 productive, double salary, std::optional<double> salesBonus) {
        return TempiPerformanceRow{.productiveSeconds = productive,
                                   .expectedWorkSeconds = 100 * kHour,
                                   .reportedSalesBonusFcfa = salesBonus,
                                   .monthlySalaryFcfa = salary};
    };
    // Ten hours over give 20,000, below the limit of 20 percent of the salary, 40,000. Fifty hours
    // give 100,000 and are cut to that limit; 250 percent leaves them whole. The flag also caps
    // the pay at the reported sales bonus, where a missing or negative bonus means no pay. A NaN
    // percentage or a negative salary pays nothing either, but the overtime seconds are still
    // reported. Working less than planned gives zero, not a negative time.
    const struct {
        TempiPerformanceRow row;
        TempiOvertimeRules rules;
        TempiOvertimeCompensation paid;
    } cases[] = {
        {row(110 * kHour, 200'000, 0), {20, false}, {10 * kHour, 20'000}},
        {row(110 * kHour, 200'000, 5000), {20, true}, {10 * kHour, 5000}},
        {row(110 * kHour, 200'000, std::nullopt), {20, true}, {10 * kHour, 0}},
        {row(110 * kHour, 200'000, -300), {20, true}, {10 * kHour, 0}},
        {row(150 * kHour, 200'000, 0), {20, false}, {50 * kHour, 40'000}},
        {row(150 * kHour, 200'000, 0), {250, false}, {50 * kHour, 100'000}},
        {row(150 * kHour, 200'000, 0), {kNaN, false}, {50 * kHour, 0}},
        {row(150 * kHour, -200'000, 0), {20, false}, {50 * kHour, 0}},
        {row(90 * kHour, 200'000, 5000), {20, true}, {0, 0}},
    };
    for (const auto& [given, rules, paid] : cases)
        EXPECT_EQ(tempiOvertimeCompensation(given, rules), paid) << &given - &cases[0].row;

    TempiPerformanceRow unplanned = row(kHour, 200'000, 0);
    // With nothing planned there is no hourly rate to derive: the whole hour is overtime, paid at
    // zero.
    unplanned.expectedWorkSeconds = 0;
    EXPECT_EQ(tempiOvertimeCompensation(unplanned, {100, false}), (TempiOvertimeCompensation{kHour, 0}));
}

} // namespace
} // namespace tempi
