// The dashboard's figures for one scope, as they stood at one moment, and the form in which they are stored.
#pragma once

#include "core/json.h"
#include "domain/activity/tempi_activity_row.h"
#include "domain/activity/tempi_admin_overview.h"
#include "domain/activity/tempi_attendance.h"
#include "domain/activity/tempi_daily_summary.h"
#include "domain/activity/tempi_icon_catalog.h"
#include "domain/activity/tempi_input_series.h"

namespace tempi {

struct TempiDashboardSnapshot {
    /// Whether the top lists and the activity rows had arrived.
    bool hasActivitySnapshot = false;
    /// When the figures were asked for.
    std::optional<Instant> capturedAt;
    QList<TempiDailySummary> summaries;
    QList<TempiAttendanceRecord> attendanceRecords;
    QList<TempiAttendanceGalleryItem> attendanceGallery;
    QList<TempiProductivityRow> productivityRows;
    QList<TempiInputSeriesPoint> inputSeries;
    QList<TempiActivityRow> activityRows;
    QList<TempiTopEntry> topApps;
    QList<TempiTopEntry> topDomains;
    QList<TempiTopEntry> topUrls;
    /// Never stored: its signed addresses expire.
    TempiIconCatalog iconCatalog;
    QStringList scopedUserUids;
    TempiAdminOverview overview;

    /// True when it was taken after the period had ended, with every day calculated.
    bool isHistoricalComplete(QDate rangeEnd, const QString& timezone) const;
    bool operator==(const TempiDashboardSnapshot&) const = default;
};

Json encodeTempiDashboard(const TempiDashboardSnapshot& snapshot);
/// Throws `FormatError` when any part of the record is not as it was written.
TempiDashboardSnapshot decodeTempiDashboard(const Json& record);

} // namespace tempi
