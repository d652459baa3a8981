/*
 * Paints the worded face of a day card on a canvas: first the frame, tinted by the performance
 * band, then the sections from top to bottom. Their areas come from a layout that depends on the
 * card's size alone, so it can be worked out without painting. Texts are measured as phrases
 * before they are drawn, and two that would meet on a line are scaled down together. The frame has
 * to come first, because the content is drawn over its fill and may lower the painter's opacity.
 */
#include "features/history/tempi_history_card_painter.h"

#include <QPainter>

#include "core/numbers.h"
#include "ui/view/text.h"

namespace tempi {
namespace {

using Stress = CompactMetric::Stress;

constexpr double kSideMargin = 9;
constexpr double kTopMargin = 8;
constexpr double kTitleHeight = 22;
constexpr double kLineHeight = 15;
constexpr double kBarHeight = 3;
constexpr double kLabelGap = 4;
constexpr double kPairGap = 8;
/// How far beyond its area a section's letters may reach, accents of the largest face included.
constexpr double kInkReach = kLineHeight;
/// A deduction that would have to shrink below this is set on two lines.
constexpr double kSmallestScale = 0.8;

constexpr double kBandWash = 0.08;
constexpr double kHoverWash = 0.15;
constexpr double kBandBorder = 0.35;
constexpr double kHoverBorder = 0.7;
constexpr double kUnavailableOpacity = 0.6;

// Orange has fixed shades, one for each kind of theme, where the other bands take a colour of the
// theme.
constexpr QColor kOrangeOnDark{0xFB, 0x9A, 0x3C};
constexpr QColor kOrangeOnLight{0xB8, 0x50, 0x00};

/// A few texts in their own styles, side by side. Each is shaped once for as long as the cards show it.
class Phrase {
public:
    Phrase() = default;
    Phrase(const QString& text, const TextStyle& style) { add(text, style); }

    // Places the text after those already there: texts 30 and 20 wide start at 0 and 34, and the
    // phrase is 54 wide. It returns the phrase itself so that calls can be chained.
    Phrase& add(const QString& text, const TextStyle& style) {
        const double left = words_.isEmpty() ? 0 : width_ + kLabelGap;
        auto shaped = TextLayouts::shared().line(text, style.font());
        width_ = left + shaped->width();
        words_.append({std::move(shaped), style.color, left});
        return *this;
    }

    double width() const { return width_; }

    void paint(QPainter& painter, QPointF baseline, double scale) const {
        painter.save();
        // Moved before it is scaled, so that the baseline stays in card coordinates while letters
        // and gaps shrink together. The restore keeps both from the next phrase.
        painter.translate(baseline);
        painter.scale(scale, scale);
        for (const Word& word : words_) {
            painter.setPen(word.color);
            word.text->draw(painter, {word.left, 0});
        }
        painter.restore();
    }

private:
    struct Word {
        std::shared_ptr<const ShapedLine> text;
        QColor color;
        double left = 0;
    };

    QList<Word> words_;
    double width_ = 0;
};

// Holds references to the painter, the face and the colours, so it must not outlive the paint call
// that makes it.
class CardPainter {
public:
    CardPainter(QPainter& painter, const TempiHistoryCardFace& face, const TempiThemeColors& colors)
        : painter_(painter),
          face_(face),
          colors_(colors),
          band_(tempiHistoryPerformanceColor(face.performance, colors)) {}

    void frame(const Canvas& canvas, bool selected) const {
        const bool hovered = canvas.hovered >= 0;
        const bool focused = canvas.focused >= 0;
        // An unavailable day has no tint at rest but gains one under the pointer, like the others.
        const double wash = hovered ? kHoverWash : (face_.unavailable ? 0 : kBandWash);
        const QColor resting = face_.unavailable ? colors_.border : withAlpha(band_, kBandBorder);
        const QColor border = hovered ? withAlpha(band_, kHoverBorder) : resting;
        const double width = selected || focused ? 2 : 1;
        // Focus wins over selection, and selection over hovering, when several apply at once.
        painter_.setPen(QPen(focused ? colors_.text : (selected ? colors_.accent : border), width));
        painter_.setBrush(withAlpha(band_, wash));
        // A pen is centred on its path, so the outline is drawn in by half its width: by 1 for a
        // border of 2, which would otherwise be cut at the card's edge.
        const QRectF outline = canvas.area() - QMarginsF(1, 1, 1, 1) * (width / 2);
        painter_.drawRoundedRect(outline, kCardRadius, kCardRadius);
    }

