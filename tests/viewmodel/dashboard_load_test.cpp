/*
 * Checks whole loads of the dashboard against a simulated company whose totals are worked out
 * independently of the view model. A load finds the workspaces, the members and teams, then the
 * daily summaries and the activity lists, and keeps the result of a period as a snapshot under the
 * dashboard key. The tests disturb it on the way with changed choices, purges, refused requests, a
 * changed key or disposal. Afterwards the figures must be those of the last choice, or an error
 * must be shown; they must never be those of an earlier choice.
 */
#include "access/tempi_access_caches.h"
#include "support/dashboard/test_dashboard.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"
#include "viewmodel/tempi_dashboard_key.h"
#include "viewmodel/tempi_dashboard_purge.h"
#include "viewmodel/tempi_dashboard_scope.h"
#include "viewmodel/tempi_overview_demand.h"

#include <random>

namespace tempi {
namespace {

constexpr auto kSummaries = "rpc_daily_user_summary_range_15r";
constexpr auto kDirectory = "rpc_workspace_member_directory_r30a";
constexpr auto kTeams = "rpc_visible_team_directory_v1";
constexpr TempiUnifiedSection kSections[] = {TempiUnifiedSection::overview, TempiUnifiedSection::presence,
                                             TempiUnifiedSection::planning};
const QString kLoadError = u"Impossible de charger le tableau de bord Tempi."_s;

/// The members that the view model's choices stand for, according to the company.
QStringList chosenMembers(const TestDashboard& dashboard) {
    const auto& vm = *dashboard.vm;
    // A chosen member stands alone, whatever the team filter says.
    if (const auto member = vm.effectiveUserFilter()) return {*member};
    return dashboard.activeMembers(*vm.effectiveWorkspaceId(), vm.effectiveGroupFilter());
}

// Takes the choices from the view model but the expected figures from the company, so a wrong
// scope shows up as a wrong sum. The scoped ids are sorted first because their order does not
// matter here.
void expectCompanyFigures(const TestDashboard& dashboard) {
    const auto& vm = *dashboard.vm;
    const auto totals = dashboard.totalsOf(chosenMembers(dashboard), vm.activeRange());
    EXPECT_EQ(vm.errorMessage, std::nullopt);
    EXPECT_EQ(sorted(vm.scopedUserUids), chosenMembers(dashboard));
    EXPECT_EQ(vm.overview.trackedSeconds, totals.tracked());
    EXPECT_EQ(vm.overview.productiveSeconds, totals.productive);
    EXPECT_EQ(vm.teamSummary().keyboardEvents, totals.keyboardEvents);
}

using DashboardLoad = DashboardTest;

TEST_F(DashboardLoad, ShowsTheCompanysFiguresForTheWorkspaceATeamAndAMember) {
    expectCompanyFigures(*this);
    EXPECT_FALSE(isBusy());
    EXPECT_GT(vm->overview.onlineMembers, 0);
    EXPECT_FALSE(vm->topApps.isEmpty() || vm->iconCatalog.isEmpty() || vm->attendanceRecords.isEmpty());
    EXPECT_TRUE(vm->runtimePolicy && vm->runtimeStatus && vm->agentAppVersion);
    EXPECT_EQ(vm->displayNameForUser(member(1).userUid), member(1).displayName());

    vm->setPreset(TempiDatePreset::thisWeek);
    // setPreset is not awaited, so the loads that it started have to be run to their end before
    // the figures are compared.
    finishLoads();
    expectCompanyFigures(*this);
    wait(vm->applyFilters(member(1).teamId, {}));
    expectCompanyFigures(*this);
    wait(vm->applyFilters(member(1).teamId, member(1).userUid));
    expectCompanyFigures(*this);
    EXPECT_GT(vm->overview.trackedSeconds, 0);
    EXPECT_FALSE(vm->inputSeries.isEmpty());

    // Team and member contradict each other, and the result is nothing rather than the figures of
    // either one.
    wait(vm->applyFilters(member(0).teamId, member(1).userUid));
    EXPECT_TRUE(vm->dailySummaries.isEmpty()) << "the member is not in that team";
    wait(vm->setSelectedWorkspaceId(company().workspaces.back().id));
    expectCompanyFigures(*this);
}

TEST(DashboardOfAnEmployee, IsAboutThemAloneWhateverTheFilter) {
    const TestDashboard dashboard({.account = Account::employee});
    // An employee asks for somebody else, and the scope still holds only their own id.
    wait(dashboard.vm->applyFilters({}, dashboard.member(0).userUid));
    EXPECT_EQ(dashboard.vm->scopedUserUids, QStringList{dashboard.company().user(Account::employee).uid});
    expectCompanyFigures(dashboard);
}

TEST_F(DashboardLoad, APastPeriodComesFromItsSnapshotUntilItsDaysChange) {
    // Loads yesterday once and leaves it again, so that the next visit can be served from the
    // snapshot.
    vm->setPreset(TempiDatePreset::yesterday);
    finishLoads();
    vm->setPreset(TempiDatePreset::today);
    finishLoads();
    const int reads = count(kSummaries);

    qputenv("tempi_debug_metrics", "1");
    // Runs even when a check ends the test early, so the setting cannot leak into other tests.
    const auto quiet = qScopeGuard([] { qunsetenv("tempi_debug_metrics"); });
    vm->setPreset(TempiDatePreset::yesterday);
    // No load is awaited before this: the snapshot must be on the screen as soon as the preset is
    // set. The minute that follows shows that no read comes later either.
    expectCompanyFigures(*this);
    advance(1min);
    EXPECT_EQ(count(kSummaries), reads);
    EXPECT_TRUE(logged(u"[TEMPI][CACHE] dashboard cache hit scope=" + vmDashboardScopeHash(vm->vmDashboardCacheKey())));

    const int revision = vm->productivityCacheRevision;
    // Changes a member's data on the backend, which only the revalidation can discover. It costs
    // one new read and raises the revision.
    company().touch(member(0));
    wait(vm->revalidateProductivityCaches());
    EXPECT_EQ(count(kSummaries), reads + 1);
    EXPECT_GT(vm->productivityCacheRevision, revision);
}

TEST_F(DashboardLoad, APurgeDropsTheLateAnswerOfTheLoadThatItInterrupts) {
    const QString leaving = member(1).userUid;
    const int reads = count(kSummaries);
    faults().delay(kSummaries, 2s);
    vm->refreshDashboardData({.forceNetwork = true});
    // The request must have left before the member is archived; otherwise its answer would no
    // longer contain them and there would be nothing to drop.
    ASSERT_TRUE(advanceUntil([&] { return count(kSummaries) > reads; }, 1s)) << "the answer is on its way";
    company().findMember(leaving)->archived = true;

    // Looks at each notification and not only at the end, since a late answer could show the
    // member for a moment and then be replaced.
    const auto watch = vm->listen([&] {
        EXPECT_EQ(std::ranges::find(vm->dailySummaries, leaving, &TempiDailySummary::userUid),
                  vm->dailySummaries.end());
    });
    TempiPageDataCache pageCache;
    tempiPurgeWorkspaceScope(*vm, pageCache, workspaceId());
    finishLoads();
    // The interrupted read does not count as the answer: at least one more must follow it.
    EXPECT_GT(count(kSummaries), reads + 1);
    expectCompanyFigures(*this);
}

// Makes eight random choices for each of twelve seeds, with random pauses shorter than a second,
// so that many fall in the middle of a load. At each notification the summaries must fit the
// current range and members, and at the end the figures must be those of the last choice.
TEST(DashboardUnderRapidChanges, NeverShowsAnEarlierChoiceAndEndsOnTheLast) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        resetWorld(kTestStart - 11h); // nobody is at work, so the figures stand still
        const TestDashboard dashboard({.members = 6});
        const auto& vm = dashboard.vm;
        // The seed fixes the delays, the choices and the pauses, so a failing run can be repeated
        // from the number in its trace.
        std::mt19937 dice(seed);
        if (seed % 2) TempiDashboardMetricDemand::select(*vm, TempiUnifiedSection::overview);
        // Gives each of the first 150 requests its own delay of 0 to 399 ms, so a later request
        // can be answered before an earlier one.
        for (int request = 1; request <= 150; ++request)
            dashboard.faults().delay(kAnyRequest, 1ms * (dice() % 400)).nth(request);

