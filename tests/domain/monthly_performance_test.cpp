/*
 * Builds one month by hand in which each total can be worked out from its days, then breaks one
 * figure at a time to show that the consistency checks notice. The overtime test measures a pay
 * row against the same month, so a change to february() moves its expected amounts too. The
 * rest-work and row-reading tests bring their own small inputs.
 */
#include "domain/pay/tempi_performance_row.h"
#include "domain/pay/tempi_rest_work.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

const QDate kFebruary(2025, 2, 1); // a Saturday; the month has 24 base days
const QDate kAsOf(2025, 2, 4);
constexpr double kSalary = 240'000;
constexpr qint64 kHour = 3600;

// Eight hours are planned from Monday to Friday. Four were worked on the first Saturday, and six on each of the two
// days that followed the weekend: 10 + 15 + 15 points.
TempiMonthlyPerformance february() {
    // The day scores add up to 40; 40 / 24 base days gives the note 1.66667, which out of 20 pays
    // 0.08333 of 240 000, so 20 000. The progress figures scale the base to the days elapsed: 24 ×
    // 2 / 20 = 2.4, 40 / 2.4 = 16.66667, and 0.83333 of the salary is 200 000.
    TempiMonthlyPerformance month{
        .baseDays = 24,
        .scoreSum = 40,
        .note = 1.66667,
        .thresholdNote = 18,
        .paidRatio = 0.08333,
        .salaryNoteFcfa = 20'000,
        .salarySavedFcfa = 220'000,
        .expectedWorkSeconds = 160 * kHour,
        .restProductiveSeconds = 4 * kHour,
        .restCreditScore = 10,
        .progress = TempiMonthProgress{kAsOf, u"current"_s, 20, 2, 2.4, 16.66667, 0.83333, 200'000, 40'000, 16 * kHour},
    };
    for (const QDate day : DateRange::monthOf(kFebruary).days()) {
        const bool rest = day.dayOfWeek() >= Qt::Saturday;
        // The worked Saturday has to be tested first, because it is also a rest day and would
        // otherwise get no hours.
        const qint64 hours = day == kFebruary ? 4 : !rest && day <= kAsOf ? 6 : 0;
        // A rest day keeps an empty note even when worked; Saturday's ten points enter through
        // restCreditScore. A planned day still to come has a note of 0, not an empty one.
        month.days.append({.localDay = day,
                           .productiveSeconds = hours * kHour,
                           .note = rest ? std::nullopt : std::optional(2.5 * static_cast<double>(hours)),
                           .isSunday = day.dayOfWeek() == Qt::Sunday,
                           .plannedSeconds = rest ? 0 : 8 * kHour,
                           .isRestDay = rest});
    }
    return month;
}

bool holdsTogether(const TempiMonthlyPerformance& month) {
    return month.isConsistentFor(kFebruary, kSalary) &&
           tempiMonthProgressIsConsistent(month, kFebruary, kAsOf, kSalary);
}

TEST(MonthlyPerformance, HoldsTogetherOnlyWhenEveryFigureFollowsFromTheDays) {
    EXPECT_TRUE(holdsTogether(february()));
    const std::function<void(TempiMonthlyPerformance&)> faults[] = {
        [](auto& month) { month.baseDays = 28; },
        [](auto& month) { month.days.removeLast(); },
        [](auto& month) { month.days[9].localDay.reset(); },
        [](auto& month) { month.days[1].isSunday = false; },
        [](auto& month) { month.days[2].note = 15.001; },
        [](auto& month) { month.days[5].plannedSeconds.reset(); },
        [](auto& month) { month.restCreditScore = 0; },
        [](auto& month) { month.scoreSum = 30; },
        [](auto& month) { month.salaryNoteFcfa = kSalary; },
        [](auto& month) { month.progress.reset(); },
        [](auto& month) { month.progress->status = u"closed"_s; },
        [](auto& month) { month.progress->elapsedPlannedDays = 3; },
        [](auto& month) { month.progress->paidRatio = 1; },
    };
    for (const auto& fault : faults) {
        // A fresh month for each fault, so that no failure can come from an earlier one.
        auto month = february();
        fault(month);
        EXPECT_FALSE(holdsTogether(month)) << "fault " << &fault - faults;
    }
}

TEST(MonthlyPerformance, RestWorkIsGradedAgainstItsOwnWeek) {
    const auto worked = [](int day) {
        return TempiMonthlyPerformanceDay{
            .localDay = QDate(2025, 2, day), .productiveSeconds = kHour, .isRestDay = true};
    };
    const auto planned = [](int day, int hours) {
        return TempiMonthlyPerformanceDay{.localDay = QDate(2025, 2, day), .plannedSeconds = hours * kHour};
    };
    // Sunday the 9th belongs to the week of the 3rd, whose planned days average four hours: one
    // hour of four, out of 20, is 5. Counting the ten hours of Monday the 10th would lower the
    // score.
    EXPECT_EQ(tempiRestWorkCredit({planned(3, 2), planned(4, 6), worked(9), planned(10, 10)}).score, 5);
    EXPECT_EQ(tempiRestWorkCredit({worked(9)}).unallocatedSeconds, kHour);
}

TEST(MonthlyPerformance, OvertimeIsMeasuredToDateAndCapped) {
    const TempiPerformanceRow row{
        .productiveSeconds = 20 * kHour,
        .bonusBreakdown = {{u"sales"_s, 9000}, {u"sales"_s, 500, true}, {u"sav"_s, 700}},
        .monthlySalaryFcfa = kSalary,
        .monthlyPerformance = february(),
    };
    // Twenty hours against the 16 planned up to the 4th, not the month's 160, leave four; 4 / 16
    // of 240 000 is 60 000.
    EXPECT_EQ(tempiOvertimeCompensation(row, {.overtimeMaxPercent = 100}),
              (TempiOvertimeCompensation{4 * kHour, 60'000}));
    EXPECT_EQ(tempiOvertimeCompensation(row, {.overtimeMaxPercent = 20}).amountFcfa, 48'000);
    // The sales cap is lower than the 48 000 allowed by the percentage. It counts the 9 000 sales
    // line, but neither the flagged 500 nor the 700 of another kind.
    EXPECT_EQ(tempiOvertimeCompensation(row, {.overtimeMaxPercent = 20, .salesCapEnabled = true}).amountFcfa, 9000);
}

TEST(MonthlyPerformance, ARowIsReadEvenWhenItsMonthIsNot) {
    const auto row = TempiPerformanceRow::fromMap(Json::parse(R"({"cache_state": "stale", "salary_fcfa": "90000",
        "calculation_algorithm_version": "r32a.fraudnet.v1", "monthly_performance": {"days": [{"is_rest_day": "no"}]}})"));
    EXPECT_FALSE(row.monthlyPerformance);
    EXPECT_EQ(row.monthlySalaryFcfa, 90'000);
    EXPECT_TRUE(row.calculationIsProvisional());
}

} // namespace
} // namespace tempi