    /// A section wholly out of the part being painted is left out: only the calendar's top edge shows below the
    /// cards above it, and a card's painting cannot show beyond what its paint event covers.
    void content(const TempiHistoryCardLayout& layout, const Canvas& canvas) const {
        const auto shows = [&](const QRectF& area) {
            return canvas.shows(area.adjusted(-kInkReach, -kInkReach, kInkReach, kInkReach));
        };
        // Applies to all that is painted from here on. The frame is already drawn and keeps its
        // full strength.
        if (face_.unavailable) painter_.setOpacity(kUnavailableOpacity);
        if (shows(layout.heading)) heading(layout.heading);
        if (shows(layout.summary)) summary(layout.summary);
        if (shows(layout.productivity)) {
            line(layout.productivity, 0, label(face_.productivity.metric), value(face_.productivity.metric));
            bar(layout.productivity, face_.productivity.bar, withAlpha(colors_.text, 0.55));
        }
        if (shows(layout.input)) pair(layout.input, face_.input);
        if (shows(layout.mouseFraud)) mouseAndFraud(layout.mouseFraud);
        if (shows(layout.times)) {
            // The separator lies in the gap of 9 that the layout leaves above the times, 6 below
            // the fraud row.
            painter_.fillRect(QRectF(layout.times.left(), layout.times.top() - 3, layout.times.width(), 1), track());
            pair(layout.times, face_.times);
        }
        if (shows(layout.sanctions)) pair(layout.sanctions, face_.sanctions);
    }

private:
    QColor track() const { return withAlpha(colors_.text, 0.09); }

    TextStyle valueStyle(const CompactMetric& metric) const {
        if (metric.stress == Stress::quiet) return {10, 500, colors_.muted};
        return {10, 600, metric.stress == Stress::deduction ? colors_.error() : colors_.text};
    }

    Phrase label(const CompactMetric& metric) const { return {metric.label, {10, 400, colors_.muted}}; }
    Phrase value(const CompactMetric& metric) const { return {metric.value, valueStyle(metric)}; }
    Phrase labelled(const CompactMetric& metric) const { return label(metric).add(metric.value, valueStyle(metric)); }

    // Both phrases share one scale, after the gap between them is set aside, and never grow. In an
    // area 200 wide, phrases of 120 each get (200 - 8) / 240 = 0.8.
    static double scaleFor(const QRectF& area, const Phrase& left, const Phrase& right) {
        return std::min(1.0, (area.width() - kPairGap) / (left.width() + right.width()));
    }

    /// One phrase against each side, `below` the area's top. Both shrink rather than meet: an ellipsis would falsify
    /// them.
    void line(const QRectF& area, double below, const Phrase& left, const Phrase& right) const {
        const double scale = scaleFor(area, left, right);
        // The baseline sits 4 above the bottom of the 15 high line, which leaves room for
        // descenders.
        const double baseline = area.top() + below + kLineHeight - 4;
        left.paint(painter_, {area.left(), baseline}, scale);
        // The scaled width is subtracted, so that a shrunken phrase still ends at the right edge.
        right.paint(painter_, {area.right() - right.width() * scale, baseline}, scale);
    }

    void pair(const QRectF& area, const TempiHistoryMetricPair& metrics) const {
        line(area, 0, labelled(metrics.first), labelled(metrics.second));
    }

    /// Along the bottom of `area`.
    void bar(const QRectF& area, double fraction, QColor color) const {
        const auto fill = [&](double share, QColor ink) {
            painter_.setBrush(ink);
            painter_.drawRoundedRect(QRectF(area.left(), area.bottom() - kBarHeight, area.width() * share, kBarHeight),
                                     kBarHeight / 2, kBarHeight / 2);
        };
        // Without this, the pen left by the frame or by a text would outline the bar.
        painter_.setPen(Qt::NoPen);
        fill(1, track());
        // A fraction of 0 leaves the bare track, and one of 1.2 fills it without running past the
        // area.
        if (fraction > 0) fill(clamp(fraction, 0, 1), color);
    }

    void heading(const QRectF& area) const {
        const TempiHistoryPerformanceHeading& heading = face_.heading;
        // Without a score, the efficiency may be words such as "Repos travaillé", which take a
        // smaller face than a percentage.
        const bool graded = face_.performance.scoreOutOf20().has_value();
        // The title starts 22 - 15 - 1 = 6 down, which puts its baseline 17 below the top. The
        // grade and salary follow at 22, with theirs at 33.
        line(area, kTitleHeight - kLineHeight - 1, {heading.label, {18, 700, colors_.text}},
             {heading.efficiency, {graded ? 15 : 12, graded ? 700 : 600, band_}});
        line(area, kTitleHeight, {heading.grade, {11, 500, colors_.muted}}, {heading.salary, {10, 600, band_}});
        bar(area, heading.bar, band_);
    }

