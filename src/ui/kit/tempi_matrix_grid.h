// How a matrix table places its cells in either orientation, and how it paints its headings and its body.
#pragma once

#include "ui/kit/tempi_matrix_table.h"
#include "ui/kit/theme.h"
#include "ui/view/painted.h"

namespace tempi {

/// A row of the grid and the line beneath it; the headings take as much.
inline constexpr int kMatrixRowPitch = 49;

/// What each place of the grid shows. Agents as columns, the first column names the fields and each other one is an
/// agent, headed by the agent's first cell or the page's heading for it; the body rows are the fields after the first,
/// but those that the page shows only with agents as rows.
class TempiMatrixGrid {
public:
    TempiMatrixGrid(const TempiMatrixTable& table, bool transposed);

    bool transposed() const { return transposed_; }
    int columnCount() const { return transposed_ ? int(rows_->size()) + 1 : int(titles_.size()); }
    int bodyRowCount() const { return transposed_ ? int(shownFields_.size()) : int(rows_->size()); }

    QString heading(int column) const;
    /// A column's heading: a field's, agents as rows; agents as columns, the page's heading for the agent, if any.
    const TempiMatrixCell& headingCell(int column) const;
    const TempiMatrixCell& cell(int row, int column) const;
    /// Whether a body cell answers a tap and a right click: agents as columns, a page may leave that to the headings.
    bool acts(int row, int column) const;
    /// What a body cell says when the pointer rests on it.
    QString tooltip(int row, int column) const;
    /// The field that a body cell shows: a field keeps its colour in both orientations.
    int fieldIndex(int row, int column) const { return transposed_ ? shownFields_.value(row) : column; }
    /// A heading's colour: its field's, agents as rows, else its place in the palette.
    QColor headingColor(int column) const;

    /// Under which the user's width of a column is kept. The two orientations keep theirs apart.
    QString widthKey(int column) const;
    /// A column's width and bounds in this orientation; its colours are those of `headingColor` and `ground`.
    TempiMatrixColumn column(int column) const;
    /// What a double click on a column's grip gives: the page's width for it, else one width for every column.
    double resetWidth(int column) const;
    /// The ground of a body cell that has no tint of its own: its field's, else the wash of its field's colour.
    QColor ground(int row, int column) const;

    void setWidths(const QList<int>& widths);
    int width(int column) const { return widths_.value(column); }
    int left(int column) const { return lefts_.value(column); }
    int totalWidth() const { return lefts_.isEmpty() ? 0 : lefts_.last() + widths_.last(); }

private:
    /// Agents as columns, a page may give every agent one width.
    bool sharesAgentWidth(int column) const;
    /// What a heading's text and its grip take.
    double headingWidth(int column) const;
    double openingWidth(int column, double given) const;

    QStringList titles_;
    TempiMatrixRows rows_;
    bool transposed_;
    /// The titles with their tooltips and right click: the headings, agents as rows, else the first cells of the
    /// body rows after the first title.
    QList<TempiMatrixCell> fieldCells_;
    QList<TempiMatrixColumn> fields_;
    TempiMatrixAgentColumns agentColumns_;
    /// Agents as columns, the fields that head the body rows, by their place among the titles.
    QList<int> shownFields_;
    /// What each field's heading needs, agents as rows; the corner's, agents as columns.
    QList<double> headingWidths_;
    QList<int> widths_;
    QList<int> lefts_;
};

using TempiMatrixGridRef = std::shared_ptr<const TempiMatrixGrid>;

QColor tempiMatrixPaletteColor(int index);

/// Measures a table's headings ahead, as its first frame would: a page calls it in a turn of its own while its rows
/// are on their way, so that the frame in which they come only looks the measures up.
void tempiMeasureMatrixHeadings(const QStringList& titles);

/// One line of `text` in `area`, cut with an ellipsis where it does not fit: how painted tables write their cells.
void tempiPaintCutText(QPainter& painter, const QRectF& area, const QString& text, const QFont& font,
                       const QColor& color, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

/// The headings, one strip `kMatrixRowPitch` high; the grips lie over its right edges.
View tempiMatrixHeadings(const TempiMatrixGridRef& grid, const TempiThemeColors& colors);

/// The body, of which only what is in sight is painted.
View tempiMatrixBody(const TempiMatrixGridRef& grid, const TempiThemeColors& colors);

} // namespace tempi
