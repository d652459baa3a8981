/*
 * Lays text out, paints it, and shares the results. A text element resolves its style in `build`,
 * fetches a paragraph for the offered width in `arrange` and draws it in `paint`; painting by hand
 * uses single shaped lines instead. Both kinds can come from bounded caches, which hand out
 * pointers to const objects, so an entry that is dropped lives on while a view still holds it. A
 * paragraph that fits whole is also found again for other widths.
 */
#include "ui/view/text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <list>

#include "core/process_wide.h"
#include "ui/view/widget_element.h"

namespace tempi {
namespace {

constexpr int kDefaultSize = 13;
// Shrinking stops here; a text still too wide at this size is cut with an ellipsis.
constexpr int kSmallestSize = 8;
// Times the font size, rounded: 13 gives 17.55, so lines of 18 pixels.
constexpr double kLineHeight = 1.35;
/// Wider than any line of one text, and within what a layout's fixed-point widths hold.
constexpr double kUnboundedLine = 1 << 20;

} // namespace

// The line height is taken from the size before any shrinking, so a figure made smaller keeps the
// height of its neighbours: at size 20 it stays 27 even when the text ends up at 14.
TextLayout::TextLayout(const Text& text, TextStyle style, int width)
    : style_(std::move(style)),
      width_(width),
      maxLines_(text.shrinksToFit ? 1 : text.maxLines),
      shrinks_(text.shrinksToFit),
      lineHeight_(qRound(style_.size * kLineHeight)) {
    QString shown = text.text;
    // `QTextLayout` breaks at a line separator but not at a newline. One character replaces one
    // character, so the spans' offsets stay right.
    shown.replace(u'\n', text.maxLines == 1 ? QChar(u' ') : QChar(QChar::LineSeparator));
    if (text.shrinksToFit) shrink(shown);
    // The first pass finds where the last allowed line starts, the second lays out again with the
    // rest from there on elided. With two lines allowed and the second starting at 40, the first
    // 40 characters stay and what follows is cut to one line's width.
    const qsizetype cutLine = breakLines(shown, text.spans);
    if (cutLine >= 0) breakLines(shown.left(cutLine) + elided(shown.mid(cutLine)), text.spans);
}

QSize TextLayout::size() const {
    // One line's height is the least, even when the layout holds no line.
    return {naturalWidth_, std::max(1, layout_.lineCount()) * lineHeight_};
}

bool TextLayout::suits(int width) const {
    // Laid out for 200 with a widest line of 120 and nothing broken, it suits 120 and everything
    // above. Had a line been broken, it would suit only 120 to 200, as a wider room could take
    // more words into a line.
    return width == width_ || (width >= naturalWidth_ && (width < width_ || !bound_));
}

void TextLayout::paint(QPainter& painter, QSize room, Qt::Alignment align) const {
    painter.setPen(style_.color);
    const int top = align & Qt::AlignVCenter ? (room.height() - size().height()) / 2 : 0;
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        const QSize lineSize(qCeil(line.naturalTextWidth()), lineHeight_);
        // Centres the capitals, not the font's full height, in the line: a line of 18 with
        // capitals of 9 gives 13.5, rounded to 14. The baseline is a whole number within the line,
        // and the ascent comes off below because a line is drawn from its top.
        const double baseline = std::round((lineHeight_ + capHeight_) / 2);
        line.draw(&painter,
                  QPointF(alignedIn(room, lineSize, align).x(), top + i * lineHeight_ + baseline - line.ascent()));
    }
}

void TextLayout::shrink(const QString& shown) {
    // Goes down a pixel at a time and measures again. Marking the layout as bound makes a wider
    // room lay it out anew, where a larger size may fit.
    while (style_.size > kSmallestSize && QFontMetricsF(style_.font()).horizontalAdvance(shown) > width_) {
        --style_.size;
        bound_ = true;
    }
}

