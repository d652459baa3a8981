// The six exports, each copied to the clipboard by its button, and a preview of the reference one.
#pragma once

#include "domain/exports/tempi_export_csv.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiExportPanel {
    QList<TempiDailySummary> dailySummaries;
    QList<TempiAttendanceRecord> attendanceRecords;
    QList<TempiMemberPerformanceRow> memberPerformanceRows;
    QList<TempiInputSeriesPoint> inputSeries;
    QList<TempiActivityRow> activityRows;
    QList<TempiDeskTimeExportRow> deskTimeExportRows;
    /// The reference rows could not be read; `onRetry` reads them again.
    bool deskTimeExportFailed = false;
    Callback<> onRetry;
    QString scopeLabel;
    std::optional<QList<TempiExpectedWorkDay>> expectedWorkDays;
    DateRange period;
    /// Of the times of day.
    QString timezone;

    View build(Context context) const;
};

} // namespace tempi
