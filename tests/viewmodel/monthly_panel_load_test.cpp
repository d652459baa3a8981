/*
 * Checks the monthly panel from its cache keys to a full load against the sandbox. The first tests
 * call the key and filter functions with fixed dates; the fixture then runs tempiLoadMonthlyPanel
 * with a real cache and controller, and records what reaches its callbacks. A load may be served
 * from the cache, ignored because it is no longer current, shown without being kept, or refused.
 */
#include "sandbox/procedures/month_display.h"
#include "support/data/test_api.h"
#include "viewmodel/tempi_monthly_panel_load.h"

namespace tempi {
namespace {

using namespace std::chrono;

// Calls to this procedure are counted, and an unchanged count proves that a month came from the
// cache.
constexpr auto kMonth = "rpc_performance_month_display_cached_v1";

// Without a team the optional stays empty, which the key writes as "*"; a given set is written out
// member by member.
TempiMonthlyPanelScope scopeOf(QDate month, std::optional<QSet<QString>> team = {}) {
    return {.baseKey = {.actorUid = u"me"_s, .workspaceId = u"w"_s, .timezone = u"Africa/Douala"_s},
            .month = month,
            .timezone = u"Africa/Douala"_s,
            .resultWorkspaceId = u"w"_s,
            .teamUserUids = std::move(team)};
}

TEST(MonthlyPanelKeys, ARunningMonthChangesItsKeyAtMidnightInItsZone) {
    const QDate march(2026, 3, 18);
    // 23:30 in Douala is 22:30 in UTC.
    const Instant lateEvening = sys_days{2026y / 3 / 18} + 22h + 30min;
    // One hour after 23:30 it is 00:30 on the 19th in Douala, though still the 18th in UTC, so the
    // revision has to be worked out in the panel's zone. Months before or after the running one
    // get a fixed word instead of a date.
    EXPECT_EQ(tempiPerformanceCalendarRevision(lateEvening, march, u"Africa/Douala"_s), u"2026-03-18");
    EXPECT_EQ(tempiPerformanceCalendarRevision(lateEvening + 1h, march, u"Africa/Douala"_s), u"2026-03-19");
    EXPECT_EQ(tempiPerformanceCalendarRevision(lateEvening, QDate(2026, 2, 3), u"Africa/Douala"_s), u"closed");
    EXPECT_EQ(tempiPerformanceCalendarRevision(lateEvening, QDate(2026, 4, 3), u"Africa/Douala"_s), u"future");

    EXPECT_NE(tempiMonthlyPanelCacheKey(scopeOf(march), lateEvening),
              tempiMonthlyPanelCacheKey(scopeOf(march), lateEvening + 1h));
    // A closed month keeps its key.
    EXPECT_EQ(tempiMonthlyPanelCacheKey(scopeOf(QDate(2026, 2, 1)), lateEvening),
              tempiMonthlyPanelCacheKey(scopeOf(QDate(2026, 2, 28)), lateEvening + 48h));
}

TEST(MonthlyPanelKeys, TheKeyNamesTheMonthAndItsMembersWhateverTheirOrder) {
    const auto key = tempiMonthlyPanelScopeKey(scopeOf(QDate(2025, 3, 9)));
    // The 9th is brought back to the first of the month, so each day of March 2025 yields the same
    // filter.
    EXPECT_EQ(key.filters.value(u"month"_s), u"2025-03-01T00:00:00.000");
    EXPECT_EQ(key.filters.value(u"effective_members"_s), u"*");
    // A QSet has no defined iteration order, so the members must be sorted before they are joined
    // or equal teams could get different keys.
    EXPECT_EQ(tempiMonthlyPanelScopeKey(scopeOf(QDate(2025, 3, 9), QSet<QString>{u"b"_s, u"a"_s}))
                  .filters.value(u"effective_members"_s),
              u"a,b");
}

TEST(MonthlyPanelKeys, OneMemberIsFoundThroughTheirAgentProfile) {
    // Rows carry an agent profile and no user, so the selected user is found through the map. "A1"
    // has to match the map's "a1", and " U1 " its "u1", hence the differing case and the spaces.
    const TempiDateRangeResult<TempiPerformanceRow> rows{
        .workspaceId = u"w"_s, .canEdit = true, .rows = {{.agentProfileId = u"A1"_s}, {.agentProfileId = u"a2"_s}}};
    const QHash<QString, QString> uids{{u"a1"_s, u"u1"_s}, {u"a2"_s, u"u2"_s}};
    EXPECT_EQ(tempiFilterPerformanceForSelectedUser(rows, {}, uids).rows, rows);
    const auto one = tempiFilterPerformanceForSelectedUser(rows, u" U1 "_s, uids).rows;
    ASSERT_EQ(one->rows.size(), 1);
    EXPECT_EQ(one->rows.first().agentProfileId, u"A1");
    EXPECT_TRUE(one->canEdit);
    // An unknown member gives a result with no rows, whereas rows that were not loaded stay
    // absent. The two must remain distinguishable.
    EXPECT_TRUE(tempiFilterPerformanceForSelectedUser(rows, u"nobody"_s, uids).rows->rows.isEmpty());
    EXPECT_EQ(tempiFilterPerformanceForSelectedUser(std::nullopt, u"u1"_s, uids).rows, std::nullopt);
}

struct MonthlyPanelLoad : testing::Test, TestApi {
    MonthlyPanelLoad() { sandbox().state<sandbox::MonthDisplayState>().demo = false; }