QString TextLayout::elided(QString rest) const {
    const QFontMetricsF metrics(style_.font());
    const qsizetype lineEnd = rest.indexOf(QChar::LineSeparator);
    // A break in the rest would end the line early with no sign that more follows, so the ellipsis
    // is written here: "one", a break and "two" become "one…". If that is still too wide, the
    // metrics cut it further.
    if (lineEnd >= 0) rest = rest.left(lineEnd) + u"…";
    return metrics.elidedText(rest, Qt::ElideRight, width_);
}

/// Answers where the last allowed line starts when text is left after it, else -1.
qsizetype TextLayout::breakLines(const QString& shown, const QList<TextSpan>& spans) {
    QTextOption option;
    // A word wider than the whole line is broken inside rather than left to run out of the room.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout_.setText(shown);
    layout_.setFont(style_.font());
    layout_.setTextOption(option);
    // Keeps the shaped glyphs after the layout ends, so that painting does not shape the text
    // again.
    layout_.setCacheEnabled(true);
    if (!spans.isEmpty()) layout_.setFormats(formats(spans));
    capHeight_ = QFontMetricsF(layout_.font()).capHeight();

    naturalWidth_ = 0;
    QTextLine last;
    layout_.beginLayout();
    // Ends at the allowed number of lines or when the text is used up, which an invalid line
    // tells. The lines are given no position, as `paint` steps them by the line height.
    while (layout_.lineCount() < maxLines_) {
        QTextLine line = layout_.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width_);
        naturalWidth_ = std::max(naturalWidth_, qCeil(line.naturalTextWidth()));
        last = line;
    }
    layout_.endLayout();

    const bool leftOver = last.isValid() && last.textStart() + last.textLength() < shown.size();
    // More lines than the written breaks account for means that one was wrapped: with one
    // separator, two lines are as written and three are not. The mark is only ever added, so the
    // second pass, whose shortened text may fit, cannot clear what the first found.
    bound_ |= leftOver || layout_.lineCount() > shown.count(QChar::LineSeparator) + 1;
    return leftOver ? last.textStart() : -1;
}

QList<QTextLayout::FormatRange> TextLayout::formats(const QList<TextSpan>& spans) const {
    QList<QTextLayout::FormatRange> ranges;
    for (const TextSpan& span : spans) {
        // Laid over the text's own resolved style, so a span that sets only a colour keeps the
        // font around it, including a size that was made smaller.
        const TextStyle style = span.style.over(style_);
        QTextCharFormat format;
        format.setFont(style.font());
        format.setForeground(style.color);
        ranges.append({span.start, span.length, format});
    }
    return ranges;
}

namespace {

/// Values by key, the most recently used first, and no more than a given number of them.
template <class Key, class Value>
class Recent {
public:
    // At least one, because `get` returns the front entry after dropping the last; with no room,
    // that would be the entry just made.
    explicit Recent(int capacity) : capacity_(std::max(1, capacity)) {}

    template <class Make>
    std::shared_ptr<const Value> get(const Key& key, Make make) {
        if (const auto found = index_.find(key); found != index_.end()) {
            // Moving a list node leaves its iterator valid, so the index needs no change.
            order_.splice(order_.begin(), order_, found.value());
            return order_.front().second;
        }
        // The value is made before the list or the index changes, so a `make` that throws leaves
        // both as they were.
        order_.emplace_front(key, make());
        index_.insert(key, order_.begin());
        if (std::ssize(order_) > capacity_) {
            // The index goes first, since the key it is asked to remove lives in the list entry
            // that is dropped next.
            index_.remove(order_.back().first);
            order_.pop_back();
        }
        return order_.front().second;
    }

    int size() const { return int(order_.size()); }

private:
    using Entries = std::list<std::pair<Key, std::shared_ptr<const Value>>>;

