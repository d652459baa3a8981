#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "ui/view/frame.h"

#include <gtest/gtest.h>

namespace tempi {
namespace {

const QColor kBehind(0x0F, 0x12, 0x18);

struct Drawing {
    QSizeF size;
    double scale = 1;
    QPointF at;
    /// By the painter.
    QPointF moved;

    QRectF area() const { return {at, size}; }
};

QImage painted(const Drawing& drawing, const std::function<void(QPainter&)>& paint) {
    const QSize pixels = ((drawing.size + QSizeF(8, 8)) * drawing.scale).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(drawing.scale);
    image.fill(kBehind);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(drawing.moved);
    paint(painter);
    return image;
}

/// The largest difference between the two pictures in any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// A frame put together from its corners must look as its outline drawn whole does, at every size: below its corners'
// least, where the rounding takes the whole height, and large; on whole and half pixels, where it draws the outline.
TEST(Frame, PutTogetherLooksAsItsOutlineDrawnWhole) {
    const FrameLook card{.fill = QColor(0x1B, 0x20, 0x2B), .border = QColor(0x2F, 0x37, 0x47), .radius = 10};
    const FrameLook tinted{.fill = QColor(255, 107, 142, 23), .border = QColor(255, 107, 142, 66), .radius = 8};
    const FrameLook pill{.fill = QColor(74, 222, 155, 40), .radius = 11};
    const FrameLook thick{
        .fill = QColor(0xF4, 0xF5, 0xF8), .border = QColor(0xCC, 0x1F, 0x54), .borderWidth = 2, .radius = 6};
    const FrameLook square{.fill = QColor(0xFF, 0xFF, 0xFF), .border = QColor(0xDA, 0xDE, 0xE6)};
    QLinearGradient across(0, 0, 1, 0);
    across.setCoordinateMode(QGradient::ObjectMode);
    across.setStops({{0, QColor(0x19, 0x00, 0x09)}, {0.5, QColor(0x3B, 0x06, 0x18)}, {1, QColor(0xA0, 0x08, 0x32)}});
    const FrameLook banner{.fill = across, .border = QColor(0x2F, 0x37, 0x47), .radius = 10};
    struct Case {
        const char* what;
        FrameLook look;
        Drawing drawing;
        /// The copied corners are composed once more than the outline: a level of rounding where they are softened,
        /// two where the colours are translucent.
        int tolerance = 1;
    };
    const Case cases[] = {
        {"a card", card, {{320, 180}}},
        {"a card at twice the scale", card, {{320, 180}, 2}},
        {"a card placed on whole pixels", card, {{300, 96}, 1, {3, 2}}},
        {"a card moved by whole pixels", card, {{300, 96}, 2, {}, {1.5, 2}}},
        {"a card placed on half pixels", card, {{300, 96}, 1, {2.5, 1.5}}},
        {"a card moved by half pixels", card, {{300, 96}, 1, {}, {0.5, 0}}},
        {"a card at a scale of one and a half", card, {{301, 97}, 1.5}},
        {"a card narrower than its corners", card, {{20, 180}}},
        {"a tinted box", tinted, {{260, 40}}, 2},
        {"a tinted box at twice the scale", tinted, {{260, 40}, 2}, 2},
        {"a pill that the rounding takes whole", pill, {{74, 22}}, 2},
        {"a tall pill", pill, {{90, 60}}, 2},
        {"a thick border", thick, {{120, 70}}},
        {"a square frame", square, {{120, 70}}},
        {"a frame of one pixel", card, {{1, 1}}},
        {"a banner of a gradient", banner, {{500, 120}}},
        {"a banner of a gradient placed elsewhere", banner, {{500, 120}, 1, {3, 2}}},
        {"a banner of a gradient at twice the scale", banner, {{500, 120}, 2}},
        // Their insides and edges are filled in bands of rows, which must meet without a seam.
        {"a tall tinted box", tinted, {{260, 400}}, 2},
        {"a tall tinted box at a scale of one and a quarter", tinted, {{260, 404}, 1.25}, 2},
        {"a tall tinted box at a scale of one and a half", tinted, {{260, 402}, 1.5}, 2},
        {"a tall card at a scale of one and a half, moved", card, {{300, 302}, 1.5, {}, {2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage whole = painted(c.drawing, [&](QPainter& painter) {
            drawFrameOutline(painter, c.drawing.area(), c.drawing.scale, c.look);
        });
        const QImage together = painted(
            c.drawing, [&](QPainter& painter) { paintFrame(painter, c.drawing.area(), c.drawing.scale, c.look); });
        EXPECT_LE(largestDifference(whole, together), c.tolerance);
    }
}

// Frames of one look at many sizes are each put together right, from the corners drawn for the first.
TEST(Frame, EverySizeOfALookIsRight) {
    const FrameLook card{.fill = QColor(0x1B, 0x20, 0x2B), .border = QColor(0x2F, 0x37, 0x47), .radius = 10};
    for (const QSizeF size : {QSizeF(400, 300), QSizeF(23, 23), QSizeF(24, 300), QSizeF(25, 26), QSizeF(600, 24)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " by " + std::to_string(size.height()));
        const Drawing drawing{size};
        EXPECT_EQ(
            largestDifference(
                painted(drawing,
                        [&](QPainter& painter) { drawFrameOutline(painter, QRectF(QPointF(), size), 1, card); }),
                painted(drawing, [&](QPainter& painter) { paintFrame(painter, QRectF(QPointF(), size), 1, card); })),
            1);
    }
}

// A frame's edges are filled in the colours that leave its drawn pixels, worked out without painting: the fill must
// compose as the raster engine composes it, for every alpha, colours derived from drawn pixels and colours given.
TEST(Frame, ASolidFillIsWorkedOutAsTheEngineComposesIt) {
    QImage filled(256, 256, QImage::Format_ARGB32_Premultiplied);
    filled.fill(Qt::transparent);
    QList<QColor> colors;
    QPainter painter(&filled);
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int i = 0; i < 256; ++i) {
            const int under = alpha + 1;
            const QRgb drawn = qRgba(i % under, (i * 37 + alpha) % under, (i * 91 + 7) % under, alpha);
            const QColor color = i % 2 == 0 ? QColor::fromRgba64(qUnpremultiply(QRgba64::fromArgb32(drawn)))
                                            : QColor::fromRgbF(i / 255.0F, 1 - i / 255.0F, float(i * 3 % 256) / 255.0F,
                                                               std::min(1.0F, alpha / 255.0F + 0.0013F));
            painter.fillRect(QRect(i, alpha, 1, 1), color);
            colors.append(color);
        }
    }
    painter.end();
    int wrong = 0;
    for (int at = 0; at < colors.size(); ++at)
        wrong += reinterpret_cast<const QRgb*>(filled.constScanLine(at / 256))[at % 256] != solidFillOf(colors[at]);
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace tempi