        const auto watch = vm->listen([&] {
            const QStringList members = chosenMembers(dashboard);
            for (const auto& summary : vm->dailySummaries)
                EXPECT_TRUE(vm->activeRange().contains(summary.day) && members.contains(summary.userUid));
        });
        // Evaluated when a choice is made, because the workspace and the filters may have changed
        // since the last one.
        const auto anyMember = [&] { return dashboard.company().findMember(chosenMembers(dashboard).front()); };
        const auto show = [&](TempiUnifiedSection section) {
            TempiDashboardMetricDemand::select(*vm, section, [] { return true; });
            vm->overviewLifetime.track(vm->dashboardGeneration, section == TempiUnifiedSection::overview);
        };
        TempiPageDataCache pageCache;
        const Callback<> choices[] = {
            [&] { vm->setPreset(TempiDatePreset(dice() % 4)); },
            [&] { vm->shiftActivePeriod(-1); },
            [&] { vm->selectHistoryDay(kYesterday.addDays(-int(dice() % 3))); },
            [&] { vm->applyFilters({}, anyMember()->userUid); },
            [&] { vm->applyFilters(anyMember()->teamId, {}); },
            [&] { vm->setInputGrain(kTempiAnalyticsGrains[1 + dice() % 2]); },
            [&] { tempiPurgeWorkspaceScope(*vm, pageCache, *vm->effectiveWorkspaceId()); },
            [&] { vm->invalidateTimelineAdjustmentCaches({vm->activeRange().start}); },
            [&] { vm->refreshControlCenterData(); },
            [&] { show(kSections[dice() % std::size(kSections)]); },
            [&] { vm->setSelectedWorkspaceId(dashboard.company().workspaces[dice() % 2].id); }};
        vm->enableScreenshots();
        for (int step = 0; step < 8; ++step) {
            // The choice is not awaited; the next one may come 0 to 899 ms later, whatever is
            // still loading.
            choices[dice() % std::size(choices)]();
            advance(1ms * (dice() % 900));
        }
        // While the metrics are deferred there are no figures to compare, so a section that needs
        // them is shown first.
        if (vm->metricsDeferred) show(TempiUnifiedSection::presence);
        advance(2min);
        EXPECT_FALSE(dashboard.isBusy());
        EXPECT_TRUE(vm->runtimePolicy);
        expectCompanyFigures(dashboard);
    }
}

