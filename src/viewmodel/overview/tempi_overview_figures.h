// The overview's small rules: which buckets and rows are the period's, and when zeros are not yet to be believed.
#pragma once

#include "domain/activity/tempi_activity_row.h"
#include "domain/activity/tempi_agent_platform.h"
#include "domain/activity/tempi_compact_period.h"
#include "domain/activity/tempi_five_minute_bucket.h"
#include "viewmodel/history/tempi_history_summary_snapshot.h"

namespace tempi {

QList<TempiFiveMinuteBucket> tempiPlatformBucketsInRange(const QList<TempiFiveMinuteBucket>& buckets, DateRange range);

/// A row without a platform belongs to no single one.
QList<TempiActivityRow> platformActivityRows(QList<TempiActivityRow> rows, TempiAgentPlatformFilter platform);

/// A device is alive today, yet nothing of its time has arrived.
bool tempiShouldShowPendingPlatformMetrics(const QList<TempiFiveMinuteBucket>& buckets, bool freshHeartbeat,
                                           bool includesToday, bool graceExpired);

/// `teamSummary` gives the counts that the totals do not hold: who is online, late days and screenshots.
TempiHistorySummarySnapshot tempiCompactHistorySummary(const TempiCompactTotals& totals, TempiTeamSummary teamSummary,
                                                       const QString& timezone);

} // namespace tempi
