// The "Présence" section: a card for each member's day, with its times, its check-in photo and its sanction.
#pragma once

#include "domain/activity/tempi_attendance.h"
#include "features/activity/tempi_checkin_photo.h"

namespace tempi {

struct TempiAttendanceList {
    QList<TempiAttendanceRecord> records;
    /// The dashboard's zone, whose clock the times are read on, as the overview reads the same arrivals.
    OptionalText timezone;
    bool loading = false;
    OptionalText errorText;
    PhotoPreview::UrlSigner signedUrl;
    /// Whose a record is, for a list that holds the days of more than one member.
    std::function<QString(const QString& userUid)> memberLabel;

    View build(Context context) const;
};

} // namespace tempi