TEST(DashboardDisposed, AtAnyPointOfALoadFallsSilentAndIsFreed) {
    // Disposes one second later in each round, with a fresh world each time, and stops at the
    // first round in which the load is done beforehand. As each request takes a second, the rounds
    // cover the stages of the load in turn.
    for (Duration after = 0s;; after += 1s) {
        resetWorld();
        const TestDashboard dashboard({.members = 6, .load = false});
        const auto& vm = dashboard.vm;
        TempiDashboardMetricDemand::select(*vm, TempiUnifiedSection::overview);
        vm->preset = TempiDatePreset::yesterday;
        vm->screenshotsEnabled = true;
        dashboard.faults().delay(kAnyRequest, 1s).always();
        const auto load = vm->loadInitial();
        advance(after);
        if (load.isDone()) break;

        // Begins to listen just before the disposal, so the notifications of the load itself do
        // not count but one sent by dispose() would.
        const auto watch = vm->listen([] { ADD_FAILURE() << "notified after disposal"; });
        vm->dispose();
        advance(1min);
        // Whoever waits for the load must still be released, although its result is no longer
        // wanted.
        ASSERT_TRUE(load.isDone());
        // vm is a reference and adds no owner, so a count above 1 would mean that a callback or
        // request left behind still holds the view model.
        EXPECT_EQ(vm.use_count(), 1);
    }
}

