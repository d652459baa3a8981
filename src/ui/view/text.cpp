#include "ui/view/text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "ui/view/widget_element.h"

namespace tempi {
namespace {

constexpr int kDefaultSize = 13;
constexpr int kSmallestSize = 8;
constexpr double kLineHeight = 1.35;

/// A text broken into lines for one width.
class Paragraph {
public:
    Paragraph(const Text& text, TextStyle style, int width) : text_(text), style_(std::move(style)), width_(width) {
        QString shown = text.text;
        shown.replace(u'\n', text.maxLines == 1 ? QChar(u' ') : QChar(QChar::LineSeparator));
        if (text.shrinksToFit) shrink(shown);
        const qsizetype cutLine = breakLines(shown);
        if (cutLine >= 0) breakLines(shown.left(cutLine) + elided(shown.mid(cutLine)));
    }

    QSize size() const { return {naturalWidth_, std::max(1, layout_.lineCount()) * lineHeight_}; }

    /// Whether laying out again for `width` would give the same lines.
    bool suits(int width) const { return width == width_ || (width >= naturalWidth_ && (width < width_ || !bound_)); }

    void paint(QPainter& painter, QSize room) const {
        painter.setPen(style_.color);
        const int top = text_.align & Qt::AlignVCenter ? (room.height() - size().height()) / 2 : 0;
        for (int i = 0; i < layout_.lineCount(); ++i) {
            const QTextLine line = layout_.lineAt(i);
            const QSize lineSize(qCeil(line.naturalTextWidth()), lineHeight_);
            const double baseline = std::round((lineHeight_ + capHeight_) / 2);
            line.draw(&painter, QPointF(alignedIn(room, lineSize, text_.align).x(),
                                        top + i * lineHeight_ + baseline - line.ascent()));
        }
    }

private:
    int maxLines() const { return text_.shrinksToFit ? 1 : text_.maxLines; }

    void shrink(const QString& shown) {
        while (style_.size > kSmallestSize && QFontMetricsF(style_.font()).horizontalAdvance(shown) > width_) {
            --style_.size;
            bound_ = true;
        }
    }

    QString elided(QString rest) const {
        const QFontMetricsF metrics(style_.font());
        const qsizetype lineEnd = rest.indexOf(QChar::LineSeparator);
        if (lineEnd >= 0) rest = rest.left(lineEnd) + u"…";
        return metrics.elidedText(rest, Qt::ElideRight, width_);
    }

    /// Answers where the last allowed line starts when text is left after it, else -1.
    qsizetype breakLines(const QString& shown) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        layout_.setText(shown);
        layout_.setFont(style_.font());
        layout_.setTextOption(option);
        layout_.setCacheEnabled(true);
        if (!text_.spans.isEmpty()) layout_.setFormats(formats());
        capHeight_ = QFontMetricsF(layout_.font()).capHeight();

        naturalWidth_ = 0;
        QTextLine last;
        layout_.beginLayout();
        while (layout_.lineCount() < maxLines()) {
            QTextLine line = layout_.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width_);
            naturalWidth_ = std::max(naturalWidth_, qCeil(line.naturalTextWidth()));
            last = line;
        }
        layout_.endLayout();

        const bool leftOver = last.isValid() && last.textStart() + last.textLength() < shown.size();
        bound_ |= leftOver || layout_.lineCount() > shown.count(QChar::LineSeparator) + 1;
        return leftOver ? last.textStart() : -1;
    }

    QList<QTextLayout::FormatRange> formats() const {
        QList<QTextLayout::FormatRange> ranges;
        for (const TextSpan& span : text_.spans) {
            const TextStyle style = span.style.over(style_);
            QTextCharFormat format;
            format.setFont(style.font());
            format.setForeground(style.color);
            ranges.append({span.start, span.length, format});
        }
        return ranges;
    }

    Text text_;
    TextStyle style_;
    int width_;
    int lineHeight_ = qRound(style_.size * kLineHeight);
    QTextLayout layout_;
    double capHeight_ = 0;
    int naturalWidth_ = 0;
    bool bound_ = false;
};

class TextElement : public WidgetElement {
    QAccessible::Role role() const override { return QAccessible::StaticText; }

    void started() override {
        WidgetElement::started();
        widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void viewChanged(const View& old) override {
        if (*old.as<Text>() != inputs<Text>()) paragraph_.reset();
    }

    void build() override {
        const auto inherited = context().find<TextStyle>();
        const TextStyle style = inputs<Text>().style.over(inherited ? *inherited : TextStyle{.size = kDefaultSize});
        if (std::exchange(style_, style) != style) paragraph_.reset();
        if (!paragraph_) widget()->setAccessibleName(inputs<Text>().text);
    }

    QSize arrange(Constraints constraints) override {
        if (!paragraph_ || !paragraph_->suits(constraints.max.width())) {
            paragraph_.emplace(inputs<Text>(), style_, constraints.max.width());
            widget()->update();
        }
        return paragraph_->size();
    }

    void paint(QPainter& painter) override {
        if (paragraph_) paragraph_->paint(painter, size());
    }

    void describe(QList<Sight>& sights) override {
        sights.append({.name = view().node().name, .text = inputs<Text>().text, .bounds = bounds(), .element = this});
    }

    TextStyle style_;
    std::optional<Paragraph> paragraph_;
};

} // namespace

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
    font.setPixelSize(size ? size : kDefaultSize);
    font.setWeight(weight ? QFont::Weight(weight) : QFont::Normal);
    font.setStrikeOut(struckOut);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

std::shared_ptr<Element> Text::createElement() {
    return std::make_shared<TextElement>();
}

} // namespace tempi
