// A table for inside a Page. It scrolls sideways when narrow, and builds only the rows in sight.
#pragma once

#include "ui/view/view.h"

namespace tempi {

struct TableColumn {
    QString label;
    /// The least it takes; `flex` is its share of the room left over.
    int width = 110;
    int flex = 1;
    /// Aligned to the right.
    bool numeric = false;
};

struct Table {
    QString key;
    QString name;
    QList<TableColumn> columns;
    int rowCount = 0;
    /// A row's cells, in the order of the columns.
    std::function<Views(int row)> cells;

    View build(Context) const;
};

/// Cells of one line of text each.
Views textCells(const QStringList& texts);

/// Cells that shrink when too long, as an ellipsis would falsify a figure.
Views figureCells(const QStringList& figures);

} // namespace tempi