    int capacity_;
    Entries order_;
    QHash<Key, typename Entries::iterator> index_;
};

/// Everything that shapes a paragraph but its width. Its alignment only places the lines, so texts that differ by it
/// share one.
struct WordsKey {
    QString text;
    QList<TextSpan> spans;
    int maxLines = 0;
    bool shrinksToFit = false;
    TextStyle style;
    // Not passed on to the layout; it only keeps texts for different pixel ratios apart.
    double pixelRatio = 1;

    bool operator==(const WordsKey&) const = default;
};

// Leaves out some fields, such as the family and the spans' contents. Equal keys still hash alike,
// and keys that differ only there collide and are told apart by `==`.
size_t qHash(const WordsKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.style.size, key.style.weight, key.style.color.rgba(), key.maxLines,
                      key.spans.size());
}

struct ParagraphKey {
    WordsKey words;
    int width = 0;

    bool operator==(const ParagraphKey&) const = default;
};

size_t qHash(const ParagraphKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.words, key.width);
}

struct LineKey {
    QString text;
    QFont font;

    bool operator==(const LineKey&) const = default;
};

size_t qHash(const LineKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font);
}

struct CutLineKey {
    QString text;
    QFont font;
    // Compared exactly, so 100 and 100.5 are two entries.
    double width = 0;

    bool operator==(const CutLineKey&) const = default;
};

size_t qHash(const CutLineKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font, key.width);
}

// Holds a paragraph only while it matches the view and the style: `viewChanged` and `build` drop
// it, and `arrange` fetches the next.
class TextElement : public WidgetElement {
    QAccessible::Role role() const override { return QAccessible::StaticText; }

    void started() override {
        WidgetElement::started();
        widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void viewChanged(const View& old) override {
        // The whole description counts, alignment too. The cache may well answer with the same
        // paragraph, but the repaint is asked for in `arrange` only when a paragraph is fetched.
        if (*old.as<Text>() != inputs<Text>()) paragraph_.reset();
    }

    void build() override {
        const auto inherited = context().find<TextStyle>();
        const TextStyle style = inputs<Text>().style.over(inherited ? *inherited : TextStyle{.size = kDefaultSize});
        if (std::exchange(style_, style) != style) paragraph_.reset();
        // A missing paragraph here means that the text or its style changed, or that this is the
        // first build; otherwise the name already stands.
        if (!paragraph_) widget()->setAccessibleName(inputs<Text>().text);
    }

    QSize arrange(Constraints constraints) override {
        // A new width that breaks the lines alike keeps the paragraph and costs neither a lookup
        // nor a repaint.
        if (!paragraph_ || !paragraph_->suits(constraints.max.width())) {
            paragraph_ = TextLayouts::shared().paragraph(inputs<Text>(), style_, constraints.max.width(),
                                                         widget()->devicePixelRatioF());
            widget()->update();
        }
        return paragraph_->size();
    }

    bool paints() const override { return bool(paragraph_); }

    void paint(QPainter& painter) override {
        if (paragraph_) paragraph_->paint(painter, size(), inputs<Text>().align);
    }

    void describe(QList<Sight>& sights) override {
        // Tells the full text, even where the screen shows it cut.
        sights.append({.name = view().node().name, .text = inputs<Text>().text, .bounds = bounds(), .element = this});
    }

    TextStyle style_;
    std::shared_ptr<const TextLayout> paragraph_;
};

} // namespace

// Zero, false, empty and an invalid colour mean unset, so a style cannot undo a base's strike-out
// or letter spacing. A weight of 700 over a base of size 15 gives both.
TextStyle TextStyle::over(const TextStyle& base) const {
    return {.size = size ? size : base.size,
            .weight = weight ? weight : base.weight,
            .color = color.isValid() ? color : base.color,
            .letterSpacing = letterSpacing != 0 ? letterSpacing : base.letterSpacing,
            .struckOut = struckOut || base.struckOut,
            .family = family.isEmpty() ? base.family : family};
}