    // Scope and key are read from the fixture when this is called, so a test changes them
    // beforehand. The callbacks write to the fixture, which must therefore outlive the load.
    Future<> run(std::function<bool()> isCurrent) {
        return tempiLoadMonthlyPanel({.api = api,
                                      .cache = cache,
                                      .controller = controller,
                                      .scope = scope,
                                      .key = key,
                                      .isCurrent = std::move(isCurrent),
                                      .setBundle =
                                          [this](auto bundle) {
                                              // The bundle may be empty: that is how a refusal
                                              // clears what was shown. It still counts as a set.
                                              shown = std::move(bundle);
                                              ++sets;
                                          },
                                      .onChanged = [this] { ++changes; }});
    }

    TempiMonthlyPanelScope scope{.baseKey = {.actorUid = u"me"_s, .workspaceId = workspaceId()},
                                 .month = kYesterday,
                                 .timezone = kCompanyZone,
                                 .resultWorkspaceId = workspaceId(),
                                 .seesEveryonesPay = true};
    // Declaration order matters from here on: the key is computed from scope, and the controller's
    // initializer uses both cache and key, so those three must come first.
    TempiScopedCacheKey key = tempiMonthlyPanelCacheKey(scope, now());
    std::shared_ptr<TempiPageDataCache> cache = std::make_shared<TempiPageDataCache>();
    std::shared_ptr<TempiMonthlyPanelController> controller = [this] {
        auto made = std::make_shared<TempiMonthlyPanelController>(120s);
        made->bind(cache, key);
        return made;
    }();
    std::optional<TempiMonthlyPerformanceBundle> shown;
    int sets = 0;
    int changes = 0;
};

TEST_F(MonthlyPanelLoad, AMonthIsShownAndKeptThenServedFromTheCache) {
    wait(run([] { return true; }));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rows.rows.size(), 25);
    EXPECT_TRUE(cache->read<TempiMonthlyPerformanceBundle>(key)->value);
    const int reads = count(kMonth);
    // The second load uses the same key and cache, so the month's procedure must not be called
    // again.
    wait(run([] { return true; }));
    EXPECT_EQ(count(kMonth), reads);
}

TEST_F(MonthlyPanelLoad, ALoadThatIsNoLongerCurrentChangesNothing) {
    // Neither callback may run, so a superseded load can neither replace the bundle nor trigger a
    // redraw.
    wait(run([] { return false; }));
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(MonthlyPanelLoad, APartialMonthStaysOnShowButIsNotKeptAndARefusalClearsIt) {
    // One agent's month cannot be computed. The remaining rows are still shown, with that agent's
    // row last and marked unavailable, but caching the bundle would keep serving the gap.
    sandbox().state<sandbox::MonthDisplayState>().uncomputable = {member(0).agentProfileId};
    wait(run([] { return true; }));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rows.rows.last().cacheState, u"unavailable");
    EXPECT_TRUE(controller->error()->is<TempiMonthlyUnavailableException>());
    EXPECT_FALSE(cache->read<TempiMonthlyPerformanceBundle>(key));

    // Now the policy read itself is refused. Unlike the partial month, this must remove the bundle
    // that the first load left on show.
    faults().fail("rpc_get_performance_month_policy_r32e", "42501");
    key = tempiMonthlyPanelCacheKey(scope, now());
    wait(run([] { return true; }));
    EXPECT_FALSE(shown);
}

} // namespace
} // namespace tempi
