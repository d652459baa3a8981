/*
 * Checks how the overview's figures wait for the compact card, and how the overview's keys tell
 * one scope from another. In the fixture tests a change of period starts a load that is held until
 * a compact lease for the current request finishes, or until the section is left or the view model
 * disposed. Call counts and the view model's fields show whether the load went on. The remaining
 * tests change one input at a time and compare the targets, keys or identities that result.
 */
#include "support/dashboard/test_dashboard.h"
#include "viewmodel/compact/tempi_compact_period_controller.h"
#include "viewmodel/compact/tempi_overview_targets.h"
#include "viewmodel/history/tempi_history_scope.h"
#include "viewmodel/overview/tempi_overview_keys.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

using Outcome = TempiOverviewCompactOutcome;

// The read behind the overview's figures; its count tells whether the waiting load has gone ahead.
constexpr auto kSummaries = "rpc_daily_user_summary_range_15r";
const DateRange kTwoDays{kYesterday.addDays(-1), kYesterday};

struct Overview : DashboardTest {
    Overview() { show(TempiUnifiedSection::overview); }

    // Selects the section's demand for figures and tells the lifetime whether the overview is the
    // one on show. Both are needed: the second is what releases a load waiting for the compact
    // card when another section opens.
    void show(TempiUnifiedSection section) const {
        TempiDashboardMetricDemand::select(*vm, section, [] { return true; });
        vm->overviewLifetime.track(vm->dashboardGeneration, section == TempiUnifiedSection::overview);
    }

    /// As the compact card does once the load has resolved its members.
    TempiOverviewCompactLease admittedLease() const {
        // A lease is of use only once the admission allows the current key and members, which
        // happens partway through the load, so the clock is advanced until then. The lease's key
        // is built from the view model as it stands now: a test that changes a filter first gets a
        // lease for the new request.
        EXPECT_TRUE(
            advanceUntil([&] { return vm->compactAdmission.allows(vm->vmDashboardCacheKey(), vm->scopedUserUids); }));
        pump();
        return vm->compactPriority->begin(tempiOverviewCompactKey(*vm, tempiOverviewCompactRequest(*vm)));
    }
};

TEST_F(Overview, ReadsSeveralDaysOnlyAfterTheCompactCard) {
    const int reads = count(kSummaries);
    vm->setCustomRange(kTwoDays);
    // A cancelled lease does not count as an answer. Even a minute later nothing has been read and
    // the load is still pending.
    vm->compactPriority->cancel(admittedLease());
    advance(1min);
    EXPECT_EQ(count(kSummaries), reads);
    EXPECT_TRUE(vm->isLoading);

    // With the fallback outcome the figures are read in the ordinary way, and must equal the
    // sandbox's own total for the active members over both days.
    admittedLease().finish(Outcome::fallback);
    finishLoads();
    EXPECT_EQ(vm->overview.trackedSeconds, totalsOf(activeMembers(workspaceId()), kTwoDays).tracked());
}

TEST_F(Overview, ADeniedCompactReadDropsEverySnapshotAndKeepsTheMembers) {
    // Taken before the period changes, so that it names another period's snapshot. Its loss below
    // shows that a denial clears more than the range it was given for.
    const QString todaysKey = vm->vmDashboardCacheKey();
    vm->setCustomRange(kTwoDays);
    const auto lease = admittedLease();
    advance(1min);
    lease.finish(Outcome::denied);
    finishLoads();
    EXPECT_EQ(vm->errorMessage, u"Impossible de charger le tableau de bord Tempi."_s);
    EXPECT_FALSE(wait(vm->snapshotCache->hydrate(todaysKey)));
    // Members and targets survive the denial; only the figures are withdrawn.
    EXPECT_EQ(sorted(vm->scopedUserUids), activeMembers(workspaceId()));
    EXPECT_TRUE(vm->hasCurrentOverviewTargets());

    // Refused to a load of its own, outside any refresh: nobody else would lower the flag of presence.
    vm->setInputGrain(TempiAnalyticsGrain::day);
    admittedLease().finish(Outcome::denied);
    finishLoads();
    EXPECT_EQ(vm->errorMessage, u"Impossible de charger le tableau de bord Tempi."_s);
}

