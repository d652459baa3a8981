// The dashboard history's invalidation of one changed day, with a team's days cached in every tier, as the timed
// revalidation meets it: the whole pass, and each cache's share of it.

#include "data/buckets/tempi_five_minute_bucket_cache.h"
#include "data/history/tempi_month_history_cache.h"
#include "support/core/test_world.h"
#include "support/domain/activity_samples.h"
#include "viewmodel/tempi_dashboard_invalidation.h"
#include "viewmodel/tempi_dashboard_key.h"

#include <benchmark/benchmark.h>

namespace tempi {
namespace {

const QString kZone = u"Europe/Paris"_s;
const QDate kToday(2026, 3, 20);

struct Team {
    explicit Team(int members) {
        for (int member = 0; member < members; ++member) uids.append(u"member-%1-0f3c9a2e"_s.arg(member));
    }

    QList<QDate> daysBack(int count) const {
        QList<QDate> days;
        for (int back = count - 1; back >= 0; --back) days.append(kToday.addDays(-back));
        return days;
    }

    /// Six weeks of every member's buckets under a calendar's, a range's and a month's scopes, and the months of the
    /// history for the team, a group and one member.
    void fill() const {
        const QList<QDate> days = daysBack(42);
        for (const QString& scope : {u"calendar|me|w|"_s + uids.join(u','), u"range|me|w|live"_s, u"month|me|w|team"_s})
            for (const QString& uid : uids)
                for (const QDate day : days) TempiFiveMinuteBucketCache::writeDay({day, scope, kZone, uid}, {}, now());
        const DateRange march = DateRange::monthOf(kToday);
        for (const auto& [scope, members] :
             {std::pair{u"history|me|w|team|2026-03"_s, uids},
              std::pair{u"history|me|w|group:a|2026-03"_s, uids.mid(0, 40)},
              std::pair{u"history|me|w|member:"_s + uids[0] + u"|2026-03"_s, uids.mid(0, 1)}}) {
            QList<TempiFiveMinuteBucket> buckets;
            for (const QString& uid : members)
                for (const QDate day : march.days())
                    if (day <= kToday) buckets.append(sampleBucket(uid.toUtf8().constData(), day, 0, 60));
            TempiMonthHistoryCache::replaceRange(scope, buckets, march);
        }
        for (int week = 0; week < 6; ++week) {
            const DateRange shown{kToday.addDays(-7 * week - 6), kToday.addDays(-7 * week)};
            snapshots->store(TempiDashboardKey{.actorUid = u"me"_s, .range = shown, .workspaceId = u"w"_s}.text(), {},
                             shown);
        }
    }

    TempiHistorySubject subject() const { return {u"me"_s, u"w"_s, uids, kZone}; }

    QStringList uids;
    std::shared_ptr<TempiDashboardSnapshotCache> snapshots = std::make_shared<TempiDashboardSnapshotCache>();
};

template <typename Pass>
void measure(benchmark::State& state, Pass pass) {
    resetWorld(std::chrono::sys_days{2026y / 3 / 20} + 12h);
    const Team team(int(state.range()));
    for (auto _ : state) {
        state.PauseTiming();
        team.fill();
        // The turns that follow a load, in which the caches file the keys that it registered.
        advance(1s);
        state.ResumeTiming();
        pass(team);
    }
}

void wholeInvalidation(benchmark::State& state) {
    measure(state,
            [](const Team& team) { tempiInvalidateDashboardHistory(*team.snapshots, team.subject(), {kToday}); });
}

void bucketDays(benchmark::State& state) {
    measure(state, [](const Team& team) {
        TempiFiveMinuteBucketCache::evictDaysAcrossScopes(
            {{kToday}, kZone, team.uids, [](const QString& scope) { return scope.section(u'|', 1, 2) == u"me|w"; }});
    });
}

void monthHistory(benchmark::State& state) {
    measure(state, [](const Team&) {
        TempiMonthHistoryCache::evictDaysAcrossScopes(
            {kToday}, [](const QString& scope) { return scope.section(u'|', 1, 2) == u"me|w"; });
    });
}

/// What the month eviction leaves for later: the documents of the months that lost a day, written back in turns of
/// their own.
/// With an argument of 1, only the team's month, the longest of those turns.
void monthRewrite(benchmark::State& state) {
    resetWorld(std::chrono::sys_days{2026y / 3 / 20} + 12h);
    const Team team(250);
    const bool teamOnly = state.range() == 1;
    for (auto _ : state) {
        state.PauseTiming();
        team.fill();
        TempiMonthHistoryCache::evictDaysAcrossScopes(
            {kToday}, [&](const QString& scope) { return !teamOnly || scope.contains(u"|team|"); });
        state.ResumeTiming();
        advance(1s);
    }
}

void snapshots(benchmark::State& state) {
    measure(state, [](const Team& team) { team.snapshots->removeContainingDays({kToday}); });
}

BENCHMARK(wholeInvalidation)->Arg(250)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(bucketDays)->Arg(250)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(monthHistory)->Arg(250)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(monthRewrite)->Arg(3)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(snapshots)->Arg(250)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tempi
