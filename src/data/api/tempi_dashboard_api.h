// The reads behind the dashboard's main figures: daily summaries, attendance and input counts.
#pragma once

#include "data/api/tempi_dashboard_rollups_api.h"
#include "data/projection/tempi_current_request.h"
#include "domain/activity/tempi_attendance.h"
#include "domain/activity/tempi_daily_summary.h"
#include "domain/activity/tempi_input_series.h"

namespace tempi {

/// An ArgumentError for a period that ends before it starts, a StateError for a row without a day.
JsonArray tempiDailyRowsInSelectedPeriod(const JsonArray& rows, DateRange period);

namespace TempiDashboardApi {

struct SummariesQuery {
    DateTime start;
    DateTime end;
    QString timezone;
    TempiUserFilter userUids;
    OptionalText workspaceId;
    OptionalText userUid;
    OptionalText groupId;
    OptionalText expectedProductivityPolicyFingerprint;
    TempiCurrentTest isCurrent;
};

/// By day, then by member. Either all carry the canonical figures, or all are marked as still being calculated.
/// Failures reach the caller; once `isCurrent` answers false, or another user has signed in, as
/// TempiProductivityRequestSuperseded.
Future<QList<TempiDailySummary>> fetchDailySummaries(std::shared_ptr<TempiApi> api, SummariesQuery query);

struct AttendanceQuery {
    DateTime start;
    DateTime end;
    OptionalText groupId;
    OptionalText userUid;
    OptionalText workspaceId;
};

/// Empty after a failure.
Future<QList<TempiAttendanceRangeRow>> fetchAttendanceRange(std::shared_ptr<TempiApi> api, AttendanceQuery query);

struct InputQuery {
    DateTime start;
    DateTime end;
    TempiAnalyticsGrain grain = TempiAnalyticsGrain::hour;
    OptionalText groupId;
    OptionalText userUid;
    OptionalText workspaceId;
};

/// Empty after a failure.
Future<QList<TempiInputSeriesPoint>> fetchInputSeries(std::shared_ptr<TempiApi> api, InputQuery query);

} // namespace TempiDashboardApi

namespace TempiDashboardRepository {
using namespace TempiDashboardApi;
}

} // namespace tempi