TEST_F(Overview, AnotherPlatformMakesTheFiguresWaitForItsCompactRead) {
    vm->setCustomRange(kTwoDays);
    // This lease belongs to the platform selected so far and is left unfinished. The next one is
    // begun after the filter changes, so it carries the new platform's key, and finishing it lets
    // the figures through.
    admittedLease();
    vm->platformFilter = TempiAgentPlatformFilter::android;
    admittedLease().finish(Outcome::certified);
    finishLoads();
    EXPECT_EQ(vm->errorMessage, std::nullopt);
    EXPECT_TRUE(vm->hasDashboardData);
}

TEST_F(Overview, LeavingItLetsTheWaitingLoadFinish) {
    vm->setCustomRange(kTwoDays);
    admittedLease();
    // No lease is finished here; leaving the overview is enough to end the wait, without an error.
    show(TempiUnifiedSection::presence);
    finishLoads();
    EXPECT_EQ(vm->errorMessage, std::nullopt);
    EXPECT_TRUE(vm->hasDashboardData);
}

TEST_F(Overview, DisposingEndsTheWaitAndFreesTheViewModel) {
    vm->setCustomRange(kTwoDays);
    admittedLease();
    vm->dispose();
    advance(1min);
    // Only the fixture may still hold the view model. A load left waiting would keep its own
    // reference and raise the count.
    EXPECT_EQ(vm.use_count(), 1);
}

TEST_F(Overview, APastSnapshotOfOtherMembersIsReadAgain) {
    vm->setPreset(TempiDatePreset::yesterday);
    finishLoads();
    const int reads = count(kSummaries);
    // Yesterday is over and the members are the same, so a refresh has no reason to read the
    // summaries again.
    wait(vm->refreshAll());
    advance(1min);
    EXPECT_EQ(count(kSummaries), reads);

    // Archiving a member in the sandbox changes who is in scope. The refresh must notice that the
    // kept snapshot covers other people, although its day is in the past.
    company().findMember(vm->scopedUserUids.front())->archived = true;
    wait(vm->refreshAll());
    EXPECT_EQ(sorted(vm->scopedUserUids), activeMembers(workspaceId()));
}

TEST_F(Overview, AnInactivePageDropsItsLoadForGood) {
    faults().delay(kSummaries, 5s);
    vm->selectHistoryDay(kYesterday);
    // Puts the load in flight: one second into a five second answer.
    advance(1s);
    vm->overviewLifetime.setActive(false);
    // Becoming active again must not revive the dropped load. Its answer arrives within the next
    // minute and is ignored, leaving neither data nor an error.
    vm->overviewLifetime.setActive(true);
    advance(1min);
    EXPECT_FALSE(vm->hasDashboardData);
    EXPECT_EQ(vm->errorMessage, std::nullopt);
}

TEST_F(Overview, ThePlanningDefersTheFiguresUntilItIsLeft) {
    show(TempiUnifiedSection::planning);
    vm->setPreset(TempiDatePreset::yesterday);
    finishLoads();
    // The loads have settled without figures because the planning does not ask for them; opening
    // productivity brings the deferred load.
    EXPECT_FALSE(vm->hasDashboardData);

    show(TempiUnifiedSection::productivity);
    EXPECT_TRUE(advanceUntil([&] { return vm->hasDashboardData; }));
}

