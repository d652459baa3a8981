// What the day card and the period bar have in common: the frame of a bar, the hours under it and the card around.
#pragma once

#include "domain/timeline/tempi_timeline_intervals.h"
#include "ui/kit/theme.h"
#include "ui/view/painted.h"

#include <QImage>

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

/// Whether `area` lies between the rounded ends of a bar as high as its canvas, at a whole pixel ratio. Painted there
/// it needs no clip: the frame's line, which is opaque and drawn over it, covers its first and last rows, which the
/// clip would have cut.
bool tempiLiesBetweenBarEnds(const Canvas& canvas, const QRectF& area);

/// A bar whose face (its ground, its hours and what `face` paints of its content) is painted once into a picture, and
/// drawn from it for as long as what it shows, its size, pixel ratio and colours stay the same: a day of 288 cells is
/// a few hundred fills, which every repaint of the card around it would paint again. `over`, when given, is painted on
/// it within the frame's line at every paint. It holds one picture, and what it shows, so that nothing else can stand
/// for that.
class TempiBarPicture {
public:
    /// Told whether it paints under the rounded frame's clip, or without one what lies between the ends alone
    /// (`tempiLiesBetweenBarEnds`): a fill under a rounded clip costs several times one without.
    using Face = std::function<void(QPainter& painter, const Canvas& canvas, bool clipped)>;

    void paint(QPainter& painter, const Canvas& canvas, const TempiThemeColors& colors,
               const std::shared_ptr<const void>& shown, const Face& face, const Callback<>& over);

private:
    struct Key {
        std::shared_ptr<const void> shown;
        QSize pixels;
        double scale = 1;
        QRgb ground = 0;
        QRgb border = 0;
        bool operator==(const Key&) const = default;
    };

    std::optional<Key> key_;
    QImage picture_;
};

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