QFont TextStyle::font() const {
    QFont font;
    if (!family.isEmpty()) font.setFamily(family);
    // Qt takes only pixel sizes above zero, so an unset size falls back to the default.
    font.setPixelSize(size ? size : kDefaultSize);
    font.setWeight(weight ? QFont::Weight(weight) : QFont::Normal);
    font.setStrikeOut(struckOut);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// Its trailing spaces count, as `horizontalAdvance` counts them, so that the line is measured as it was shaped rather
// than shaped a second time.
ShapedLine::ShapedLine(const QString& text, const QFont& font)
    : ShapedLine(text, font, QTextOption::IncludeTrailingSpaces) {}

ShapedLine::ShapedLine(const QString& text, const QFont& font, QTextOption::Flags flags) : layout_(text, font) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(flags);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    layout_.beginLayout();
    // Only one line is ever made, so whatever follows a line separator in the text is not drawn.
    QTextLine line = layout_.createLine();
    if (line.isValid()) line.setLineWidth(kUnboundedLine);
    layout_.endLayout();
    if (line.isValid()) width_ = line.horizontalAdvance();
}

namespace {

/// Whether the font's metrics would read `text` otherwise than as one line of its own characters.
bool breaksOrSeparates(const QString& text) {
    return std::ranges::any_of(text, [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
               c == QChar(0x9c);
    });
}

} // namespace

std::shared_ptr<const ShapedLine> ShapedLine::cut(const QString& text, const QFont& font, double width) {
    // A text that fits is left whole, which its shaped line tells as the metrics would, so most cells are shaped once;
    // one that is too long for its room by its count of characters alone is not shaped whole a second time.
    if (!breaksOrSeparates(text) && text.size() * QFontMetricsF(font).averageCharWidth() < 2 * width) {
        // The constructor is private, which `make_shared` could not reach.
        auto whole = std::shared_ptr<ShapedLine>(new ShapedLine(text, font, QTextOption::IncludeTrailingSpaces));
        if (whole->width() <= width) return whole;
    }
    QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
    // One line, trailing spaces counted, as the painter lays out a text in a rectangle.
    shown.replace(u'\r', u' ').replace(u'\n', u' ');
    return std::shared_ptr<ShapedLine>(new ShapedLine(shown, font, QTextOption::IncludeTrailingSpaces));
}

void ShapedLine::draw(QPainter& painter, QPointF baseline) const {
    if (layout_.lineCount() == 0) return;
    const QTextLine line = layout_.lineAt(0);
    // A line is drawn from its top, so the ascent is taken off the baseline asked for.
    line.draw(&painter, {baseline.x(), baseline.y() - line.ascent()});
}

namespace {

/// Where a line of `width` starts across `area`.
double leftIn(const QRectF& area, double width, Qt::Alignment align) {
    // Negative when the line is wider than the area: 120 in 100 starts at -20 aligned right and at
    // -10 centred.
    if (align & Qt::AlignRight) return area.width() - width;
    if (align & Qt::AlignHCenter) return (area.width() - width) / 2;
    return 0;
}

} // namespace

void ShapedLine::drawIn(QPainter& painter, const QRectF& area, Qt::Alignment align) const {
    if (layout_.text().isEmpty() || layout_.lineCount() == 0) return;
    const QTextLine line = layout_.lineAt(0);
    const double height = line.ascent() + line.descent();
    double top = 0;
    if (align & Qt::AlignBottom)
        top = area.height() - height;
    else if (align & Qt::AlignVCenter)
        top = (area.height() - height) / 2;
    const QPointF at(area.x() + leftIn(area, line.horizontalAdvance(), align), area.y() + top);
    const QRectF bounds(area.x() + leftIn(area, line.naturalTextWidth(), align), area.y() + top,
                        line.naturalTextWidth(), height);
    // Most of the cost of clipping is spared when the line lies inside. Otherwise the clip is
    // intersected, so that one set by the caller still holds, and is restored afterwards.
    if (area.contains(bounds)) return line.draw(&painter, at);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    line.draw(&painter, at);
    painter.restore();
}