/// The members are kept from one build to the next, and each change of the filters, a member replaced in a team of the
/// same size included, is seen at once.
TEST(OverviewTargets, AreThoseOfTheFiltersAfterEachChange) {
    // " a" and "a" check that spaces and duplicates are handled, and the list is unsorted on
    // purpose. The replacement below swaps "b" for "d" and keeps four entries, so comparing sizes
    // would miss it.
    const QStringList team{u"c"_s, u" a"_s, u"b"_s, u"a"_s};
    QStringList replaced = team;
    replaced[2] = u"d"_s;
    TempiTimelineFilters filters{.teamFilter = u"t"_s, .signedInUserUid = u"me"_s, .teamFilterApplies = true};
    // The changes add up: each is applied to the filters left by the one before, so their order is
    // part of the test.
    const QList<std::pair<const char*, std::function<void()>>> changes{
        {"a team", [&] { filters.scopedUserUids = team; }},
        {"the same team, copied", [&] { filters.scopedUserUids = QStringList(team.begin(), team.end()); }},
        {"a member replaced", [&] { filters.scopedUserUids = replaced; }},
        {"one member chosen", [&] { filters.memberFilter = u" b"_s; }},
        {"none chosen", [&] { filters.memberFilter.reset(); }},
        {"the team not yet known", [&] { filters.teamFilterApplies = false; }},
        {"no member in it", [&] { filters.scopedUserUids.clear(); }},
        {"known to be empty", [&] { filters.teamFilterApplies = true; }},
        {"oneself", [&] { filters.selfOnly = true; }},
        {"someone else", [&] { filters.signedInUserUid = u"you"_s; }},
    };
    for (const auto& [change, apply] : changes) {
        apply();
        // Worked out afresh from the filters and then sorted, as a reference for the kept list.
        // Asking twice covers both the call that follows the change and the one that can reuse its
        // result.
        const QStringList expected = sortedDistinct(tempiPlatformTimelineTargetUserUids(filters));
        EXPECT_EQ(tempiSortedTargetUserUids(filters), expected) << change;
        EXPECT_EQ(tempiSortedTargetUserUids(filters), expected) << change;
    }
}

/// Kept from one build to the next, the key still follows each change of its scope, and not the members' order; a
/// scope seen again after several others gets the key that it had.
TEST(ExpectedWorkScopeKey, FollowsEachChangeOfItsScope) {
    TempiExpectedWorkScope scope{.actor = u"me"_s,
                                 .workspaceId = u"w"_s,
                                 .userUids = {u"b"_s, u"a"_s, u"c"_s},
                                 .range = kTwoDays,
                                 .timezone = kCompanyZone,
                                 .context = u"x"_s};
    const QString first = tempiExpectedWorkScopeKey(scope);
    // Holds each key so far, so a new one must differ from all earlier scopes and not just from
    // the last.
    QSet<QString> seen{first};
    const QList<std::pair<const char*, std::function<void()>>> changes{
        {"a member replaced", [&] { scope.userUids[1] = u"d"_s; }},
        {"another actor", [&] { scope.actor = u"you"_s; }},
        {"no workspace", [&] { scope.workspaceId.reset(); }},
        {"another period", [&] { scope.range.end = kYesterday.addDays(1); }},
        {"another zone", [&] { scope.timezone = u"UTC"_s; }},
        {"another context", [&] { scope.context = u"y"_s; }},
    };
    for (const auto& [change, apply] : changes) {
        apply();
        const QString key = tempiExpectedWorkScopeKey(scope);
        EXPECT_FALSE(seen.contains(key)) << change;
        seen.insert(key);
        EXPECT_EQ(tempiExpectedWorkScopeKey(scope), key) << change;
    }
    // The first scope again, with its members in another order and "a" given twice. After six
    // other scopes it must still get the first key, so neither order nor repetition may enter into
    // it.
    scope = {.actor = u"me"_s,
             .workspaceId = u"w"_s,
             .userUids = {u"c"_s, u"a"_s, u"b"_s, u"a"_s},
             .range = kTwoDays,
             .timezone = kCompanyZone,
             .context = u"x"_s};
    EXPECT_EQ(tempiExpectedWorkScopeKey(scope), first);
}

