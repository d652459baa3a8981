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

    View build(Context context) const;
};

} // namespace tempi
