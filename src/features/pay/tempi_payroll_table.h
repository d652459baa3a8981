// The month's payroll, one line per agent of the display scope: the bonus page shows it as it is, the payslips page
// with a draft PDF button on each line. The month's turnover stays hidden until it is asked for.
#pragma once

#include "domain/pay/tempi_payroll.h"
#include "ui/kit/tempi_matrix_table.h"

namespace tempi {

struct TempiPayrollTable {
    std::optional<TempiStatTeamResult> result;
    Callback<TempiStatTeamRow> onPdf;
    bool pdfEnabled = false;
    bool payslips = false;
    TempiMatrixPlace place;

    static std::shared_ptr<ViewState> createState();
};

/// The bonus page's statistics: the payroll as it stands, without payslips.
struct TempiStatTeamTable {
    std::optional<TempiStatTeamResult> result;
    TempiMatrixPlace place;

    View build(Context) const;
};

/// The rows whose agent the display scope leaves; all of them without one.
template <class Row>
QList<Row> tempiRowsInDisplayScope(const QList<Row>& rows, const std::optional<QSet<QString>>& visible) {
    if (!visible) return rows;
    QList<Row> kept;
    for (const Row& row : rows)
        if (visible->contains(row.agentProfileId)) kept.append(row);
    return kept;
}

QList<TempiStatTeamRow> tempiPayrollVisibleRows(const std::optional<TempiStatTeamResult>& result,
                                                const std::optional<QSet<QString>>& visible);

/// How many members have no calculation, by reason; empty when every one has.
QString tempiPayrollUnavailableSummary(const QList<TempiStatTeamRow>& rows);

/// The column titles of the table, in their order.
QStringList tempiPayrollTitles(const TempiStatTeamResult& result, bool payslips);

/// One line's cells as the table writes them, the PDF button's apart.
QStringList tempiPayrollCells(const TempiStatTeamRow& row, const TempiStatTeamResult& result, bool payslips,
                              bool revenueShown, bool masked);

} // namespace tempi