TEST(DashboardFailure, ShowsItsMessageStoresNothingAndRecoversOnRetry) {
    // A refused directory also raises the access revision, and so changes the key under the load.
    const std::pair<const char*, const char*> failures[] = {{"rpc_list_accessible_workspaces", "XX000"},
                                                            {kDirectory, "XX000"},
                                                            {kDirectory, "42501"},
                                                            {kSummaries, "XX000"}};
    for (const auto& [request, code] : failures) {
        SCOPED_TRACE(std::string(request) + " " + code);
        resetWorld();
        const TestDashboard dashboard({.load = false});
        dashboard.faults().fail(request, code).always();
        const auto loaded = wait(settle(dashboard.vm->loadInitial()));
        // Compares pointers, which is enough because the first request stands only once in the
        // table. The other failures are reported through errorMessage while the future itself
        // succeeds.
        EXPECT_EQ(loaded.ok(), request != failures[0].first) << "only the workspaces fail the refresh";
        EXPECT_EQ(dashboard.vm->errorMessage, kLoadError);
        EXPECT_FALSE(dashboard.isBusy() || dashboard.vm->hasDashboardData);
        // A snapshot kept here would later pass off the failure as a period without activity.
        EXPECT_FALSE((*dashboard.vm->snapshotCache)[dashboard.vm->vmDashboardCacheKey()]);

        dashboard.faults().clear();
        advance(1min);
        wait(dashboard.vm->refreshAll());
        expectCompanyFigures(dashboard);
    }
}

TEST(DashboardFailure, ASummaryRefusedByTheChecksOfThePoolShowsTheMessageToo) {
    resetWorld();
    const TestDashboard dashboard({.load = false});
    dashboard.faults()
        .tamper(kSummaries,
                [](const Json& answer) {
                    JsonArray rows = answer.items();
                    // One negative duration in the last row is enough to refuse the whole answer.
                    // An empty answer has no last row and is passed on as it is.
                    if (!rows.isEmpty()) rows.last() = JsonObject(rows.last().members()).set("tracked_seconds", -60);
                    return rows;
                })
        .always();
    wait(settle(dashboard.vm->loadInitial()));
    EXPECT_EQ(dashboard.vm->errorMessage, kLoadError);
    EXPECT_FALSE(dashboard.isBusy() || dashboard.vm->hasDashboardData);
    EXPECT_TRUE(logged(u"fetchDailySummaries error: FormatError"_s));
}

TEST(DashboardFailure, UnreadTeamsDoNotPassForATeamThatDidNothing) {
    // Runs once with the team alone and once with one of its members chosen as well: without the
    // teams, that membership cannot be confirmed either.
    for (const bool oneMember : {false, true}) {
        SCOPED_TRACE(oneMember);
        resetWorld();
        const TestDashboard dashboard({.load = false});
        const auto& vm = dashboard.vm;
        vm->preset = TempiDatePreset::yesterday;
        vm->groupFilter = dashboard.member(1).teamId;
        if (oneMember) vm->memberFilter = dashboard.member(1).userUid;
        dashboard.faults().fail(kTeams, "XX000").always();
        wait(vm->loadInitial());
        // Zero figures would look like a true result, so an error has to be shown instead.
        EXPECT_EQ(vm->errorMessage, kLoadError);

        dashboard.faults().clear();
        wait(vm->refreshAll());
        expectCompanyFigures(dashboard);
    }
}

