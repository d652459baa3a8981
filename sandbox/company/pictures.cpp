/*
 * Paints made-up screenshots, portraits and icons out of plain filled shapes and returns them as
 * PNG bytes. A picture starts as a Canvas with a fixed sheet of units, gets its shapes from back
 * to front, and ends with png(). Later shapes cover earlier ones, so the order of the drawing
 * calls is part of the picture. Variety comes from a Dice seeded from the subject and handed by
 * reference through the helpers, so one roll added or moved changes what the later shapes get.
 */
#include "sandbox/company/pictures.h"

#include <array>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "sandbox/company/dice.h"

namespace tempi::sandbox {
namespace {

// These carry no alpha byte and need none: a QColor made from a QRgb ignores it and is opaque.
constexpr QRgb kWhite = 0xffffff;
constexpr QRgb kPaper = 0xf3f5f9;
constexpr QRgb kFaintInk = 0xd5dae4;
constexpr QRgb kInk = 0x8d97a9;
constexpr QRgb kDark = 0x1c2230;

/// Filled shapes on a sheet of `sheet` units, scaled to `pixels`.
class Canvas {
public:
    // The image is filled first because a new QImage holds undefined pixels. The window maps sheet
    // units onto the whole image: a 1280 by 720 sheet on 640 by 360 pixels halves all lengths,
    // while a size of another ratio stretches the shapes.
    Canvas(QSize pixels, QSize sheet, QColor background) : image_(pixels, QImage::Format_RGB32) {
        image_.fill(background);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setWindow(QRect({}, sheet));
        painter_.setPen(Qt::NoPen);
    }

    void box(QRectF area, QColor color, double radius = 0) {
        painter_.setBrush(color);
        painter_.drawRoundedRect(area, radius, radius);
    }

    void disc(QPointF centre, double radius, QColor color) {
        painter_.setBrush(color);
        painter_.drawEllipse(centre, radius, radius);
    }

    /// Stands for a line of text.
    void line(double x, double y, double length, QColor color = kFaintInk) { box({x, y, length, 10}, color, 5); }

    void playButton(QPointF centre, double size, QColor color) {
        painter_.setBrush(color);
        painter_.drawPolygon(QPolygonF{centre + QPointF(-0.7, -1) * size, centre + QPointF(1, 0) * size,
                                       centre + QPointF(-0.7, 1) * size});
    }

