/*
 * Lays out a table whose columns widen to fill the room and whose rows are built on demand. The
 * width on offer is known only inside ByWidth, so the columns are fitted there, and the header and
 * the rows share the fitted list to stay in line. When the least widths add up to more than the
 * room, the columns keep them and the table scrolls sideways.
 */
#include "ui/kit/table.h"

#include "ui/kit/surfaces.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kRowHeight = 36;

/// The columns, widened by their shares to fill `available`.
QList<TableColumn> fitted(QList<TableColumn> columns, int available) {
    int free = available;
    int shares = 0;
    for (const TableColumn& column : columns) {
        free -= column.width;
        shares += column.flex;
    }
    for (TableColumn& column : columns) {
        // Without spare room, or without a bound to fill, the columns keep their least width.
        if (free <= 0 || available >= kUnbounded || column.flex == 0) continue;
        // Dividing by the shares still to serve hands out the rounding too: 100 spare over flex 1
        // and 2 gives 33, then 67 of the 67 left.
        const int extra = free * column.flex / shares;
        column.width += extra;
        free -= extra;
        shares -= column.flex;
    }
    return columns;
}

View rowOf(const QList<TableColumn>& columns, const Views& cells) {
    Views boxes;
    // Goes by the columns, so a row with too few cells gets empty boxes and extra cells are
    // dropped.
    for (int i = 0; i < columns.size(); ++i)
        boxes.append(Box{.width = columns[i].width,
                         .minHeight = kRowHeight,
                         .padding = {10, 4},
                         .align = Qt::AlignVCenter | (columns[i].numeric ? Qt::AlignRight : Qt::AlignLeft),
                         .child = cells.value(i)});
    return Row{.children = boxes};
}

} // namespace

View Table::build(Context) const {
    return ByWidth{[table = *this](Context context, int available) {
        const auto& colors = tempiColors(context);
        const auto columns = fitted(table.columns, available);
        int width = 0;
        for (const TableColumn& column : columns) width += column.width;

        const Views labels = each(columns, [&](const TableColumn& column) {
            return Text{.text = column.label, .style = TempiTextStyles::label(colors.muted), .maxLines = 1};
        });
        // A row takes 37: its own 36 and one pixel for the divider, which the first row goes
        // without.
        const View rows =
            LazyList{.count = table.rowCount, .rowHeight = kRowHeight + 1, .builder = [=](int row) {
                         return Column{.children = {when(row > 0, Divider{}), rowOf(columns, table.cells(row))}};
                     }};
        const View header = Surface{.fill = colors.surface2, .radius = 6, .child = rowOf(columns, labels)};
        return Scroll{.axis = Qt::Horizontal,
                      .child = Box{.width = width, .child = Column{.children = {header, rows}}}};
    }};
}

Views textCells(const QStringList& texts) {
    return each(texts, [](const QString& text) { return Text{.text = text, .maxLines = 1}; });
}

Views figureCells(const QStringList& figures) {
    return each(figures, [](const QString& figure) { return Text{.text = figure, .shrinksToFit = true}; });
}

} // namespace tempi