TEST_F(DashboardLoad, AnAdjustmentDuringALoadStartsItAgain) {
    faults().delay(kSummaries, 5s);
    vm->selectHistoryDay(kYesterday);
    advance(1s);
    // The read under way began before the adjustment, so its answer may hold the old day. It must
    // be replaced by a new load without leaving the dashboard busy.
    vm->invalidateTimelineAdjustmentCaches({kYesterday});
    advance(1min);
    EXPECT_FALSE(isBusy());
    expectCompanyFigures(*this);
}

TEST_F(DashboardLoad, FailedTopListsLeaveTheFigures) {
    faults().fail("rpc_activity_snapshot_cached_r33a", "XX000");
    vm->selectHistoryDay(kYesterday);
    finishLoads();
    expectCompanyFigures(*this);
    // Marks the lists as missing while the figures are kept. The next refresh therefore fetches
    // only the lists, and the count of summary reads does not move.
    EXPECT_FALSE(vm->activityLoaded);

    const int reads = count(kSummaries);
    wait(vm->refreshDashboardData());
    EXPECT_FALSE(vm->topApps.isEmpty());
    EXPECT_EQ(count(kSummaries), reads);
}

TEST_F(DashboardLoad, StartsOverOnceWhenOnlyItsKeyChanged) {
    faults().delay(kSummaries, 5s).always();
    vm->selectHistoryDay(kYesterday);
    advance(1s);
    // Dropping the access caches changes the dashboard key, although the choice of day and members
    // is the same. One fresh start is enough to recover.
    tempiInvalidateAccessCaches(workspaceId());
    finishLoads();
    expectCompanyFigures(*this);

    Timer refusals;
    // The key now changes each second while a read takes five, so the second start is overtaken as
    // well. The load must then stop with the message and not start for ever.
    refusals.startPeriodic(1s, [&] { tempiInvalidateAccessCaches(workspaceId()); });
    vm->selectHistoryDay(kYesterday.addDays(-1));
    finishLoads();
    EXPECT_EQ(vm->errorMessage, kLoadError);
}

TEST_F(DashboardLoad, PatchesADaysActivityOnlyIntoTheScopeThatAskedForIt) {
    wait(vm->applyFilters({}, member(0).userUid));
    // Emptied so that only the refresh of the day can have filled it again.
    vm->activityRows.clear();
    wait(vm->refreshTimelineDayAfterMutation(vm->today()));
    EXPECT_FALSE(vm->activityRows.isEmpty());

    faults().delay("rpc_activity_rows_r30b", 5s);
    const auto patch = vm->refreshTimelineDayAfterMutation(vm->today());
    // Lets the request for the first member leave before the filter moves on to the second.
    pump();
    wait(vm->applyFilters({}, member(1).userUid));
    wait(patch);
    // The late rows belong to a scope that is no longer shown and must be thrown away, not merged.
    EXPECT_FALSE(tempiUserUidsOf(vm->activityRows).contains(member(0).userUid));
}

TEST(DayAfterAnAdjustment, IsReadFromMidnightToMidnightOnTheDayTheClocksGoForward) {
    const TestDashboard dashboard({.load = false});
    const auto& vm = dashboard.vm;
    vm->memberFilter = dashboard.member(0).userUid;
    // Stores the zone without the full load that choosing it on the dashboard would bring.
    wait(vm->vmSaveLocalTimezonePreference(u"Europe/Paris"_s));
    wait(vm->refreshTimelineDayAfterMutation(QDate(2026, 3, 29)));

    const Json asked = dashboard.lastParameters("rpc_activity_rows_r30b");
    // Midnight in Paris is 23:00 UTC while the offset is one hour and 22:00 UTC once it is two.
    // Adding 24 hours to the start would ask for an hour of the next day.
    EXPECT_EQ(asked["p_start"].asInstant(), std::chrono::sys_days{2026y / 3 / 28} + 23h);
    EXPECT_EQ(asked["p_end"].asInstant(), std::chrono::sys_days{2026y / 3 / 29} + 22h) << "a day of 23 hours";
}

} // namespace
} // namespace tempi