    // The painter has to end before the image is saved, so this is the last call on a canvas and
    // nothing can be drawn after it.
    QByteArray png() {
        painter_.end();
        QBuffer buffer;
        image_.save(&buffer, "PNG");
        return buffer.data();
    }

private:
    // Declared before the painter, so it is destroyed after it: a QPainter must not outlive the
    // device it paints on.
    QImage image_;
    QPainter painter_;
};

// An alpha of 46 out of 255 lets most of the ground show through. Over white, a channel of 0 comes
// out as 255 - 46 = 209.
QColor tint(QColor color) {
    color.setAlpha(46);
    return color;
}

// A header band, then rows every 36 units until 12 units above the bottom. The desktop's area runs
// from 80 to 656, so rows start at 132 and stay below 644, which makes 15. The first cell of a row
// is darker than the rest.
void drawTable(Canvas& canvas, QRectF area, QColor color, Dice& dice) {
    const double column = area.width() / 5;
    canvas.box({area.left(), area.top(), area.width(), 34}, tint(color), 6);
    for (double y = area.top() + 52; y < area.bottom() - 12; y += 36) {
        canvas.disc({area.left() + 16, y + 5}, 7, dice.chance(0.7) ? color : QColor(kFaintInk));
        for (int cell = 0; cell < 5; ++cell) {
            canvas.line(area.left() + 34 + cell * column, y, column * dice.between(25, 70) / 100,
                        cell ? kFaintInk : kInk);
        }
    }
}

// Bars stand on a floor 20 units above the middle, and a table fills the lower half. On the
// desktop the middle is 368, the floor 348 and the tallest bar 268. Bars 0, 3, 6, 9 and 12 are
// tinted.
void drawChart(Canvas& canvas, QRectF area, QColor color, Dice& dice) {
    const double floor = area.center().y() - 20;
    const double step = area.width() / 14;
    for (int bar = 0; bar < 14; ++bar) {
        const double height = (floor - area.top()) * dice.between(25, 100) / 100;
        canvas.box({area.left() + bar * step + 6, floor - height, step - 12, height}, bar % 3 ? color : tint(color), 5);
    }
    drawTable(canvas, area.adjusted(0, area.height() / 2, 0, 0), color, dice);
}

void drawConversation(Canvas& canvas, QRectF area, QColor color, Dice& dice) {
    // Stopping 60 units before the bottom keeps the last bubble whole.
    for (double y = area.top(); y < area.bottom() - 60; y += 74) {
        const bool mine = dice.chance(0.45);
        const double width = area.width() * dice.between(35, 70) / 100;
        const double x = mine ? area.right() - width : area.left();
        canvas.box({x, y, width, 60}, mine ? tint(color) : QColor(kPaper), 14);
        canvas.line(x + 16, y + 15, width - 32, kInk);
        canvas.line(x + 16, y + 35, (width - 32) * dice.between(30, 90) / 100);
    }
}

// The player leaves 90 units free below it for two lines of text. The darker() factors are
// percentages: 220 divides the brightness by 2.2.
void drawVideo(Canvas& canvas, QRectF area, QColor color, Dice& dice) {
    const QRectF player = area.adjusted(0, 0, 0, -90);
    canvas.box(player, color.darker(dice.between(220, 380)), 10);
    canvas.disc(player.center(), 52, color);
    canvas.playButton(player.center(), 22, kWhite);
    canvas.line(player.left() + 20, player.bottom() - 28, (player.width() - 40) * dice.between(10, 95) / 100, color);
    canvas.line(area.left(), area.bottom() - 62, area.width() * 0.6, kInk);
    canvas.line(area.left(), area.bottom() - 36, area.width() * 0.35);
}

void drawContent(Canvas& canvas, QRectF area, const Resource& resource, Dice& dice) {
    constexpr int kWritingPace = 60;
    // The conditions roll in turn, so the odds multiply. From 60 keys a minute, a conversation has
    // 60 %, a chart 0.4 * 0.4 = 16 % and a table 24 %; below that pace a chart has 40 % and a
    // table 60 %. Unproductive resources get the video without a roll. The four functions need the
    // same signature to share one pointer type.
    const auto draw = resource.productivity == Productivity::unproductive          ? drawVideo
                      : resource.keysPerMinute >= kWritingPace && dice.chance(0.6) ? drawConversation
                      : dice.chance(0.4)                                           ? drawChart
                                                                                   : drawTable;
    draw(canvas, area, resource.color, dice);
}

// The coordinates are those of the 1280 by 720 sheet from screenSize.
void drawDesktop(Canvas& canvas, const Resource& resource, Dice& dice) {
    canvas.box({0, 0, 1280, 48}, resource.color);
    if (resource.domain.isEmpty())
        canvas.line(24, 19, 190, kWhite);
    else
        canvas.box({240, 10, 800, 28}, kWhite, 14);
    // A double, since an int variable inside the braces of a point would be a narrowing
    // conversion.
    for (const double x : {1196, 1224, 1252}) canvas.disc({x, 24}, 6, kWhite);

    canvas.box({0, 48, 220, 632}, kPaper);
    // Drawn before the entries so that it lies behind one of them. At 0 it spans 68 to 102,
    // centred on the first entry's line at 80 to 90.
    canvas.box({12, 68.0 + 44 * dice.between(0, 7), 196, 34}, tint(resource.color), 8);
    for (int entry = 0; entry < 8; ++entry) canvas.line(28, 80 + 44 * entry, dice.between(70, 160), kInk);

    canvas.box({0, 680, 1280, 40}, kDark);
    // Reads the even indexes 8 to 20 of resources(), so that list must keep at least 21 entries.
    for (int icon = 0; icon < 7; ++icon)
        canvas.box({512.0 + 38 * icon, 688, 24, 24}, resources()[2 * icon + 8].color, 6);
    drawContent(canvas, {252, 80, 996, 576}, resource, dice);
}

void drawPhone(Canvas& canvas, const Resource& resource, Dice& dice) {
    canvas.box({0, 0, 540, 110}, resource.color);
    canvas.disc({48, 66}, 20, kWhite);
    canvas.line(86, 61, 200, kWhite);
    canvas.line(190, 936, 160, kInk);
    drawContent(canvas, {24, 138, 492, 780}, resource, dice);
}

} // namespace

// Also the sheet on which drawDesktop and drawPhone place their fixed coordinates, so a change
// here means changing those too.
QSize screenSize(Platform platform) {
    return platform == Platform::windows ? QSize(1280, 720) : QSize(540, 960);
}

// The size only scales the result: neither the seed nor the layout depends on it. The capture's
// resource and member must both be set, as they are dereferenced unchecked.
QByteArray drawScreenshot(const Capture& capture, QSize size) {
    const Resource& resource = *capture.resource;
    Dice dice(capture.member->seed, quint64(capture.time));
    Canvas canvas(size, screenSize(resource.platform), kWhite);
    (resource.platform == Platform::windows ? drawDesktop : drawPhone)(canvas, resource, dice);
    return canvas.png();
}

QByteArray drawPortrait(const Member& member) {
    constexpr std::array<QRgb, 5> kSkins{0x5b3a29, 0x6f4630, 0x8a5a3c, 0xa9714b, 0xe0b08c};
    constexpr QRgb kHair = 0x21160f;
    Dice dice(member.seed);
    const int hue = dice.between(0, 359);
    const QColor skin = dice.pick(kSkins);

    Canvas canvas({192, 192}, {100, 100}, QColor::fromHsl(hue, 150, 212));
    // The hair goes first so that the face covers its middle.
    if (member.civility == u"Mme")
        canvas.disc({50, dice.chance(0.5) ? 42.0 : 36.0}, 26, kHair);
    else
        canvas.box({31, 18, 38, 34}, kHair, 16);
    // Almost the opposite hue of the background, wrapped at 360: 300 becomes 110. The box runs to
    // 132 on a sheet of 100, so its lower corners are cut off.
    canvas.box({16, 72, 68, 60}, QColor::fromHsl((hue + 170) % 360, 130, 96), 26);
    canvas.box({43, 58, 14, 21}, skin.darker(115), 7);
    canvas.box({33, 26, 34, 40}, skin, 17);
    for (const double x : {43, 57}) canvas.disc({x, 44}, 1.9, kHair);
    canvas.box({44, 54, 12, 3.4}, kWhite, 1.7);
    return canvas.png();
}

// Unproductive is tested first, so a video site gets the play button although it also has a
// domain.
QByteArray drawIcon(const Resource& resource) {
    Canvas canvas({96, 96}, {100, 100}, resource.color);
    if (resource.productivity == Productivity::unproductive) {
        canvas.playButton({50, 50}, 24, kWhite);
    } else if (!resource.domain.isEmpty()) {
        canvas.disc({50, 50}, 28, kWhite);
        // The bars have the background's colour and reach past the disc, so they cut it into four
        // quarters.
        canvas.box({20, 46, 60, 8}, resource.color);
        canvas.box({46, 20, 8, 60}, resource.color);
    } else {
        canvas.box({24, 22, 52, 56}, kWhite, 8);
        // Seeded with the colour, so the line lengths belong to the resource and not to the moment
        // of drawing.
        Dice dice(resource.color);
        for (const double y : {32, 46, 60}) canvas.box({32, y, double(dice.between(16, 36)), 8}, resource.color, 4);
    }
    return canvas.png();
}

} // namespace tempi::sandbox
