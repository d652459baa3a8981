/*
 * Paints each text and icon twice into equal transparent images, once by plain QPainter calls that
 * serve as the reference and once by tempiPaintCutText or paintIcon, and expects the two to match
 * in every pixel. Both sides go through picture(), so size, background and render hints agree and
 * only the drawing under test can differ. The cases run in the order of their tables within one
 * process, so a result wrongly carried over from one case shows up in the next.
 */
#include <QImage>
#include <QPainter>

#include "support/ui/pictures.h"
#include "ui/kit/icon.h"
#include "ui/kit/tempi_matrix_grid.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

QImage picture(const std::function<void(QPainter&)>& paint) {
    QImage image(260, 60, QImage::Format_ARGB32_Premultiplied);
    // White text on a white ground would compare equal even if it were missing. On a transparent
    // ground the alpha of the softened edges is compared too.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter);
    return image;
}

/// How a cell was written before its text was shaped once: measured, cut, then laid out again to be drawn.
void paintAsBefore(QPainter& painter, const QRectF& area, const QString& text, const QFont& font, const QColor& color,
                   Qt::Alignment align) {
    painter.setFont(font);
    painter.setPen(color);
    // TextSingleLine has a line break drawn as a space, so "deux\nlignes" stays on one line.
    painter.drawText(area, int(align | Qt::TextSingleLine),
                     QFontMetricsF(font).elidedText(text, Qt::ElideRight, area.width()));
}

/// One after the other, as a table repaints: each picture must be that of its own text, font, width and colour, never
/// that of the texts shaped before it.
TEST(PaintedText, ACutTextLooksAsThePainterDrewItWhateverWasShapedBefore) {
    const QFont heading = TextStyle{.size = 13, .weight = 800}.font();
    const QFont cell = TextStyle{.size = 13, .weight = 600}.font();
    const QFont badge = TextStyle{.size = 10, .weight = 900}.font();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Whether a text fits its room is decided at a 64th of a pixel.
    const double exact = QFontMetricsF(cell).horizontalAdvance(u"Semaine active"_s);
    // Neighbouring cases mostly differ in one property: the first two in colour, 90 against 61.5
    // in width, then the font's weight, then the last digits of a figure. Reordering them would
    // weaken the test. The last widths straddle the deciding step: 1/64 is about 0.0156, so 0.001
    // too narrow is less than one step.
    const struct {
        const char* what;
        QString text;
        QFont font;
        QRectF area;
        QColor color;
        Qt::Alignment align;
    } cases[] = {
        {"a heading", u"Réponses"_s, heading, {13, 0, 120, 48}, Qt::white, left},
        {"its colour in another theme", u"Réponses"_s, heading, {13, 0, 120, 48}, QColor(0x1F, 0x23, 0x28), left},
        {"cut", u"Productivité moyenne du mois"_s, heading, {13, 0, 90, 48}, Qt::white, left},
        {"narrower", u"Productivité moyenne du mois"_s, heading, {13, 0, 61.5, 48}, Qt::white, left},
        {"another font", u"Productivité moyenne du mois"_s, cell, {13, 0, 61.5, 48}, Qt::white, left},
        {"a figure", u"1 284,50"_s, cell, {10, 0, 140, 48}, Qt::yellow, right},
        {"another figure", u"1 284,75"_s, cell, {10, 0, 140, 48}, Qt::yellow, right},
        {"centred", u"HS"_s, badge, {4.5, 20.25, 22, 14}, Qt::black, Qt::AlignCenter},
        {"higher than its room", u"Lundi"_s, heading, {8, 10, 80, 9}, Qt::green, left},
        {"trailing spaces", u"Agent  "_s, cell, {0, 0, 120, 30}, Qt::white, right},
        {"as wide as its room", u"Semaine active"_s, cell, {0, 0, exact, 30}, Qt::white, left},
        {"a 64th too wide", u"Semaine active"_s, cell, {0, 0, exact - 1.0 / 64, 30}, Qt::white, left},
        {"a hair too wide", u"Semaine active"_s, cell, {0, 0, exact - 0.001, 30}, Qt::white, left},
        {"a line break", u"deux\nlignes"_s, cell, {0, 0, 200, 30}, Qt::white, left},
        {"nothing in sight", u"Tout"_s, cell, {0, 0, 4, 30}, Qt::white, left},
        {"empty", QString(), cell, {0, 0, 100, 30}, Qt::white, left},
    };
    for (const auto& [what, text, font, area, color, align] : cases) {
        const QImage expected =
            picture([&](QPainter& painter) { paintAsBefore(painter, area, text, font, color, align); });
        EXPECT_EQ(picture([&](QPainter& painter) { tempiPaintCutText(painter, area, text, font, color, align); }),
                  expected)
            << what;
    }
}

TEST(PaintedText, AnIconLooksAsThePainterDrewItInEachSizeAndColour) {
    // The theme brings the icon font.
    const ViewDriver window(TempiTheme{Box{.width = 10, .height = 10}}, {40, 40});
    // Without the icon font Qt would substitute another family on both sides, and the pictures
    // could agree without showing an icon. The test therefore stops here.
    ASSERT_EQ(QFontInfo(QFont(u"Material Icons"_s)).family(), u"Material Icons"_s);
    // The icon takes the shorter side of its area and is centred in it. For {40.5, 5.25, 24, 30}
    // the size is 24 and the centre (52.5, 20.25), so the baseline starts at (40.5, 32.25).
    const auto asBefore = [](QPainter& painter, Icons icon, const QRectF& area, const QColor& color) {
        const int size = qRound(std::min(area.width(), area.height()));
        QFont font(u"Material Icons"_s);
        font.setPixelSize(size);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
        // The enumerator's value is the glyph's code point. Going through UCS-4 also covers values
        // above U+FFFF, which take two UTF-16 units.
        const auto glyph = char32_t(icon);
        painter.save();
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(area.center() + QPointF(-size / 2.0, size / 2.0), QString::fromUcs4(&glyph, 1));
        painter.restore();
    };
    // From one case to the next the colour changes, then the area, then the icon. The last is
    // translucent, so its alpha must reach the glyph.
    const struct {
        Icons icon;
        QRectF area;
        QColor color;
    } cases[] = {
        {Icons::person, {10, 10, 18, 18}, Qt::white},
        {Icons::person, {10, 10, 18, 18}, Qt::red},
        {Icons::person, {40.5, 5.25, 24, 30}, Qt::red},
        {Icons::route, {40.5, 5.25, 24, 30}, Qt::red},
        {Icons::drag_indicator, {100, 20, 14, 14}, QColor(0, 0, 0, 120)},
    };
    for (const auto& [icon, area, color] : cases) {
        const QImage expected = picture([&](QPainter& painter) { asBefore(painter, icon, area, color); });
        // Goes in as the painter's pen and is overwritten with the pen found after paintIcon, so
        // the check below the picture sees what came out. A width of 3 shows the loss of more than
        // the colour.
        QPen kept(Qt::blue, 3);
        EXPECT_EQ(picture([&](QPainter& painter) {
                      painter.setPen(kept);
                      paintIcon(painter, icon, area, color);
                      kept = painter.pen();
                      painter.setPen(Qt::NoPen);
                  }),
                  expected)
            << quint32(icon) << ' ' << area.width();
        EXPECT_EQ(kept, QPen(Qt::blue, 3)) << "the painter's pen is given back";
    }
}

} // namespace
} // namespace tempi