TEST_F(Overview, TheCalendarsIdentityFollowsItsMembersAndItsMonth) {
    finishLoads();
    // The keys are rebuilt at each call, so the identity reflects the view model at that moment.
    const auto identity = [&] { return tempiCalendarFactsIdentity(*vm, TempiOverviewKeys::of(*vm, {})); };
    const OptionalText whole = identity();
    ASSERT_TRUE(whole);
    EXPECT_EQ(identity(), whole);

    vm->setCustomRange({kYesterday.addMonths(-2), kYesterday.addMonths(-2)});
    // After a move to another month there may be no identity for a while, so the test waits for
    // one before comparing.
    EXPECT_TRUE(advanceUntil([&] { return identity().has_value(); }));
    const OptionalText earlier = identity();
    ASSERT_TRUE(earlier);
    EXPECT_NE(earlier, whole);

    // Changed directly, without a load: the identity has to follow the member list itself.
    vm->scopedUserUids = vm->scopedUserUids.mid(1);
    EXPECT_NE(identity(), earlier);
    EXPECT_TRUE(identity());

    // The scope keys are told apart however their texts fall.
    const TempiOverviewKeys keys = TempiOverviewKeys::of(*vm, {});
    const auto split = [&](const QString& scope, const QString& warm) {
        return tempiCalendarFactsIdentity(*vm, {.scopeKey = scope, .warmScopeKey = warm, .monthHistoryKey = {}});
    };
    const OptionalText asIs = split(keys.scopeKey, keys.warmScopeKey);
    EXPECT_EQ(asIs, identity());
    EXPECT_NE(split(keys.scopeKey + u'|', keys.warmScopeKey), asIs);
    // The bar moves from the end of one key to the start of the next. Joined with a plain "|",
    // "S|" and "W" give "S||W", and so do "S" and "|W"; the identity must keep them apart.
    EXPECT_NE(split(keys.scopeKey + u'|', keys.warmScopeKey.mid(1)),
              split(keys.scopeKey, u'|' + keys.warmScopeKey.mid(1)));
}

TEST_F(Overview, TheSummaryCardsIdentityTellsItsMembersDaysAndScopesApart) {
    finishLoads();
    const TempiOverviewKeys keys = TempiOverviewKeys::of(*vm, {});
    const QStringList members = vm->scopedUserUids;
    // With a single member, mid(1) would leave an empty list and the comparison of two teams would
    // lose its point.
    ASSERT_GT(members.size(), 1);
    const auto identity = [&](const QString& warm, DateRange range, const QStringList& userUids) {
        return tempiSummaryCardsIdentity(*vm, {.scopeKey = keys.scopeKey, .warmScopeKey = warm}, range, userUids);
    };
    const QString first = identity(keys.warmScopeKey, kTwoDays, members);
    EXPECT_EQ(identity(keys.warmScopeKey, kTwoDays, members), first);
    QSet<QString> seen{first, identity(keys.warmScopeKey + u'|', kTwoDays, members),
                       identity(keys.warmScopeKey, {kYesterday, kYesterday}, members),
                       identity(keys.warmScopeKey, kTwoDays, members.mid(1))};
    // The arguments stay the same, so a new identity here can only come from the view model's own
    // state.
    vm->selfOnly = !vm->selfOnly;
    seen.insert(identity(keys.warmScopeKey, kTwoDays, members));
    // The first identity, then one each for the warm key, the range, the members and selfOnly: any
    // two that coincide would shrink the set.
    EXPECT_EQ(seen.size(), 5);
}

TEST_F(Overview, ACompactPeriodsIdentityTellsItsMembersAndScopesApart) {
    finishLoads();
    const TempiCompactPeriodRequest request = tempiOverviewCompactRequest(*vm);
    ASSERT_GT(request.userUids.size(), 1);
    const auto key = [&](const TempiCompactPeriodRequest& of, const QString& scope, const QString& identity) {
        return tempiCompactPeriodIdentityKey(*vm, of, scope, identity);
    };
    const QString first = key(request, u"s|a"_s, u"b"_s);
    EXPECT_EQ(key(request, u"s|a"_s, u"b"_s), first);
    // The same request without its first member; everything else is copied so that only the
    // members differ.
    const TempiCompactPeriodRequest fewer(request.workspaceId, request.userUids.mid(1), request.start, request.end,
                                          request.timezone, request.platform);
    QSet<QString> seen{first};
    // The first three share the text "s|ab" with the original pair and differ only in where it is
    // cut. "s|a" with "b" and "s|" with "ab" would be one key if simply joined.
    for (const QString& other : {key(request, u"s|"_s, u"ab"_s), key(request, u"s|ab"_s, u""_s),
                                 key(request, u"s"_s, u"|ab"_s), key(fewer, u"s|a"_s, u"b"_s)})
        seen.insert(other);
    vm->selfOnly = !vm->selfOnly;
    seen.insert(key(request, u"s|a"_s, u"b"_s));
    // The original, three other cuts, the smaller team and the flipped selfOnly.
    EXPECT_EQ(seen.size(), 6);
}

} // namespace
} // namespace tempi
