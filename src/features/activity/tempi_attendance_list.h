// The "Présence" section: a card for each member's day, with its times, its check-in photo and its sanction.
#pragma once

#include "domain/activity/tempi_attendance.h"
#include "features/activity/tempi_checkin_photo.h"

namespace tempi {

struct TempiAttendanceList {
    QList<TempiAttendanceRecord> records;
    bool loading = false;
    OptionalText errorText;
    PhotoPreview::UrlSigner signedUrl;

    View build(Context context) const;
};

} // namespace tempi
