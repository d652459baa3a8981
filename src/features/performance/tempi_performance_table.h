// The monthly performance table: its toolbar, the chosen columns, the agents left out of the totals and the month's
// summary, over the matrix table, which keeps its own orientation and widths. The same view, in a large dialog, is the
// expanded table.
#pragma once

#include "core/future.h"
#include "domain/performance/tempi_performance_columns.h"
#include "ui/kit/icon.h"
#include "ui/kit/tempi_matrix_table.h"
#include "ui/kit/theme.h"

namespace tempi {

struct TempiPerformanceTable {
    QList<TempiPerformanceRow> rows;
    /// Opens the member's month.
    Callback<TempiPerformanceRow> onDetails;
    /// None inside the expanded table.
    Callback<> onOpenExpanded;
    /// Name the picture of the table; the expanded table has none.
    std::optional<QDate> monthStart;
    std::optional<QDate> monthEnd;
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

/// A column as it is drawn: its texts, its icon and its colour in the theme.
struct TempiPerformanceColumnDef {
    TempiPerformanceColumnKey key;
    QString label;
    QString description;
    Icons icon = Icons::none;
    QColor color;
};

TempiPerformanceColumnDef tempiPerformanceColumnDef(TempiPerformanceColumnKey key, bool dark);

/// What heads an agent's column, agents as columns: the agent's code in capitals, else the label; "Membre" while
/// identities are masked.
QString tempiPerformanceAgentHeading(const TempiPerformanceRow& row);

/// The bounds of a column that the user resizes.
inline constexpr double kPerformanceColumnMinWidth = 58;
inline constexpr double kPerformanceColumnMaxWidth = 280;
/// What the table tells the grid of a column: its default width, its bounds and its ground.
TempiMatrixColumn tempiPerformanceMatrixColumn(const TempiPerformanceColumnDef& def, bool dark);
/// The column's colour, washed over its cells.
QColor tempiPerformanceColumnBackgroundColor(TempiPerformanceColumnKey key, bool dark);
/// The ground of the month's summary.
QColor tempiPerformanceSummaryRowColor(const TempiThemeColors& colors);

/// One agent's cells, greyed when the agent is left out of the totals.
TempiMatrixRow tempiPerformanceAgentCells(const TempiPerformanceRow& row, bool excluded,
                                          const TempiPerformanceColumnKeys& columns,
                                          const TempiPerformanceFigureRules& rules, const TempiThemeColors& colors);
/// The month's summary over the included agents; none without one.
std::optional<TempiMatrixRow> tempiPerformanceSummaryCells(const QList<TempiPerformanceRow>& included,
                                                           const TempiPerformanceColumnKeys& columns,
                                                           const TempiPerformanceFigureRules& rules,
                                                           const TempiThemeColors& colors);

/// Offers to leave the agent out of the totals, or to count them again; calls `onToggle` with their id when chosen.
Future<> showTempiPerformanceInclusionMenu(Context context, bool excluded, Callback<QString> onToggle, QPoint position,
                                           TempiPerformanceRow row);

/// The controls above the table.
struct TempiPerformanceTableToolbar {
    bool salesDetails = false;
    bool salesDetailsAvailable = false;
    Callback<bool> onSalesDetails;
    bool ownerToggleAvailable = false;
    bool ownersIncluded = false;
    Callback<bool> onOwnersIncluded;
    Callback<> onConfigure;
    Callback<> onExpand;
    bool capturing = false;
    Callback<> onDownloadCapture;
    Callback<> onCopyCapture;

    View build(Context) const;
};

/// Answers the chosen columns, or none when the dialog is cancelled.
Future<std::optional<TempiPerformanceColumnKeys>> showTempiPerformanceColumnDialog(Context context,
                                                                                   TempiPerformanceColumnKeys visible);

struct TempiPerformanceExpandedTable {
    TempiPerformanceTable table;
};
/// Ends when the dialog is closed. Its exclusions are its own copy, and each change is reported to the caller.
Future<> showTempiPerformanceExpandedTable(Context context, TempiPerformanceExpandedTable expanded);

QColor tempiPerformanceColumnColor(TempiPerformanceColumnKey key, bool dark);

} // namespace tempi
