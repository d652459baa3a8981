// What the day card and the period bar have in common: the frame of a bar, the hours under it and the card around.
#pragma once

#include "domain/timeline/tempi_timeline_intervals.h"
#include "ui/kit/theme.h"
#include "ui/view/painted.h"

namespace tempi {

/// The size of the buttons inside a bar's card, which must not make its rows taller.
inline constexpr int kTempiTimelineIconButton = 28;

QColor tempiIntervalKindColor(TempiSelectableIntervalKind kind);

/// The part of a bar between two shares of its width, with its edges between device pixels.
QRectF tempiBarSpan(const Canvas& canvas, double from, double to);

/// The same for one of the day's 288 cells, less a hairline where cells are wide enough to be told apart.
QRectF tempiBarCell(const Canvas& canvas, int index);
QRectF tempiBarCellRegion(QSizeF size, int index);

/// The lowest `height` of `cell`.
QRectF tempiCellFoot(const Canvas& canvas, const QRectF& cell, double height);

/// Paints a bar's ground, then `content` clipped to its rounded frame, then the frame.
void tempiPaintBar(QPainter& painter, const Canvas& canvas, const TempiThemeColors& colors, const Callback<>& content);

/// Marks what the pointer or the keyboard is on.
void tempiPaintHighlight(QPainter& painter, const QRectF& area, const TempiThemeColors& colors);

struct TempiTimelineScale {
    View build(Context context) const;
};

/// The buckets of a bar could not be read. With `onRetry` it offers another try.
struct TempiCanonicalLoadError {
    QString name;
    Callback<> onRetry;

    View build(Context) const;
};

struct TempiTimelineCard {
    QString title;
    bool loading = false;
    /// Beside the title.
    View action;
    /// Above the bars.
    View alert;
    bool showsPresence = false;
    View bars;
    /// Under the legend.
    Views notes;

    View build(Context) const;
};

} // namespace tempi
