// A day's intervals side by side, to point at, click and drag across.
#pragma once

#include "features/timeline/tempi_five_minute_timeline_bar.h"
#include "features/timeline/tempi_timeline_correction.h"

namespace tempi {

struct TempiSelectableTimelineTrack {
    QString name;
    TempiSelectableDay day;
    int height = 14;
    /// With one, the intervals are only there for the pointer.
    std::shared_ptr<const TempiFiveMinuteTimelineBar> background;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
