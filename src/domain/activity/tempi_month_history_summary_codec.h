// The daily summaries of the month history: their stored form, and how they are derived and put together.
#pragma once

#include "domain/activity/tempi_daily_summary.h"
#include "domain/activity/tempi_five_minute_bucket.h"

namespace tempi {

namespace TempiMonthHistorySummaryCodec {

using tempi::dateKey;

/// `TempiDailySummary::fromMap` reads it back.
JsonObject toMap(const TempiDailySummary& summary);

/// One summary for each member day, in the order in which they first appear.
QList<TempiDailySummary> fromBuckets(const QList<TempiFiveMinuteBucket>& buckets);

/// The summary's figures with the arrival, departure and shift that the backend observed.
TempiDailySummary withPlanningObservation(const TempiDailySummary& summary, const TempiDailySummary& observation);

} // namespace TempiMonthHistorySummaryCodec

/// One summary for each member day, the last one given, by day and then by member.
QList<TempiDailySummary> tempiOrderedHistorySummaries(const QList<TempiDailySummary>& summaries);

struct TempiHistorySummarySources {
    /// The backend's own summaries, which know the shifts.
    QList<TempiDailySummary> observations;
    /// Those just derived from buckets.
    QList<TempiDailySummary> fresh;
    /// Those of the cached month.
    QList<TempiDailySummary> stable;
};

/// Fresh figures over stable ones, with the observed shifts. An observation stands in for a member day that has
/// neither, unless a team summary already counts that day.
QList<TempiDailySummary> tempiMergeStableHistorySummaries(const TempiHistorySummarySources& sources);

} // namespace tempi
