// The filled, bordered, rounded rectangle that surfaces and grounds stand on.
#pragma once

#include <QBrush>
#include <QRectF>
#include <QRgb>

class QPainter;

namespace tempi {

struct FrameLook {
    QBrush fill;
    /// None when invalid.
    QColor border;
    double borderWidth = 1;
    double radius = 0;
};

/// Paints `look` over `area`, `scale` device pixels to the logical one. The border is a whole number of device pixels
/// wide, so that it stays crisp at any scale.
///
/// Rasterising a rounded outline costs Qt's raster engine many times what copying its pixels does, and a section's
/// first frame shows a hundred of them, most of a size not seen before. So a frame is drawn once for each look at the
/// least size that holds its corners, and each frame is put together from that one: its corners copied, its edges
/// filled line by line in the colours of that one's, its inside filled, where a stretched copy of an edge costs some
/// 20,000 instructions, as Qt scales it pixel by pixel. A frame filled with a gradient laid over it is drawn whole once
/// for each size and copied. It equals drawing the outline itself but for a level of rounding in the softened pixels,
/// two where the colours are translucent: the copied ones are composed once more.
void paintFrame(QPainter& painter, const QRectF& area, double scale, const FrameLook& look);

/// The same frame rasterised as one outline, as `paintFrame` does where it cannot put it together: a fill that is
/// neither one colour nor a gradient laid over the frame, or an area that is not on whole device pixels.
void drawFrameOutline(QPainter& painter, const QRectF& area, double scale, const FrameLook& look);

/// What a solid fill of `color` leaves on a transparent pixel, premultiplied, which is also what it adds over any
/// other: Qt's raster engine premultiplies the colour's 16-bit channels and rounds them to 8 bits. A frame's edges are
/// filled in the colours that leave the very pixels of its drawn corners, found so without painting a pixel for each.
QRgb solidFillOf(const QColor& color);

} // namespace tempi
