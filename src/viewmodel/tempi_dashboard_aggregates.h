// The figures that the dashboard derives from the rows of a period.
#pragma once

#include "core/date_time.h"
#include "domain/activity/tempi_admin_overview.h"
#include "domain/activity/tempi_attendance.h"
#include "domain/activity/tempi_daily_summary.h"
#include "domain/activity/tempi_member_performance_row.h"
#include "domain/activity/tempi_online_user.h"

#include <QList>

namespace tempi {

struct TempiTeamSummary {
    int onlineCount = 0;
    qint64 trackedSeconds = 0;
    qint64 productiveSeconds = 0;
    /// In member-days.
    int lateCount = 0;
    qint64 mouseClicks = 0;
    qint64 mouseMoves = 0;
    qint64 keyboardEvents = 0;
    qint64 activeSeconds = 0;
    qint64 screenshotCount = 0;

    double productivityPct() const;
    bool operator==(const TempiTeamSummary&) const = default;
};

bool tempiAnyCalculationPending(const QList<TempiDailySummary>& summaries);

/// The most productive first.
QList<TempiMemberPerformanceRow> tempiMemberPerformanceRows(const QList<TempiDailySummary>& summaries);
/// The most productive first. Empty while any day is still being calculated.
QList<TempiProductivityRow> vmProductivityRowsFromSummaries(const QList<TempiDailySummary>& summaries);

QString vmAttendanceKey(const QString& userUid, QDate day);
/// One record per tracked day, and one per check-in of a day that was not tracked. The newest first.
QList<TempiAttendanceRecord> vmMergeAttendanceRecords(const QList<TempiAttendanceRangeRow>& rangeRows,
                                                      const QList<TempiAttendanceCheckin>& checkins);

struct TempiPeriodRows {
    DateRange range;
    QList<TempiDailySummary> summaries;
    QList<TempiAttendanceRecord> attendanceRecords;
    QStringList scopedUserUids;
    QList<TempiOnlineUser> onlineUsers;
};

TempiAdminOverview vmBuildOverviewFromLocalData(const TempiPeriodRows& rows);
/// The local figures hold; the backend's row only says how many members there are when none has any.
TempiAdminOverview vmCanonicalOverview(TempiAdminOverview local, const std::optional<TempiAdminOverview>& remote,
                                       const QList<TempiOnlineUser>& onlineUsers);
TempiTeamSummary tempiTeamSummary(const TempiPeriodRows& rows);

} // namespace tempi
