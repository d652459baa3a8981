/*
 * Paints a timeline bar by two routes, at least one of them through TempiBarPicture, and compares
 * the images pixel by pixel. pictureOf prepares the image, the canvas and a simple face of
 * coloured cells, and hands them to a callback that chooses the route. The first test keeps one
 * picture across its cases and counts how often the face is painted, so its cases depend on their
 * order. The second makes a new picture for each image and compares two ways of dividing a real
 * bar's cells between the clipped and the unclipped call.
 */
#include <gtest/gtest.h>

#include "features/timeline/tempi_five_minute_timeline_bar.h"
#include "features/timeline/tempi_timeline_parts.h"

#include <QPainter>

namespace tempi {
namespace {

constexpr QSize kBar{720, 88};

struct Paint {
    QSize size = kBar;
    double scale = 1;
    TempiThemeMode theme = TempiThemeMode::dark;
    /// The cells it fills, a tenth of the bar each.
    QList<int> cells;
    std::optional<QRectF> marked;
};

/// A bar over a card's surface, painted by `paint`, which is given the canvas and what fills the cells: under the
/// frame's clip those at the ends, without it those between them, as the day's bar does.
QImage pictureOf(
    const Paint& given,
    const std::function<void(QPainter&, const Canvas&, const TempiThemeColors&, const TempiBarPicture::Face&)>& paint) {
    const TempiThemeColors colors = TempiThemeColors::of(given.theme);
    // The image has size times scale pixels, and the device pixel ratio lets the painter keep
    // working in logical units: 900 by 88 at scale 2 gives 1800 by 176 pixels.
    QImage image((QSizeF(given.size) * given.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(given.scale);
    // A new QImage holds undefined pixels, so it must be filled before two of them can be
    // compared.
    image.fill(colors.surface);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const Canvas canvas{.size = QSizeF(given.size), .scale = given.scale, .marked = given.marked};
    const auto face = [cells = given.cells](QPainter& into, const Canvas& on, bool clipped) {
        for (const int cell : cells) {
            const QRectF area = tempiBarSpan(on, cell / 10.0, (cell + 1) / 10.0);
            // Each cell is skipped in exactly one of the two calls, so both together paint it
            // once. Its colour is translucent, and a second coat would change the pixels.
            if (tempiLiesBetweenBarEnds(on, area) == clipped) continue;
            into.fillRect(area, withAlpha(QColor(0x4A, 0xDE, 0x9B), 0.6));
            into.fillRect(tempiCellFoot(on, tempiBarSpan(on, cell / 10.0, (cell + 0.5) / 10.0), 9), Qt::yellow);
        }
    };
    paint(painter, canvas, colors, face);
    return image;
}

QImage drawn(const Paint& given) {
    return pictureOf(given,
                     [](QPainter& painter, const Canvas& canvas, const TempiThemeColors& colors, const auto& face) {
                         // The reference: both calls of the face run in one callback of
                         // tempiPaintBar, and the highlight comes last so that it lies over the
                         // cells.
                         tempiPaintBar(painter, canvas, colors, [&] {
                             face(painter, canvas, true);
                             face(painter, canvas, false);
                             if (canvas.marked) tempiPaintHighlight(painter, *canvas.marked, colors);
                         });
                     });
}

/// The most that a pixel differs by, in levels of 255, and how many differ outside the frame's rounded corners, where
/// the picture's antialiased edge is composed onto the card rather than painted on it.
std::pair<int, int> differences(const QImage& a, const QImage& b, double scale) {
    // Rounded up so that a partly covered pixel counts as corner: at scale 1.5 the 5 units become
    // 7.5 and then 8 pixels.
    const int corner = int(std::ceil(5 * scale));
    int most = 0;
    int outsideCorners = 0;
    // The loops follow the size of a, so b must have the same size; the caller paints both from
    // one Paint.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const int by = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                     std::abs(p.blue() - q.blue()), std::abs(p.alpha() - q.alpha())});
            // Both conditions must hold, so a pixel on a straight edge of the frame still counts
            // as outside the corners.
            const bool inCorner = (x < corner || x >= a.width() - corner) && (y < corner || y >= a.height() - corner);
            most = std::max(most, by);
            if (by > 0 && !inCorner) ++outsideCorners;
        }
    return {most, outsideCorners};
}

TEST(TimelineBarPicture, PaintsAsTheBarDoesAndPaintsItsFaceAgainOnlyWhenWhatItShowsChanges) {
    TempiBarPicture picture;
    int faces = 0;
    const auto throughPicture = [&](const Paint& given, const std::shared_ptr<const void>& shown) {
        return pictureOf(
            given, [&](QPainter& painter, const Canvas& canvas, const TempiThemeColors& colors, const auto& face) {
                const auto counted = [&](QPainter& into, const Canvas& on, bool clipped) {
                    // Adds one in the clipped call only, so a repaint made of both calls counts
                    // once.
                    faces += clipped;
                    face(into, on, clipped);
                };
                const auto over = [&] { tempiPaintHighlight(painter, *canvas.marked, colors); };
                picture.paint(painter, canvas, colors, shown, counted, canvas.marked ? Callback<>(over) : Callback<>());
            });
    };
    const auto one = std::make_shared<int>(1);
    const auto other = std::make_shared<int>(2);
    const Paint first{.cells = {0, 3, 9}};
    const Paint second{.cells = {1, 4}};
    struct Case {
        const char* what;
        Paint paint;
        std::shared_ptr<const void> shown;
        // A running total over the cases so far, since picture and faces outlive the loop's
        // rounds.
        int facesAfter;
        /// A highlight at an end is clipped within the frame's line, which the picture holds already: a few pixels
        /// of the rounded corners beside it are antialiased otherwise.
        int cornerLevels = 1;
    };
    // The two highlighted cases keep the total at 1, as a highlight is painted over the kept face.
    // New data, size, scale and theme each add one, which brings it to 5.
    for (const auto& [what, paint, shown, facesAfter, cornerLevels] : {
             Case{"first", first, one, 1},
             Case{"again", first, one, 1},
             Case{"hovered", Paint{.cells = first.cells, .marked = QRectF(250, 0, 10, 88)}, one, 1},
             Case{"at the last cell", Paint{.cells = first.cells, .marked = QRectF(710, 0, 10, 88)}, one, 1, 32},
             Case{"other buckets", second, other, 2},
             Case{"wider", Paint{.size = {900, 88}, .cells = second.cells}, other, 3},
             Case{"sharper", Paint{.size = {900, 88}, .scale = 2, .cells = second.cells}, other, 4},
             Case{"light", Paint{.size = {900, 88}, .scale = 2, .theme = TempiThemeMode::light, .cells = second.cells},
                  other, 5},
         }) {
        SCOPED_TRACE(what);
        const auto [most, outsideCorners] = differences(throughPicture(paint, shown), drawn(paint), paint.scale);
        EXPECT_LE(most, cornerLevels);
        EXPECT_EQ(outsideCorners, 0);
        EXPECT_EQ(faces, facesAfter);
    }
}

/// A day of every kind of cell: with and without presence, private time, neutral time and a productive share.
TempiBucketList aVariedDay() {
    QList<TempiFiveMinuteBucket> buckets;
    for (int index = 0; index < kTempiBucketsPerDay; ++index) {
        if (index % 7 == 3) continue;
        // The factor spreads the shares over 0 to 300 seconds: index 1 gives 37, index 9 gives 333
        // % 301 = 32.
        buckets.append({.productiveSeconds = (index * 37) % 301,
                        .neutralSeconds = index % 3 == 0 ? 20 : 0,
                        .privateSeconds = index % 5 == 0 ? 40 : 0,
                        .bucketIndex = qint16(index),
                        .hasPresence = index % 4 != 1});
    }
    return tempiShareBuckets(buckets);
}

TEST(TimelineBarPicture, TheDaysCellsBetweenTheEndsArePaintedWithoutTheClipToTheSamePixels) {
    const TempiFiveMinuteTimelineBar bar(aVariedDay(), u"UTC"_s);
    const auto through = [&](const Paint& given, const TempiBarPicture::Face& face) {
        // New for each image, so nothing painted for the other face can be reused.
        TempiBarPicture picture;
        return pictureOf(given, [&](QPainter& painter, const Canvas& canvas, const TempiThemeColors& colors,
                                    const auto&) { picture.paint(painter, canvas, colors, {}, face, {}); });
    };
    const auto everyCellClipped = [&](QPainter& into, const Canvas& on, bool clipped) {
        // Paints the whole bar under the frame's clip and leaves the other call empty, which gives
        // the image to compare with.
        if (clipped) bar.paint(into, on);
    };
    const auto betweenTheEndsApart = [&](QPainter& into, const Canvas& on, bool clipped) {
        bar.paint(into, on, clipped ? TempiBarCells::atTheEnds : TempiBarCells::betweenTheEnds);
    };
    struct Case {
        QSize size;
        double scale;
        TempiThemeMode theme;
    };
    for (const auto& [size, scale, theme] :
         {Case{{998, 88}, 1, TempiThemeMode::dark}, Case{{998, 88}, 2, TempiThemeMode::light},
          Case{{640, 88}, 1.5, TempiThemeMode::dark}, Case{{300, 88}, 1, TempiThemeMode::light},
          Case{{998, 88}, 1, TempiThemeMode::grey}}) {
        SCOPED_TRACE(size.width() * 10 + scale);
        const Paint given{.size = size, .scale = scale, .theme = theme};
        // Compared without tolerance: both images go through a picture, so even the antialiased
        // corners must agree.
        EXPECT_EQ(through(given, betweenTheEndsApart), through(given, everyCellClipped));
    }
}

} // namespace
} // namespace tempi
