/*
 * Shows one month calendar in a driven window and hands it changed day summaries, to check when
 * its cards are rebuilt and what stands on screen meanwhile. The fixture keeps the view model, the
 * operations controller and the window for a whole test, so repeated calls update a calendar
 * already shown instead of opening a new one. Two tests then swap the process-wide workers for
 * held ones, which keeps a build waiting until the test releases it. The last compares the card
 * views themselves before and after an update.
 */
#include <gmock/gmock.h>

#include "domain/activity/tempi_month_history_range.h"
#include "features/history/tempi_planned_history_grid.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "support/core/held_workers.h"
#include "support/dashboard/test_dashboard.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

using testing::StartsWith;

/// A member's calendar whose month summaries the test changes.
struct DailyHistoryGrid : DashboardTest {
    // Runs before the members are destroyed, so the controller is disposed of while the window
    // that shows it still exists.
    ~DailyHistoryGrid() override { operations->dispose(); }

    /// What yesterday's card says once the calendar is shown again with the day's tracked time changed.
    std::string afterTracking(qint64 trackedSeconds) { return afterTrackingOf(member(0).userUid, trackedSeconds); }

    /// The same with `member` chosen on their own, whose day's tracked time it is.
    std::string afterTrackingOf(const QString& member, qint64 trackedSeconds) {
        vm->memberFilter = member;
        const QList<TempiDailySummary> summaries{
            {.userUid = member, .day = kYesterday, .trackedSeconds = trackedSeconds}};
        window.show(TempiDashboardOperationScope{operations, TempiPlannedHistoryGrid{.viewModel = vm,
                                                                                     .monthSummaries = summaries,
                                                                                     .monthAnchor = kYesterday,
                                                                                     .timezone = kCompanyZone,
                                                                                     .selectedDay = kYesterday,
                                                                                     .rangeComplete = true}});
        return yesterday();
    }

    std::string yesterday() const {
        // The row's index is its distance in days from the first displayed day, not from the first
        // of the month: if the display starts on the 29th of a 31-day month and yesterday is the
        // 2nd, the index is 4.
        const int index = int(tempiMonthHistoryDisplayRangeFor(kYesterday).start.daysTo(kYesterday));
        return window.find(u"tempi-history-summary-row"_s, index).label.toStdString();
    }

    /// Each day card's painting, by the card's name.
    QHash<QString, View> cards() const {
        QHash<QString, View> cards;
        for (const Sight& sight : window.onShow())
            if (sight.name.startsWith(u"tempi-history-data-") || sight.name.startsWith(u"tempi-history-empty-"))
                cards.insert(sight.name, sight.element->view());
        return cards;
    }

    const std::shared_ptr<TempiDashboardOperationController> operations =
        std::make_shared<TempiDashboardOperationController>();
    ViewDriver window{View(), {1280, 1420}};
};

TEST_F(DailyHistoryGrid, BuildsItsDaysAgainInThePoolShowingTheLastOnesUntilTheNewestAreBuilt) {
    const std::string first = afterTracking(3600);
    ASSERT_THAT(first, StartsWith("Suivi 1 h")) << "the first days are built at once";

    const auto workers = std::make_shared<HeldWorkers>();
    installProcessWide<Workers>(workers);
    EXPECT_EQ(afterTracking(7200), first) << "the days last built stay while the new ones are built";
    // This call finds the 2 h build still held, so its 3 h sources wait behind it.
    EXPECT_EQ(afterTracking(10800), first);
    workers->release();
    EXPECT_THAT(yesterday(), StartsWith("Suivi 2 h")) << "one build at a time, in the order handed over";
    workers->release();
    EXPECT_THAT(yesterday(), StartsWith("Suivi 3 h")) << "then one of the newest sources";
    EXPECT_EQ(workers->waiting(), 0);

    // Leaves a 4 h build held, takes the calendar away, then lets the build finish with no
    // calendar to receive it.
    afterTracking(14400);
    window.show({});
    workers->drain();
    EXPECT_FALSE(window.shows(u"Lundi")) << "a build back after its calendar went is dropped";
}

TEST_F(DailyHistoryGrid, AnotherMembersDaysAreBuiltAtOnceAndTheFirstOnesNeverShownForThem) {
    ASSERT_THAT(afterTrackingOf(member(0).userUid, 3600), StartsWith("Suivi 1 h"));

    // Held only from here on, so the second member's figures can appear at once only if they do
    // not wait for the pool.
    const auto workers = std::make_shared<HeldWorkers>();
    installProcessWide<Workers>(workers);
    EXPECT_THAT(afterTrackingOf(member(1).userUid, 7200), StartsWith("Suivi 2 h"))
        << "the first member's days are not shown as the second's while the pool is busy";
    workers->drain();
}

TEST_F(DailyHistoryGrid, BuildsAgainOnlyTheCardsThatShowSomethingNew) {
    afterTracking(3600);
    const QHash<QString, View> first = cards();
    ASSERT_EQ(first.size(), 42);

    afterTracking(3600);
    EXPECT_TRUE(cards() == first) << "the month handed over again with the same figures builds no card";

    ASSERT_THAT(afterTracking(7200), StartsWith("Suivi 2 h"));
    const QHash<QString, View> second = cards();
    ASSERT_EQ(second.size(), first.size());
    // The numbers are not padded: 5 March ends the name with -3-5.
    const QString changed =
        u"tempi-history-data-%1-%2-%3"_s.arg(kYesterday.year()).arg(kYesterday.month()).arg(kYesterday.day());
    // Checks both directions: yesterday's view must differ and the other 41 must equal their
    // earlier ones, so rebuilding too much fails as surely as rebuilding too little.
    for (const auto& [name, view] : second.asKeyValueRange())
        EXPECT_EQ(view == first.value(name), name != changed) << name.toStdString();
}

} // namespace
} // namespace tempi
