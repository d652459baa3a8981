// Arrivals and departures as tracked, check-ins as declared with a photo, and the two put together.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

/// A member's day as the tracking saw it.
struct TempiAttendanceRangeRow {
    QDate day;
    QString userUid;
    int checkinCount = 0;
    std::optional<DateTime> checkinAt;
    std::optional<DateTime> arrivalTime;
    std::optional<DateTime> leftTime;
    std::optional<DateTime> scheduledStart;
    std::optional<int> lateMinutes;
    bool absent = false;
    OptionalText shiftName;
    OptionalText callSlotLabel;
    OptionalText sanctionKind;
    std::optional<double> sanctionPoints;
    std::optional<double> sanctionAmountFcfa;
    OptionalText sanctionNote;
    OptionalText photoStoragePath;
    OptionalText photoThumbPath;

    static TempiAttendanceRangeRow fromMap(const Json& row);
    bool operator==(const TempiAttendanceRangeRow&) const = default;
};

struct TempiAttendanceCheckin {
    QString userUid;
    QDate workdayDate;
    std::optional<DateTime> checkinAt;
    OptionalText deviceId;
    std::optional<DateTime> scheduledStart;
    std::optional<int> lateMinutes;
    OptionalText shiftName;
    OptionalText callSlotLabel;
    OptionalText photoStoragePath;
    OptionalText photoThumbPath;
    int retakeCount = 0;
    OptionalText source;
    OptionalText sanctionKind;
    std::optional<double> sanctionPoints;
    std::optional<double> sanctionAmountFcfa;
    OptionalText sanctionNote;

    static TempiAttendanceCheckin fromMap(const Json& row);
    bool operator==(const TempiAttendanceCheckin&) const = default;
};

struct TempiAttendanceRecord {
    QDate day;
    QString userUid;
    int checkinCount = 0;
    std::optional<DateTime> checkinAt;
    std::optional<DateTime> arrivalTime;
    std::optional<DateTime> leftTime;
    std::optional<DateTime> scheduledStart;
    std::optional<int> lateMinutes;
    bool absent = false;
    OptionalText shiftName;
    OptionalText callSlotLabel;
    OptionalText sanctionKind;
    std::optional<double> sanctionPoints;
    std::optional<double> sanctionAmountFcfa;
    OptionalText sanctionNote;
    OptionalText photoStoragePath;
    OptionalText photoThumbPath;
    OptionalText deviceId;
    int retakeCount = 0;
    OptionalText source;

    /// The row is trusted on the shift and its sanction, the check-in on its own time and photo.
    static TempiAttendanceRecord merge(const TempiAttendanceRangeRow& row,
                                       const std::optional<TempiAttendanceCheckin>& checkin);
    bool operator==(const TempiAttendanceRecord&) const = default;
};

/// The photo taken at a check-in.
struct TempiAttendanceGalleryItem {
    QString userUid;
    std::optional<DateTime> checkinAt;
    std::optional<DateTime> createdAt;
    OptionalText photoStoragePath;
    OptionalText photoThumbPath;

    static TempiAttendanceGalleryItem fromMap(const Json& row);
    bool operator==(const TempiAttendanceGalleryItem&) const = default;
};

} // namespace tempi
