// The grid of the pay pages: one row of cells for each agent, shown with the agents as rows or as columns, with
// columns that the user widens by mouse and by keyboard. It is painted, so that 250 agents stay a handful of widgets.
#pragma once

#include "ui/kit/icon.h"
#include "ui/kit/tempi_matrix_preferences.h"

#include <QImage>

namespace tempi {

/// What one cell shows. The same cell serves both orientations.
struct TempiMatrixCell {
    QString text;
    /// The figure that the text writes: the cell is then aligned to the right, in figures of one width.
    std::optional<double> value;
    /// The cell's ground, drawn as it is, in place of its field's or of the palette's wash.
    QColor tint;
    QString tooltip;
    /// Before the text, or alone.
    Icons icon = Icons::none;
    /// Makes the cell a button; a cell with an icon but without it is a disabled one.
    Callback<> onTap;
    /// Greyed, as an agent who is left out of the totals.
    bool dimmed = false;
    /// A right click, given where it was in the window: where a menu opens.
    Callback<QPoint> onSecondaryTap;
};

/// What a page says of one of its fields, beyond its title; a field it says nothing of takes the grid's own.
struct TempiMatrixColumn {
    /// The width that the column opens with and that a double click on its grip gives back, agents as rows;
    /// none: the grid's.
    std::optional<double> width;
    /// The bounds of the user's widths, agents as rows.
    double minWidth = kMatrixMinWidth;
    double maxWidth = kMatrixMaxWidth;
    /// The field's colour in place of the palette's: that of its heading and, washed, of its cells, in both
    /// orientations.
    QColor color;
    /// The ground of its cells, drawn as it is, in place of the wash of its colour; a cell's tint comes first.
    QColor ground;
};

using TempiMatrixRow = QList<TempiMatrixCell>;

/// How a page reads with its agents as columns, where it says more than the grid's own.
struct TempiMatrixAgentColumns {
    /// The first heading, over the fields' names.
    QString corner = u"Rubrique"_s;
    /// The heading of each row's column, in row order: its text, its tooltip, its look and what a tap and a right
    /// click on it do. A row without one is headed by its first cell.
    QList<TempiMatrixCell> headings;
    /// The fields, by their place among the titles, that show only with the agents as rows.
    QSet<int> rowsOnly;
    /// The cells then do nothing, and each says whose it is as its heading's tooltip does: the heading acts for them.
    bool inertCells = false;
    /// The width and bounds of every agent column, which one grip changes for all; none: each its own, the grid's.
    std::optional<TempiMatrixColumn> agentColumn;
};
using TempiMatrixRows = std::shared_ptr<const QList<TempiMatrixRow>>;

/// Under which names the table keeps its settings: those of the section that shows it. Without a workspace identity
/// nothing is stored.
struct TempiMatrixPlace {
    QString workspaceIdentity;
    QString sectionName;

    bool operator==(const TempiMatrixPlace&) const = default;
};

class TempiMatrixGrid;
struct TempiThemeColors;

/// The table drawn whole, off screen: its headings and every row, in the orientation and widths it has on screen.
class TempiMatrixCapture {
public:
    /// Null before the table has shown rows.
    QImage render(double pixelRatio) const;

    void show(std::shared_ptr<const TempiMatrixGrid> grid, const TempiThemeColors& colors);
    void clear();

private:
    std::shared_ptr<const TempiMatrixGrid> grid_;
    std::shared_ptr<const TempiThemeColors> colors_;
};

struct TempiMatrixTable {
    QString key;
    QString name;
    /// In display order; the first names the row, that is the agent.
    QStringList titles;
    /// What a title says when the pointer rests on it, in the same order; a title without one says itself.
    QStringList titleTooltips;
    /// The fields' own widths and grounds, in the order of the titles; may be shorter, or empty.
    QList<TempiMatrixColumn> columns;
    /// One for each agent, with one cell for each title, the first naming the agent.
    TempiMatrixRows rows;
    /// Shown in place of the grid when there is no row.
    QString emptyText;
    TempiMatrixPlace place;
    /// A right click on a title, wherever the orientation puts it, given where it was in the window.
    Callback<QPoint> onTitleSecondaryTap;
    TempiMatrixAgentColumns agentColumns;
    /// Before the orientation toggle, in the toolbar.
    View leading;
    /// Told of each grid that the table shows, so that it can be drawn into a picture.
    std::shared_ptr<TempiMatrixCapture> capture;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
