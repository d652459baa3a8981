// The monthly performance table: its toolbar, the chosen columns, the agents left out of the totals and the month's
// summary, over the matrix table, which keeps its own orientation and widths. The same view, in a large dialog, is the
// expanded table.
#pragma once

#include "core/future.h"
#include "domain/performance/tempi_performance_columns.h"
#include "ui/kit/icon.h"
#include "ui/kit/tempi_matrix_table.h"

namespace tempi {

struct TempiPerformanceTable {
    QList<TempiPerformanceRow> rows;
    /// None inside the expanded table.
    Callback<> onOpenExpanded;
    bool expanded = false;
    TempiPerformanceFigureRules rules;
    bool salesDetailsAvailable = false;
    bool canManageInclusion = false;
    QSet<QString> excludedIds;
    QSet<QString> ownerIds;
    Callback<QString> onToggleAgent;
    Callback<bool> onSetOwnersIncluded;
    /// Where the matrix keeps its orientation and widths; none in the expanded table.
    TempiMatrixPlace place;
    OptionalText userId;

    static std::shared_ptr<ViewState> createState();
};

/// The month's cells: one row for each agent, then the summary over the included ones when there are some.
QList<TempiMatrixRow> tempiPerformanceMatrixRows(const QList<TempiPerformanceRow>& rows,
                                                 const TempiPerformanceColumnKeys& columns,
                                                 const QSet<QString>& excludedIds,
                                                 const TempiPerformanceFigureRules& rules);

/// Answers the chosen columns, or none when the dialog is cancelled.
Future<std::optional<TempiPerformanceColumnKeys>> showTempiPerformanceColumnDialog(Context context,
                                                                                   TempiPerformanceColumnKeys visible);

struct TempiPerformanceExpandedTable {
    TempiPerformanceTable table;
};
/// Ends when the dialog is closed. Its exclusions are its own copy, and each change is reported to the caller.
Future<> showTempiPerformanceExpandedTable(Context context, TempiPerformanceExpandedTable expanded);

Icons tempiPerformanceColumnIcon(TempiPerformanceColumnKey key);
QColor tempiPerformanceColumnColor(TempiPerformanceColumnKey key, bool dark);

} // namespace tempi
