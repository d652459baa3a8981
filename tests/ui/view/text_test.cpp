/*
 * Checks that laid-out text can be shared without changing what is shown. The TextLayouts tests
 * compare pointers to tell a reused layout from a new one, then sizes and pictures to show that
 * reuse makes no difference. The ShapedLine tests hold its widths, drawing and cutting against
 * QPainter and QFontMetricsF, which serve as the reference.
 */
#include <QImage>
#include <QPainter>

#include "ui/view/text.h"

namespace tempi {
namespace {

const Text kWords{.text = u"Temps de travail du jour"_s};
const TextStyle kStyle{.size = 13, .weight = 400, .color = Qt::black};

TEST(TextLayouts, ShareALayoutOnlyWhileWhatShapesItIsTheSame) {
    TextLayouts layouts;
    // Held to the end of the test, so no later layout can take its address and an unequal pointer
    // does mean another layout.
    const auto first = layouts.paragraph(kWords, kStyle, 200, 1);
    EXPECT_EQ(layouts.paragraph(kWords, kStyle, 200, 1), first);
    // The alignment places the lines, and the name and the key say which view shows them: neither shapes them.
    EXPECT_EQ(layouts.paragraph({.key = u"k"_s, .name = u"n"_s, .text = kWords.text, .align = Qt::AlignRight}, kStyle,
                                200, 1),
              first);

    // Each entry departs from kWords, kStyle, 200 and 1 in one property, so a failure names the
    // property that was overlooked. Colour counts among them, although it moves no glyph.
    const struct {
        const char* change;
        Text text;
        TextStyle style;
        int width;
        double pixelRatio;
    } changes[] = {
        {"text", {.text = u"Temps de pause du jour"_s}, kStyle, 200, 1},
        {"size", kWords, kStyle.withSize(14), 200, 1},
        {"weight", kWords, kStyle.withWeight(700), 200, 1},
        {"theme", kWords, kStyle.withColor(Qt::white), 200, 1},
        {"family", kWords, TextStyle{.family = u"Inter"_s}.over(kStyle), 200, 1},
        {"width", kWords, kStyle, 120, 1},
        {"pixel ratio", kWords, kStyle, 200, 2},
        {"lines", {.text = kWords.text, .maxLines = 1}, kStyle, 200, 1},
        {"fit", {.text = kWords.text, .shrinksToFit = true}, kStyle, 200, 1},
        {"spans",
         {.text = kWords.text, .spans = {{.start = 0, .length = 5, .style = {.weight = 700}}}},
         kStyle,
         200,
         1},
    };
    for (const auto& [change, text, style, width, pixelRatio] : changes) {
        EXPECT_NE(layouts.paragraph(text, style, width, pixelRatio), first) << change;
        // The changed layout must have been added beside the first, not in its place.
        EXPECT_EQ(layouts.paragraph(kWords, kStyle, 200, 1), first) << change;
    }
    EXPECT_NE(layouts.line(kWords.text, kStyle.font()), layouts.line(kWords.text, kStyle.withSize(14).font()));

    const auto cut = layouts.cutLine(kWords.text, kStyle.font(), 80);
    EXPECT_EQ(layouts.cutLine(kWords.text, kStyle.font(), 80), cut);
    // Half a pixel makes another cut: these widths are fractional, unlike the whole ones of
    // paragraphs, and must not be rounded when a line is looked up.
    EXPECT_NE(layouts.cutLine(kWords.text, kStyle.font(), 80.5), cut);
    EXPECT_NE(layouts.cutLine(kWords.text, kStyle.withWeight(700).font(), 80), cut);
    EXPECT_NE(layouts.cutLine(u"Temps de pause du jour"_s, kStyle.font(), 80), cut);
}

TEST(TextLayouts, KeepNoMoreThanTheirBoundAndDropTheLeastRecentlyUsedFirst) {
    // Each bound is 3 and size() counts paragraphs, lines and cut lines together, hence the limits
    // of 3, 6 and 9 as each kind is added.
    TextLayouts layouts(3, 3, 3);
    const auto text = [](int i) { return Text{.text = u"jour %1"_s.arg(i)}; };
    const auto first = layouts.paragraph(text(1), kStyle, 100, 1);
    // Nothing but the cache holds it, so that dropping it frees it.
    const std::weak_ptr<const TextLayout> second = layouts.paragraph(text(2), kStyle, 100, 1);
    layouts.paragraph(text(3), kStyle, 100, 1);
    // Asking for 1 again makes 2 the least recently used of 1, 2 and 3, so 4 pushes out 2. The
    // loop asks for 1 after each new text, which keeps it in while the others leave.
    EXPECT_EQ(layouts.paragraph(text(1), kStyle, 100, 1), first);
    for (int i = 4; i < 50; ++i) {
        layouts.paragraph(text(i), kStyle, 100, 1);
        layouts.paragraph(text(1), kStyle, 100, 1);
        EXPECT_LE(layouts.size(), 3);
    }
    // The test still holds the first layout, so had it been dropped, a new one would have another
    // address and this would fail.
    EXPECT_EQ(layouts.paragraph(text(1), kStyle, 100, 1), first);
    EXPECT_TRUE(second.expired());
    for (int i = 0; i < 10; ++i) layouts.line(QString::number(i), kStyle.font());
    EXPECT_LE(layouts.size(), 6);
    for (int i = 0; i < 10; ++i) layouts.cutLine(QString::number(i), kStyle.font(), 40 + i);
    EXPECT_LE(layouts.size(), 9);
}

/// A text laid out for one width is shown at another that holds it as it would be laid out anew there: its size, the
/// widths it suits and its picture, to the pixel; one that does not fit, or that would be made smaller, is laid out
/// anew.
TEST(TextLayouts, ShareATextThatFitsWholeWithTheWidthsThatHoldIt) {
    const auto picture = [](const TextLayout& layout, QSize room) {
        // An image with an empty side is null and cannot be painted on, so the room is at least
        // one pixel each way.
        QImage image(room.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Aligned right and centred, the lines depend on the room given here. A layout that placed
        // them for the width it was first made for would be shifted.
        layout.paint(painter, room, Qt::AlignRight | Qt::AlignVCenter);
        return image;
    };
    const Text texts[] = {
        {.text = u"Temps de travail du jour"_s},
        {.text = u"Productivité · 7 h 42 — 96 %"_s, .maxLines = 1},
        {.text = u"Dernière activité\nil y a 3 min"_s},
        {.text = u"Connectez-vous avec votre compte professionnel."_s, .maxLines = 2},
        {.text = u"Durée "_s},
        {.text = u"Agents en retard"_s, .spans = {{.start = 7, .length = 2, .style = {.weight = 700}}}},
        {.text = u"1 234,5 h"_s, .shrinksToFit = true},
    };
    for (const TextStyle& style : {kStyle, TextStyle{.size = 12, .weight = 600, .color = Qt::darkBlue},
                                   TextStyle{.size = 15, .weight = 700, .color = Qt::black, .letterSpacing = 0.3}})
        for (const Text& text : texts) {
            // A new cache for each text, so that only layouts of this text and style can be
            // reused.
            TextLayouts shared;
            const auto first = shared.paragraph(text, style, kUnbounded, 1);
            const int natural = first->size().width();
            // For a natural width of 100 these are 300, 101, 100, 99, 50 and 75. Three quarters
            // comes after the half, so the layouts already kept for 99 and 50 must not be handed
            // out for 75.
            for (const int width : {natural + 200, natural + 1, natural, natural - 1, natural / 2, natural * 3 / 4}) {
                const auto reused = shared.paragraph(text, style, width, 1);
                // The temporary cache is gone after this line, and the returned pointer keeps the
                // layout alive.
                const auto anew = TextLayouts().paragraph(text, style, width, 1);
                const std::string what = text.text.toStdString() + " in " + std::to_string(width);
                // A text that shrinks to fit gets a layout of its own at each width, even where it
                // would fit whole.
                EXPECT_EQ(reused == first, width >= natural && !text.shrinksToFit) << what;
                ASSERT_EQ(reused->size(), anew->size()) << what;
                // The answer can change next to the width asked for and next to the natural width,
                // so both are tried a pixel to either side.
                for (const int other : {width - 1, width, width + 1, natural - 1, natural, natural + 1, kUnbounded})
                    EXPECT_EQ(reused->suits(other), anew->suits(other)) << what << " then " << other;
                // The room is 9 pixels wider and 4 higher than the layout, which leaves the
                // alignment something to do.
                EXPECT_EQ(picture(*reused, anew->size() + QSize(9, 4)), picture(*anew, anew->size() + QSize(9, 4)))
                    << what;
            }
        }
}

/// What a card painted by hand shows must not change when its words are shaped once.
TEST(ShapedLine, MeasuresAndDrawsAsThePainterWould) {
    const auto picture = [](const std::function<void(QPainter&)>& paint) {
        QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The fractional offset and the scale put glyphs between whole pixels: x = 3.5 lands at
        // 7.25 + 0.85 * 3.5 = 10.225. A line that rounded its positions would differ.
        painter.translate(7.25, 26);
        painter.scale(0.85, 0.85);
        painter.setPen(Qt::darkBlue);
        paint(painter);
        return image;
    };
    for (const TextStyle& style : {TextStyle{.size = 10, .weight = 400}, TextStyle{.size = 18, .weight = 700},
                                   TextStyle{.size = 12, .weight = 600, .letterSpacing = 0.5}}) {
        // Spaces at either end count in the width, as the painter advances over them.
        for (const QString& words : {u"Productivité · 7 h 42 — 96 %"_s, u"  Jour "_s, u" "_s, QString()}) {
            const ShapedLine line(words, style.font());
            // Compared exactly, without a tolerance. The null string must measure 0 like the
            // metrics.
            EXPECT_EQ(line.width(), QFontMetricsF(style.font()).horizontalAdvance(words))
                << style.size << words.toStdString();
            const QImage drawn = picture([&](QPainter& painter) {
                painter.setFont(style.font());
                painter.drawText(QPointF(3.5, 0), words);
            });
            // Unlike the reference, this painter is given no font: the line must draw in the font
            // it was shaped with, but in the painter's pen.
            EXPECT_EQ(picture([&](QPainter& painter) { line.draw(painter, {3.5, 0}); }), drawn)
                << style.size << words.toStdString();
        }
    }
}

/// A cut line shows what the font's metrics cut, at every width around the text's own and for texts that the metrics
/// measure otherwise than as one run of their characters.
TEST(ShapedLine, IsCutAsTheMetricsCutAtAnyWidth) {
    // Among these are a tab, a soft hyphen, line and paragraph separators, combining accents,
    // possible ligatures and right-to-left text. U+009C separates alternative wordings of one
    // text, among which Qt's elidedText chooses by the width.
    const QString texts[] = {
        u"Semaine active"_s,
        u"Agent  "_s,
        u"  "_s,
        u"a\tb\tc"_s,
        u"co\u00ADopération"_s,
        u"deux\u2028lignes de plus"_s,
        u"un\u2029paragraphe de plus"_s,
        u"deux\nlignes"_s,
        u"court\u009cvariante bien plus longue"_s,
        u"office affiné"_s,
        u"e\u0301te\u0301"_s,
        u"مرحبا بالعالم 12"_s,
        u"W"_s,
        QString(),
    };
    for (const TextStyle& style : {TextStyle{.size = 13, .weight = 600}, TextStyle{.size = 12, .letterSpacing = 0.4}})
        for (const QString& text : texts) {
            const QFont font = style.font();
            const QFontMetricsF metrics(font);
            const double natural = metrics.horizontalAdvance(text);
            // The small steps lie on both sides of the point where the text just fits. Zero and -1
            // leave no room at all, and the cut must still agree with the metrics there.
            for (const double width : {natural, natural + 1.0 / 64, natural - 1.0 / 64, natural - 0.001, natural - 0.3,
                                       natural / 2, natural * 2, 0.0, -1.0}) {
                QString expected = metrics.elidedText(text, Qt::ElideRight, width);
                // A cut line holds its line breaks as spaces. They are replaced only after the
                // cutting, because the metrics must measure the text as it was given. U+2028 and
                // U+2029 stay as they are.
                expected.replace(u'\r', u' ').replace(u'\n', u' ');
                const auto cut = ShapedLine::cut(text, font, width);
                EXPECT_EQ(cut->text(), expected) << text.toStdString() << " in " << width;
                // The width is that of the text left after the cut, not that of the room it was
                // cut for.
                EXPECT_EQ(cut->width(), ShapedLine(expected, font).width()) << text.toStdString() << " in " << width;
            }
        }
}

} // namespace
} // namespace tempi
