// A period's totals added up from its buckets, for when the backend has certified none.
#pragma once

#include "data/buckets/tempi_bucket_snapshot_dependencies.h"
#include "domain/activity/tempi_five_minute_bucket.h"
#include "viewmodel/tempi_dashboard_aggregates.h"

namespace tempi {

struct TempiHistorySummarySnapshot {
    TempiTeamSummary teamSummary;
    QList<TempiDailySummary> dailySummaries;
    std::optional<WallClock> firstArrival;
    std::optional<WallClock> lastDeparture;

    bool operator==(const TempiHistorySummarySnapshot&) const = default;
};

struct TempiHistorySnapshotSources {
    QList<TempiFiveMinuteBucket> fiveMinuteBuckets;
    /// Gives the counts that buckets do not hold: who is online, late days and screenshots.
    TempiTeamSummary teamSummary;
    DateRange range;
    QString timezone;
    QList<TempiDailySummary> dailySummaries;
};

/// Days outside the range do not count.
TempiHistorySummarySnapshot tempiBuildHistorySummarySnapshot(const TempiHistorySnapshotSources& sources);

/// The latest snapshots, each for as long as the cached days that it came from are unchanged.
namespace TempiSummarySnapshotCache {

std::optional<TempiHistorySummarySnapshot> read(const QString& key);
void write(const QString& key, TempiHistorySummarySnapshot snapshot,
           const TempiBucketSnapshotDependencies& dependencies);

} // namespace TempiSummarySnapshotCache

} // namespace tempi
