// The dashboard's six CSV exports. Each follows identity masking as it stands when it is written, and gives its times
// of day in the dashboard's zone, as the screens do.
#pragma once

#include "domain/activity/tempi_activity_row.h"
#include "domain/activity/tempi_attendance.h"
#include "domain/activity/tempi_daily_summary.h"
#include "domain/activity/tempi_expected_work.h"
#include "domain/activity/tempi_export_row.h"
#include "domain/activity/tempi_input_series.h"
#include "domain/activity/tempi_member_performance_row.h"

namespace tempi {

/// In these two, effectiveness is left empty where the expected work is not wholly known.
QString tempiDailyCsv(const QList<TempiDailySummary>& summaries,
                      const std::optional<QList<TempiExpectedWorkDay>>& expectedWorkDays);
QString tempiProductivityCsv(const QList<TempiMemberPerformanceRow>& rows,
                             const std::optional<QList<TempiExpectedWorkDay>>& expectedWorkDays, DateRange period);

QString tempiActivityCsv(const QList<TempiActivityRow>& rows, const OptionalText& zone);
QString tempiInputSeriesCsv(const QList<TempiInputSeriesPoint>& series, const OptionalText& zone);
QString tempiAttendanceCsv(const QList<TempiAttendanceRecord>& records, const OptionalText& zone);
/// The reference export.
QString tempiDeskTimeCsv(const QList<TempiDeskTimeExportRow>& rows);

} // namespace tempi
