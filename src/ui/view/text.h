// Text on screen. It is always plain, so nothing that comes from outside can become markup.
#pragma once

#include <QColor>
#include <QFont>
#include <QTextLayout>

#include "ui/view/view.h"

namespace tempi {

/// What is left unset comes from the nearest Provide<TextStyle>.
struct TextStyle {
    int size = 0;
    /// 400 is regular, 700 bold.
    int weight = 0;
    QColor color;
    double letterSpacing = 0;
    bool struckOut = false;
    QString family;

    TextStyle over(const TextStyle& base) const;
    TextStyle withColor(QColor other) const { return TextStyle{.color = other}.over(*this); }
    TextStyle withWeight(int other) const { return TextStyle{.weight = other}.over(*this); }
    TextStyle withSize(int other) const { return TextStyle{.size = other}.over(*this); }

    /// For painting text by hand.
    QFont font() const;

    bool operator==(const TextStyle&) const = default;
};

/// A stretch of a text in another style.
struct TextSpan {
    int start = 0;
    int length = 0;
    TextStyle style;

    bool operator==(const TextSpan&) const = default;
};

/// Wraps to the available width. What exceeds `maxLines` ends in an ellipsis.
struct Text {
    QString key;
    QString name;
    QString text;
    TextStyle style;
    QList<TextSpan> spans;
    Qt::Alignment align = Qt::AlignLeft;
    int maxLines = kUnbounded;
    /// One line, in a smaller size where it would not fit: for figures, which an ellipsis would falsify.
    bool shrinksToFit = false;

    bool operator==(const Text&) const = default;
    static std::shared_ptr<Element> createElement();
};

/// A text broken into lines for one width, in its resolved style. Once made it does not change, so that views showing
/// the same text share it.
class TextLayout {
public:
    TextLayout(const Text& text, TextStyle style, int width);

    QSize size() const;
    /// Whether laying out again for `width` would give the same lines.
    bool suits(int width) const;
    /// Whether every width that holds its widest line lays it out alike: it is whole, each line as it was written, and
    /// it is not one that would be made smaller to fit, which the font's metrics decide rather than its lines.
    bool fitsAtAnyWidthThatHoldsIt() const { return !bound_ && !shrinks_; }
    void paint(QPainter& painter, QSize room, Qt::Alignment align) const;

private:
    void shrink(const QString& shown);
    QString elided(QString rest) const;
    qsizetype breakLines(const QString& shown, const QList<TextSpan>& spans);
    QList<QTextLayout::FormatRange> formats(const QList<TextSpan>& spans) const;

    TextStyle style_;
    int width_;
    int maxLines_;
    bool shrinks_;
    int lineHeight_;
    QTextLayout layout_;
    double capHeight_ = 0;
    int naturalWidth_ = 0;
    /// Whether its lines depend on its width: a line was broken or cut, or the size made smaller.
    bool bound_ = false;
};

/// One line shaped once, for painting by hand: it is drawn as `QPainter::drawText` would draw it.
class ShapedLine {
public:
    ShapedLine(const QString& text, const QFont& font);

    /// `text` cut with an ellipsis to `width`, as a painted table writes one cell: drawn by `drawIn` as
    /// `QPainter::drawText` draws one line in a rectangle. Its width is the advance of its laid-out line.
    static std::shared_ptr<const ShapedLine> cut(const QString& text, const QFont& font, double width);

    /// What it shows: for a cut line, the words as far as they fit and the ellipsis.
    QString text() const { return layout_.text(); }
    /// As `QFontMetricsF::horizontalAdvance` measures it.
    double width() const { return width_; }
    void draw(QPainter& painter, QPointF baseline) const;
    /// Placed by `align` in `area`, and clipped to it where it would reach out of it.
    void drawIn(QPainter& painter, const QRectF& area, Qt::Alignment align) const;

private:
    ShapedLine(const QString& text, const QFont& font, QTextOption::Flags flags);

    QTextLayout layout_;
    double width_ = 0;
};

/// The layouts that texts of the same words, style, width and pixel ratio share, so that a text shown again, or by many
/// views at once, is shaped once. A text that fits whole at one width is laid out alike at every width that holds it,
/// so one shaped for another width is shared too. It holds a bounded number of each kind, dropping the least recently
/// used first: enough for the texts of a page, and the words of a month's day cards.
class TextLayouts {
public:
    static constexpr int kParagraphs = 256;
    static constexpr int kLines = 512;
    /// The cells of a table in sight, its headings and the planning's week.
    static constexpr int kCutLines = 512;

    explicit TextLayouts(int paragraphs = kParagraphs, int lines = kLines, int cutLines = kCutLines);
    ~TextLayouts();

    /// The one of the process, for the UI thread.
    static TextLayouts& shared();

    /// For `text` in `style`, already resolved against the styles around it.
    std::shared_ptr<const TextLayout> paragraph(const Text& text, const TextStyle& style, int width, double pixelRatio);
    std::shared_ptr<const ShapedLine> line(const QString& text, const QFont& font);
    /// `ShapedLine::cut`.
    std::shared_ptr<const ShapedLine> cutLine(const QString& text, const QFont& font, double width);
    int size() const;

private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

} // namespace tempi
