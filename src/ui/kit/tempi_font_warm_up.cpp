#include "ui/kit/tempi_font_warm_up.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include "core/clock.h"
#include "core/process_wide.h"
#include "ui/kit/icon.h"
#include "ui/view/text.h"

namespace tempi {
namespace {

/// After the first frame, long enough for the sign-in form to be on screen before the first step.
constexpr auto kFirstStep = 500ms;
/// The painter places a glyph at a quarter of a pixel, and draws it anew for each quarter.
constexpr int kPlacings = 4;
/// A picture that holds a glyph of the largest face drawn ahead, on its baseline.
constexpr int kScratchSize = 48;
constexpr double kBaseline = 36;

/// The faces of the text that the pages show, in pixels and weight.
struct TextFace {
    int size = 0;
    int weight = 0;
};

constexpr TextFace kTextFaces[] = {
    {13, 400},
    {12, 500},
    {12, 400},
    {13, 600},
    {11, 500},
    {15, 600},
    {13, 500},
    {12, 600},
    {13, 800},
    {12, 700},
    {12, 800},
    {15, 900},
    {15, 700},
    {15, 400},
    {14, 600},
    {10, 400},
    {10, 500},
    {10, 600},
    {10, 700},
    {18, 600},
    {18, 700},
    {22, 700},
    {30, 700},
    // The planning's names, days, headings, badges and week titles, which its first frame of a team draws by the
    // hundred.
    {14, 800},
    {12, 900},
    {11, 900},
    {11, 400},
    {10, 900},
    {15, 800},
    {13, 900},
};
/// The glyphs of the faces up to this size are drawn ahead too, the cards' headings of 18 px among them: those of the
/// larger titles are few on a page, and large.
constexpr int kLargestDrawn = 18;
/// The sizes at which the pages draw icons. Their glyphs are too many to draw ahead; the face is what costs.
constexpr int kIconSizes[] = {12, 14, 15, 16, 17, 18, 19, 20, 22, 24, 28, 35};

/// The icons that a page draws by the hundred, whose glyphs are drawn ahead at each placing: the planning's days,
/// marks, modes and counting rows.
struct DrawnIcons {
    int size = 0;
    std::initializer_list<Icons> icons;
};

const DrawnIcons kDrawnIcons[] = {
    {15, {Icons::check_circle, Icons::trending_up, Icons::cancel}},
    {16,
     {Icons::wb_sunny, Icons::nightlight_round, Icons::pause_circle_outline, Icons::arrow_forward, Icons::route,
      Icons::functions}},
    {18,
     {Icons::calendar_month, Icons::wb_sunny, Icons::nightlight_round, Icons::functions, Icons::pause_circle_outline}},
    {28, {Icons::pause_circle_outline}},
};
/// Some tenths of a millisecond of shaping or drawing a turn.
constexpr qsizetype kGlyphsPerStep = 24;

/// The letters of French text, the figures and the signs around them.
const QString& frenchLetters() {
    static const QString letters =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 àâçéèêëîïôöùûüÿœÀÇÉÈÊÎÔ.,;:!?'’\"«»()/-–—…·%€+×#@&_"_s;
    return letters;
}

/// Every glyph of `letters` in `font`, all at one fraction of a pixel, into a scratch picture at the screen's pixel
/// ratio. Where the font is drawn in grey levels, as it is by default, the glyphs that the window's painting asks for
/// are these; where the system asks for coloured edges, the window's painting draws its own.
void drawGlyphs(const QFont& font, const QString& letters, double placing) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(letters);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(QList<QPointF>(glyphs.size(), QPointF(placing, kBaseline)));
    const double ratio = qGuiApp->devicePixelRatio();
    QImage scratch(QSize(kScratchSize, kScratchSize) * ratio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    painter.setPen(Qt::black);
    painter.drawGlyphRun({}, run);
}

/// Loads the face and shapes `letters` in it, which keeps their advances.
void shape(const QFont& font, const QString& letters) {
    QTextLayout layout(letters, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

using Step = std::function<void()>;

struct FontWarmUp {
    Timer timer;
    std::vector<Step> steps;
    std::size_t next = 0;
    /// Held, so that the font cache keeps their faces and drawn glyphs.
    QList<QFont> fonts;
};

/// Loads `font`, which the warm-up then holds.
Step loading(QFont font, QString letters) {
    return [font = std::move(font), letters = std::move(letters)] {
        processWide<FontWarmUp>().fonts.append(font);
        shape(font, letters);
    };
}

/// `letters` a few at a time.
QStringList inSteps(const QString& letters) {
    QStringList parts;
    for (qsizetype from = 0; from < letters.size(); from += kGlyphsPerStep)
        parts.append(letters.mid(from, kGlyphsPerStep));
    return parts;
}

/// Where a glyph stands across a pixel at its `placing`: on the window's pixels, which a ratio above 1 makes finer
/// than the layout's.
double placingOffset(int placing) {
    return double(placing) / (kPlacings * qGuiApp->devicePixelRatio());
}

/// Each face is loaded and the letters shaped in it, then the glyphs of those drawn ahead are drawn at each placing.
std::vector<Step> warmUpSteps() {
    const QStringList parts = inSteps(frenchLetters());
    std::vector<Step> steps;
    for (const TextFace& face : kTextFaces) {
        const QFont font = TextStyle{.size = face.size, .weight = face.weight}.font();
        steps.push_back(loading(font, parts.front()));
        for (qsizetype part = 1; part < parts.size(); ++part)
            steps.push_back([font, letters = parts[part]] { shape(font, letters); });
        if (face.size > kLargestDrawn) continue;
        for (int placing = 0; placing < kPlacings; ++placing)
            for (const QString& letters : parts)
                steps.push_back(
                    [font, offset = placingOffset(placing), letters] { drawGlyphs(font, letters, offset); });
    }
    for (const int size : kIconSizes) {
        const auto glyph = char32_t(Icons::schedule);
        steps.push_back(loading(iconFont(size), QString::fromUcs4(&glyph, 1)));
    }
    for (const DrawnIcons& drawn : kDrawnIcons) {
        QString glyphs;
        for (const Icons icon : drawn.icons) {
            const auto glyph = char32_t(icon);
            glyphs += QString::fromUcs4(&glyph, 1);
        }
        for (int placing = 0; placing < kPlacings; ++placing)
            steps.push_back([font = iconFont(drawn.size), glyphs, offset = placingOffset(placing)] {
                drawGlyphs(font, glyphs, offset);
            });
    }
    return steps;
}

void step() {
    auto& warmUp = processWide<FontWarmUp>();
    warmUp.steps[warmUp.next++]();
    if (warmUp.next < warmUp.steps.size()) warmUp.timer.start(0ms, step);
}

} // namespace

void tempiWarmFontsWhenIdle() {
    auto& warmUp = processWide<FontWarmUp>();
    if (!warmUp.steps.empty()) return;
    warmUp.steps = warmUpSteps();
    warmUp.timer.start(kFirstStep, step);
}

} // namespace tempi
