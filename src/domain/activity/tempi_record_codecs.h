// The form in which activity records are kept in the local record store. Decoding throws `FormatError` for a record
// that is not as it was written.
#pragma once

#include "domain/activity/tempi_activity_row.h"
#include "domain/activity/tempi_admin_overview.h"
#include "domain/activity/tempi_attendance.h"
#include "domain/activity/tempi_daily_summary.h"
#include "domain/activity/tempi_five_minute_bucket.h"
#include "domain/activity/tempi_input_series.h"

namespace tempi {

Json encodeTempiDailySummary(const TempiDailySummary& summary);
TempiDailySummary decodeTempiDailySummary(const Json& record);

Json encodeTempiAttendanceRecord(const TempiAttendanceRecord& attendance);
TempiAttendanceRecord decodeTempiAttendanceRecord(const Json& record);

Json encodeTempiAttendanceGalleryItem(const TempiAttendanceGalleryItem& item);
TempiAttendanceGalleryItem decodeTempiAttendanceGalleryItem(const Json& record);

Json encodeTempiProductivityRow(const TempiProductivityRow& row);
TempiProductivityRow decodeTempiProductivityRow(const Json& record);

Json encodeTempiInputSeriesPoint(const TempiInputSeriesPoint& point);
TempiInputSeriesPoint decodeTempiInputSeriesPoint(const Json& record);

Json encodeTempiActivityRow(const TempiActivityRow& row);
TempiActivityRow decodeTempiActivityRow(const Json& record);

Json encodeTempiTopEntry(const TempiTopEntry& entry);
TempiTopEntry decodeTempiTopEntry(const Json& record);

Json encodeTempiAdminOverview(const TempiAdminOverview& overview);
TempiAdminOverview decodeTempiAdminOverview(const Json& record);

Json tempiBucketToRecord(const TempiFiveMinuteBucket& bucket);
TempiFiveMinuteBucket tempiBucketFromRecord(const Json& record);

} // namespace tempi
