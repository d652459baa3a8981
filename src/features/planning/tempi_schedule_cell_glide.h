// A day's frame: how it is filled and edged, how it glides from one look to another when that changes, and its
// painting, kept once for each look and size.
#pragma once

#include <QColor>
#include <QList>
#include <QRectF>

#include "core/instant.h"
#include "core/literals.h"

class QPainter;

namespace tempi {

// How a day's frame is filled and edged; a rest day has neither fill nor edge unless it is selected.
struct TempiScheduleCellDecoration {
    QColor fill;
    QColor border;
    double borderWidth = 0;

    bool operator==(const TempiScheduleCellDecoration&) const = default;
};

// A day's frame at one moment: where it stands, and how it is filled and edged.
struct TempiScheduleCellLook {
    QRectF area;
    TempiScheduleCellDecoration decoration;

    bool operator==(const TempiScheduleCellLook&) const = default;
};

// A day's frame glides to its new size and decoration in this time; its content changes at once.
inline constexpr Duration kTempiScheduleCellGlide = 160ms;

// `progress` from 0 to 1. A fill or an edge that one side lacks fades in or out in the other side's colour.
TempiScheduleCellLook tempiScheduleCellLookBetween(const TempiScheduleCellLook& from, const TempiScheduleCellLook& to,
                                                   double progress);

// A day of a row on its way from the look it had, since `startedAt` on the program's clock.
struct TempiScheduleCellGlide {
    int index = 0;
    TempiScheduleCellLook from;
    Duration startedAt{};

    bool operator==(const TempiScheduleCellGlide&) const = default;
};

// How far a glide has gone at `now`, eased out: 0 at its start, 1 once it has ended.
double tempiScheduleGlideProgress(const TempiScheduleCellGlide& glide, Duration now);

// Where the frame of a glide towards `to` stands at `now`, in a twentieth of its way: the days of a fill, which take
// the same way at the same time, share each step.
TempiScheduleCellLook tempiScheduleGlidingLook(const TempiScheduleCellGlide& glide, const TempiScheduleCellLook& to,
                                               Duration now);

// All that a glide towards `to` paints on its way: both frames, and the pixel that their smoothed edges reach.
QRectF tempiScheduleGlideBounds(const TempiScheduleCellGlide& glide, const TempiScheduleCellLook& to);

// The glides of a row whose days went from the looks `shown` to `looks` at `now`: each day whose look differs
// starts from where it stood, a glide still under way towards the same look goes on, and the others end.
QList<TempiScheduleCellGlide> tempiScheduleRowGlides(const QList<TempiScheduleCellLook>& shown,
                                                     const QList<TempiScheduleCellGlide>& running,
                                                     const QList<TempiScheduleCellLook>& looks, Duration now);

// A day's frame, painted once for each look and size and then only copied; nothing where it has neither fill nor edge.
void tempiPaintScheduleCellFrame(QPainter& painter, const TempiScheduleCellLook& look);

} // namespace tempi
