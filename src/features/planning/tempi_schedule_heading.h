// The heading of a week's table, with its presence counts and its days, and the counting rows under the table: each
// painted once into a picture that every later paint, at each step of a scroll, only copies.
#pragma once

#include "features/planning/tempi_schedule_grid.h"

namespace tempi {

// The day, night, total and rest counts of the week's rows.
View tempiScheduleTotalRows(const TempiScheduleWeekLook& look, const QList<TempiScheduleWeekRow>& rows,
                            const TempiThemeColors& colors, int width);

std::function<void(QPainter&, const Canvas&)> tempiScheduleHeadingPainting(TempiScheduleWeekLook look,
                                                                           TempiThemeColors colors);

// What the heading's presence counts say, and where they stand.
QList<HitRegion> tempiSchedulePresenceRegions(const TempiScheduleWeekLook& look);

// The heading itself: the presence counts and the seven days with their dates.
void tempiPaintScheduleHeading(QPainter& painter, const TempiScheduleWeekLook& look, const TempiThemeColors& colors,
                               QPointF origin);

} // namespace tempi