    void summary(const QRectF& area) const {
        const auto figure = [this](const CompactMetric& metric) {
            return Phrase(metric.value, valueStyle(metric).withSize(12));
        };
        line(area, 0, label(face_.summary.first), label(face_.summary.second));
        // Set one unit higher than a full line, which brings each figure closer to its label.
        line(area, kLineHeight - 1, figure(face_.summary.first), figure(face_.summary.second));
    }

    /// The fraud's value is a sentence, so it takes a line of its own, and part of the one above if need be.
    void mouseAndFraud(const QRectF& area) const {
        const auto& [mouse, fraud, tooltip] = face_.mouseFraud;
        // Three settings are tried in turn. In an area 200 wide, label and value 230 wide together
        // scale to 192 / 230, about 0.83, and share the lower line. At 250 they would fall to
        // 0.77, so the label moves up beside the mouse count. A value too wide even alone is split
        // in two.
        if (scaleFor(area, label(fraud), value(fraud)) >= kSmallestScale) {
            line(area, 0, labelled(mouse), {});
            line(area, kLineHeight, label(fraud), value(fraud));
            return;
        }
        line(area, 0, labelled(mouse), label(fraud));
        if (scaleFor(area, {}, value(fraud)) >= kSmallestScale) return line(area, kLineHeight, {}, value(fraud));
        const TextStyle small = valueStyle(fraud).withSize(8);
        // Split at the first separator only: "A · B · C" gives "A" above "B · C". The baselines
        // are 9 apart, at 21 and 30 below the top, so both fit under the label.
        line(area, kLineHeight - 5, {}, {fraud.value.section(u" · "_s, 0, 0), small});
        line(area, kLineHeight + 4, {}, {fraud.value.section(u" · "_s, 1), small});
    }

    QPainter& painter_;
    const TempiHistoryCardFace& face_;
    const TempiThemeColors& colors_;
    const QColor band_;
};

} // namespace

// Heights are fixed, and only the widths follow the card. The heading runs from 8 to 50, the
// summary from 57 to 87, and the sanctions end at 200 whatever the card's height.
TempiHistoryCardLayout::TempiHistoryCardLayout(QSizeF size) : card(QPointF(), size) {
    double top = kTopMargin;
    // Each call takes its area at the current `top` and then moves it down, so the order of the
    // calls below is the order of the sections on the card.
    const auto next = [&](double height, double gapBelow) {
        const QRectF area(kSideMargin, top, size.width() - 2 * kSideMargin, height);
        top += height + gapBelow;
        return area;
    };
    heading = next(kTitleHeight + kLineHeight + 2 + kBarHeight, 7);
    summary = next(2 * kLineHeight, 3);
    productivity = next(kLineHeight + 1 + kBarHeight, 7);
    input = next(kLineHeight, 0);
    mouseFraud = next(2 * kLineHeight, 9);
    times = next(kLineHeight, 0);
    sanctions = next(kLineHeight, 0);
    // The left third of the title row, where the day is written. The fraud area below it is the
    // lower of the two mouse and fraud lines.
    label = {heading.topLeft(), QSizeF(heading.width() / 3, kTitleHeight)};
    fraud = mouseFraud.adjusted(0, kLineHeight, 0, 0);
}

QColor tempiHistoryPerformanceColor(const TempiHistoryPerformance& performance, const TempiThemeColors& colors) {
    using enum TempiHistoryPerformanceBand;
    switch (performance.band()) {
    case unknown: return colors.muted;
    case red: return colors.accent;
    case orange: return colors.isDark() ? kOrangeOnDark : kOrangeOnLight;
    case green:
    case restDayWork: return colors.synthesis;
    case blue: return colors.team;
    }
    // Each band needs a case above: reaching this point is undefined behaviour, not a default
    // colour.
    Q_UNREACHABLE();
}

void tempiPaintHistoryCard(QPainter& painter, const Canvas& canvas, const TempiHistoryCardFace& face, bool selected,
                           const TempiThemeColors& colors) {
    painter.setRenderHint(QPainter::Antialiasing);
    const CardPainter card(painter, face, colors);
    card.frame(canvas, selected);
    // The layout is made from the canvas size at each painting, so it follows a resized card with
    // nothing to keep up to date.
    card.content(TempiHistoryCardLayout(canvas.size), canvas);
}

} // namespace tempi
