/*
 * Adds up a period's totals from its daily summaries and five-minute buckets, and keeps finished
 * snapshots in one cache for the whole process. The build merges both sources day by day, then
 * lays the sums over the given team summary, whose other counts pass through. Reads ask under the
 * present bucket generation, while writes file under the generation of the days that were used.
 */
#include "viewmodel/history/tempi_history_summary_snapshot.h"

#include "core/process_wide.h"
#include "data/buckets/tempi_five_minute_bucket_cache.h"
#include "domain/activity/tempi_daily_history_bucket.h"
#include "viewmodel/buckets/tempi_scoped_warm_snapshot_cache.h"

namespace tempi {
namespace {

using Snapshots = TempiScopedWarmSnapshotCache<TempiHistorySummarySnapshot>;

} // namespace

TempiHistorySummarySnapshot tempiBuildHistorySummarySnapshot(const TempiHistorySnapshotSources& sources) {
    QList<TempiDailySummary> summaries = sources.dailySummaries;
    summaries.removeIf([&](const TempiDailySummary& summary) { return !sources.range.contains(summary.day); });

    TempiDayTotals totals;
    for (const TempiDailyHistoryBucket& day : tempiBuildDailyHistoryBuckets(
             {.summaries = summaries, .timezone = sources.timezone, .fiveMinuteBuckets = sources.fiveMinuteBuckets})) {
        // The buckets come in unfiltered, so a day outside the range can still be built from them
        // and must be skipped here.
        if (sources.range.contains(day.day())) totals += day.effective();
    }

    TempiTeamSummary team = sources.teamSummary;
    team.trackedSeconds = totals.trackedSeconds;
    team.productiveSeconds = totals.productiveSeconds;
    team.activeSeconds = totals.activeSeconds;
    team.mouseClicks = totals.mouseClicks;
    team.mouseMoves = totals.mouseMoves;
    team.keyboardEvents = totals.keyboardEvents;
    return {team, summaries, totals.arrival, totals.departure};
}

std::optional<TempiHistorySummarySnapshot> TempiSummarySnapshotCache::read(const QString& key) {
    return processWide<Snapshots>().read(key, TempiFiveMinuteBucketCache::generation());
}

void TempiSummarySnapshotCache::write(const QString& key, TempiHistorySummarySnapshot snapshot,
                                      const TempiBucketSnapshotDependencies& dependencies) {
    // The dependencies' own generation is used, not the present one, so that a snapshot built from
    // older days does not pass for a new one.
    processWide<Snapshots>().write(key, dependencies.generation(), std::move(snapshot),
                                   [dependencies] { return dependencies.isCurrent(); });
}

} // namespace tempi