struct TextLayouts::Kept {
    Kept(int paragraphCount, int lineCount, int cutLineCount)
        : paragraphs(paragraphCount), lines(lineCount), cutLines(cutLineCount), wholeBound(2 * paragraphCount) {}

    std::shared_ptr<const TextLayout> wholeFor(const WordsKey& words, int width) const {
        const auto found = whole.constFind(words);
        if (found == whole.cend()) return nullptr;
        // The entry does not keep its layout alive, so it may have expired; one that is alive may
        // still be too wide for this room.
        auto layout = found->lock();
        return layout && layout->suits(width) ? layout : nullptr;
    }

    void keepWhole(const WordsKey& words, const std::shared_ptr<const TextLayout>& layout) {
        whole.insert(words, layout);
        // Those that nothing holds any more go, each time it has doubled.
        if (whole.size() <= wholeBound) return;
        whole.removeIf([](const auto& kept) { return kept.value().expired(); });
        // With a bound of 512, the sweep comes at 513 entries; if 300 are still held, the next
        // waits until there are more than 600. The bound never falls, so sweeps stay rare.
        wholeBound = std::max(wholeBound, 2 * int(whole.size()));
    }

    Recent<ParagraphKey, TextLayout> paragraphs;
    Recent<LineKey, ShapedLine> lines;
    Recent<CutLineKey, ShapedLine> cutLines;
    /// Of the paragraphs, the last that fits whole for each text, while a view or the cache holds it.
    QHash<WordsKey, std::weak_ptr<const TextLayout>> whole;
    int wholeBound;
};

TextLayouts::TextLayouts(int paragraphs, int lines, int cutLines)
    : kept_(std::make_unique<Kept>(paragraphs, lines, cutLines)) {}

// Defined here, where `Kept` is complete, as the `unique_ptr` needs it to be to delete it.
TextLayouts::~TextLayouts() = default;

TextLayouts& TextLayouts::shared() {
    return processWide<TextLayouts>();
}

std::shared_ptr<const TextLayout> TextLayouts::paragraph(const Text& text, const TextStyle& style, int width,
                                                         double pixelRatio) {
    const ParagraphKey key{.words = {.text = text.text,
                                     .spans = text.spans,
                                     .maxLines = text.maxLines,
                                     .shrinksToFit = text.shrinksToFit,
                                     .style = style,
                                     .pixelRatio = pixelRatio},
                           .width = width};
    // Runs only when this exact width is not cached. A paragraph laid out for 200 whose widest
    // line is 120 then also answers for 300, and is entered under that width as the same object.
    return kept_->paragraphs.get(key, [&] {
        if (auto whole = kept_->wholeFor(key.words, width)) return whole;
        auto made = std::make_shared<const TextLayout>(text, style, width);
        if (made->fitsAtAnyWidthThatHoldsIt()) kept_->keepWhole(key.words, made);
        return made;
    });
}

std::shared_ptr<const ShapedLine> TextLayouts::line(const QString& text, const QFont& font) {
    return kept_->lines.get({text, font}, [&] { return std::make_shared<const ShapedLine>(text, font); });
}

std::shared_ptr<const ShapedLine> TextLayouts::cutLine(const QString& text, const QFont& font, double width) {
    return kept_->cutLines.get({text, font, width}, [&] { return ShapedLine::cut(text, font, width); });
}

int TextLayouts::size() const {
    // Counts entries, so a paragraph shared by two widths counts twice; the index of whole ones is
    // not counted.
    return kept_->paragraphs.size() + kept_->lines.size() + kept_->cutLines.size();
}

std::shared_ptr<Element> Text::createElement() {
    return std::make_shared<TextElement>();
}

} // namespace tempi
