// The columns of the monthly performance table and what each shows for an agent and for the whole month: pure texts,
// which both layouts of the table only arrange.
#pragma once

#include "domain/performance/tempi_monthly_performance_summary.h"

#include <QSet>

namespace tempi {

/// In this order; it is also the order of the columns on screen.
enum class TempiPerformanceColumnKey {
    rank,
    agent,
    note,
    efficiency,
    minimumThreshold,
    monthlySalary,
    salaryNote,
    savedSalary,
    threshold,
    paidPercent,
    productivity,
    expectedProductivity,
    salesTurnover,
    salesBonus,
    overtimePay,
    actions,
};

using TempiPerformanceColumnKeys = QList<TempiPerformanceColumnKey>;

struct TempiPerformanceColumnText {
    TempiPerformanceColumnKey key;
    QString label;
    QString description;
    double defaultWidth = 0;
};

/// Every column that is ever shown, in display order: all but the sales turnover.
const QList<TempiPerformanceColumnText>& tempiPerformanceColumns();
const TempiPerformanceColumnText& tempiPerformanceColumn(TempiPerformanceColumnKey key);
QString tempiPerformanceColumnName(TempiPerformanceColumnKey key);
double tempiDefaultPerformanceColumnWidth(TempiPerformanceColumnKey key);

/// Those that cannot be hidden.
bool tempiIsAlwaysVisibleColumn(TempiPerformanceColumnKey key);
/// All but the sales turnover and the sales bonus.
const TempiPerformanceColumnKeys& tempiDefaultPerformanceColumnKeys();

enum class TempiPerformanceColumnPreset { priority, salary, all, none };
/// With the columns that are always shown.
TempiPerformanceColumnKeys tempiPerformancePresetKeys(TempiPerformanceColumnPreset preset);
/// Drops what has no column and adds those that are always shown.
TempiPerformanceColumnKeys tempiSanitizePerformanceVisibleKeys(const TempiPerformanceColumnKeys& keys);
/// The chosen ones in display order, with the sales bonus when its report is on.
TempiPerformanceColumnKeys tempiVisiblePerformanceColumns(const TempiPerformanceColumnKeys& chosen, bool salesDetails);

struct TempiPerformanceFigureRules {
    bool salesCap = true;
    double overtimePercent = 20;

    bool operator==(const TempiPerformanceFigureRules&) const = default;
};

/// One agent's figure; the state of a row that has no calculation in its place.
QString tempiPerformanceCellText(TempiPerformanceColumnKey key, const TempiPerformanceRow& row,
                                 const TempiPerformanceFigureRules& rules);
/// What hovering an agent's figure says.
QString tempiPerformanceCellTooltip(TempiPerformanceColumnKey key, const TempiPerformanceRow& row,
                                    const TempiPerformanceFigureRules& rules);

struct TempiPerformanceCellFace {
    QString text;
    QString tooltip;
};
/// The two above for each of the columns, the row's state and each figure's text worked out once: a team's table
/// makes some 3,750 of them as it opens.
QList<TempiPerformanceCellFace> tempiPerformanceCells(const TempiPerformanceColumnKeys& columns,
                                                      const TempiPerformanceRow& row,
                                                      const TempiPerformanceFigureRules& rules);

/// "Ensemble · 12 agents", or "Partiel · 10/12 calculés".
QString tempiPerformanceSummaryScope(const TempiMonthlyPerformanceSummary& summary);
QString tempiPerformanceSummaryValue(TempiPerformanceColumnKey key, const TempiMonthlyPerformanceSummary& summary,
                                     const TempiPerformanceFigureRules& rules);
QString tempiPerformanceSummaryTooltip(TempiPerformanceColumnKey key, const TempiMonthlyPerformanceSummary& summary,
                                       bool transposed);

QList<TempiPerformanceRow> tempiIncludedPerformanceRows(const QList<TempiPerformanceRow>& rows,
                                                        const QSet<QString>& excludedIds);
bool tempiPerformanceOwnersIncluded(const QSet<QString>& ownerIds, const QSet<QString>& excludedIds);

/// "3 calcul(s) indisponible(s) : Salaire manquant (2), Compte non relié (1)."
QString tempiUnavailableSummary(const QList<TempiPerformanceRow>& rows);

} // namespace tempi
