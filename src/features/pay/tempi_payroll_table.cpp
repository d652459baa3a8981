/*
 * Turns a month's payroll result into a matrix table, with the turnover behind a toggle and a
 * notice above when some members have no calculation. The state's build filters the rows by the
 * display scope, then asks one function for the titles and another for each row's texts. These two
 * must add or skip the same columns under the same conditions, since cells and titles meet only by
 * position. The free functions depend on their arguments alone; the one thing the state remembers
 * is whether the turnover is shown.
 */
#include "features/pay/tempi_payroll_table.h"

#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_agent_display_scope.h"

namespace tempi {
namespace {

using performance::tempiFormatFcfa;

/// "Prime vente" to "Net estimé".
constexpr int kFiguresAfterTurnover = 6;

// A missing amount becomes a dash, while a real zero is formatted as an amount, so the two stay
// distinct.
QString money(std::optional<double> amount) {
    return amount ? tempiFormatFcfa(*amount) : u"—"_s;
}

/// Each column as wide as its heading or its figures need, so that every column of the payslips, the PDF included,
/// shows in a window of 1 500 px; a heading that needs more opens wider.
QList<TempiMatrixColumn> columnsFor(const QStringList& titles) {
    // The keys are the exact titles that `tempiPayrollTitles` writes. A title changed there but
    // not here still gets a column, but a default one, without its width.
    static const QHash<QString, TempiMatrixColumn> kOwn{
        {u"Agent"_s, {.width = 160}},
        {u"Rang"_s, {.width = 72, .minWidth = 64}},
        {u"Salaire note"_s, {.width = 116}},
        {u"CA du mois"_s, {.width = 120}},
        {u"Prime vente"_s, {.width = 110}},
        {u"Prime performance"_s, {.width = 132}},
        {u"SAV"_s, {.width = 84, .minWidth = 64}},
        {u"Prime relance"_s, {.width = 120}},
        {u"Sanctions"_s, {.width = 110}},
        {u"Net estimé"_s, {.width = 124}},
        {u"PDF"_s, {.width = 64, .minWidth = 56}},
    };
    QList<TempiMatrixColumn> columns;
    for (const QString& title : titles) columns.append(kOwn.value(title));
    return columns;
}

class PayrollTableState : public StateOf<TempiPayrollTable> {
    void inputsChanged(const TempiPayrollTable& old) override {
        const auto& now = inputs().result;
        // The revealed turnover survives a refresh of the same month, but another workspace,
        // another start or a change of `salesVisible` hides it again. So does a missing result on
        // either side: a reload that passes through an empty result starts hidden.
        const bool sameMonth = old.result && now && old.result->workspaceId == now->workspaceId &&
                               old.result->start == now->start && old.result->salesVisible == now->salesVisible;
        if (!sameMonth) revenueShown_ = false;
    }

    /// The turnover hides again when the section is left.
    void scopesChanged() override {
        if (!context().isActive()) revenueShown_ = false;
    }

    View toggle() {
        return IconButton{.name = u"tempi-revenue-toggle"_s,
                          .icon = revenueShown_ ? Icons::visibility_off : Icons::visibility,
                          .tooltip = revenueShown_ ? u"Masquer le CA"_s : u"Afficher le CA"_s,
                          .onTap = [this] { set(revenueShown_, !revenueShown_); }};
    }

    View build(Context context) override {
        const TempiPayrollTable& in = inputs();
        const bool masked = tempiWatchPrivacy(context);
        const auto shown = tempiPayrollVisibleRows(in.result, TempiAgentDisplayScope::of(context));
        // Without a result the table is still built, from a default result and no rows, and shows
        // its empty text.
        const TempiStatTeamResult result = in.result.value_or(TempiStatTeamResult{});
        auto table = std::make_shared<QList<TempiMatrixRow>>();
        for (const auto& row : shown) {
            TempiMatrixRow cells;
            // A member whose month cannot be calculated is left out of the totals, and each of his cells says why.
            const QString why = row.unavailableReason.value_or(QString());
            for (const QString& text : tempiPayrollCells(row, result, in.payslips, revenueShown_, masked))
                cells.append({.text = text, .tooltip = why, .dimmed = !why.isEmpty()});
            if (in.payslips) {
                // The icon stays in every payslip line, but without a net amount, the `pdfEnabled`
                // flag or a handler it gets an empty callback. The row is captured by value,
                // because the tap comes after this loop and its list are gone.
                const bool enabled = in.pdfEnabled && row.netFcfa && in.onPdf;
                cells.append({.tooltip = u"Générer le brouillon PDF"_s,
                              .icon = Icons::picture_as_pdf,
                              .onTap = enabled ? Callback<>([onPdf = in.onPdf, row] { onPdf(row); }) : Callback<>()});
            }
            table->append(cells);
        }
        const QStringList titles = tempiPayrollTitles(result, in.payslips);
        const View matrix = TempiMatrixTable{.key = in.payslips ? u"tempi-payslips-table"_s : u"tempi-payroll-table"_s,
                                             .name = in.payslips ? u"tempi-payslips-table"_s : u"tempi-payroll-table"_s,
                                             .titles = titles,
                                             .columns = columnsFor(titles),
                                             .rows = table,
                                             .emptyText = in.payslips ? u"Aucun bulletin."_s : u"Aucune prime."_s,
                                             .place = in.place,
                                             .leading = when(result.salesVisible, toggle())};
        // Counted over the filtered rows, so the notice speaks only of members in the display
        // scope.
        const QString unavailable = tempiPayrollUnavailableSummary(shown);
        if (unavailable.isEmpty()) return matrix;
        return Column{
            .gap = 12,
            .children = {Notice{.name = u"tempi-payroll-unavailable"_s, .text = unavailable, .tone = Tone::warning},
                         matrix}};
    }

    bool revenueShown_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiPayrollTable::createState() {
    return std::make_shared<PayrollTableState>();
}

View TempiStatTeamTable::build(Context) const {
    return TempiPayrollTable{.result = result, .pdfEnabled = false, .payslips = false, .place = place};
}

// No result gives no rows. An absent `visible` keeps every row, whereas a present but empty set
// keeps none.
QList<TempiStatTeamRow> tempiPayrollVisibleRows(const std::optional<TempiStatTeamResult>& result,
                                                const std::optional<QSet<QString>>& visible) {
    return result ? tempiRowsInDisplayScope(result->rows, visible) : QList<TempiStatTeamRow>();
}

QString tempiPayrollUnavailableSummary(const QList<TempiStatTeamRow>& rows) {
    QStringList reasons;
    QHash<QString, int> counts;
    for (const auto& row : rows) {
        if (!row.unavailableReason) continue;
        // The list keeps the reasons in order of first appearance, which the hash would not. The
        // check must come before the increment, which itself inserts the key. Three rows with
        // reasons A, B, A give "A (2), B (1)" and a total of 3.
        if (!counts.contains(*row.unavailableReason)) reasons.append(*row.unavailableReason);
        ++counts[*row.unavailableReason];
    }
    if (reasons.isEmpty()) return {};
    QStringList entries;
    int total = 0;
    for (const QString& reason : reasons) {
        entries.append(u"%1 (%2)"_s.arg(reason).arg(counts[reason]));
        total += counts[reason];
    }
    return u"%1 calcul(s) indisponible(s) : %2. Les autres membres sont affichés ; les totaux ne comptent pas ces "
           u"membres."_s.arg(total)
               .arg(entries.join(u", "_s));
}

// Payslips swap the rank for a closing PDF column and show the salary note even when sales are not
// visible. With sales visible both forms have 10 columns; without, the payslips have 9 and the
// bonus table 8.
QStringList tempiPayrollTitles(const TempiStatTeamResult& result, bool payslips) {
    QStringList titles{u"Agent"_s};
    if (!payslips) titles.append(u"Rang"_s);
    if (result.salesVisible || payslips) titles.append(u"Salaire note"_s);
    if (result.salesVisible) titles.append(u"CA du mois"_s);
    titles.append(
        {u"Prime vente"_s, u"Prime performance"_s, u"SAV"_s, u"Prime relance"_s, u"Sanctions"_s, u"Net estimé"_s});
    if (payslips) titles.append(u"PDF"_s);
    return titles;
}

// Yields one text per title except "PDF", whose cell the table's build appends last: a payslip
// line with visible sales has 9 texts for 10 titles.
QStringList tempiPayrollCells(const TempiStatTeamRow& row, const TempiStatTeamResult& result, bool payslips,
                              bool revenueShown, bool masked) {
    QStringList cells{tempiPrivateIdentity(row.displayLabel, {.placeholder = u"Membre"_s, .enabled = masked})};
    if (!payslips) cells.append(row.rank >= 1 ? u"#%1"_s.arg(row.rank) : u"—"_s);
    if (row.unavailableReason) {
        // No figure, the turnover hidden like the others': the row says why on hover, and the notice above the table.
        if (result.salesVisible || payslips) cells.append(u"—"_s);
        if (result.salesVisible) cells.append(revenueShown ? u"—"_s : u"••••"_s);
        // The count must match the titles that follow the turnover: a figure added there needs
        // this constant raised too, or these lines come out short.
        for (int figure = 0; figure < kFiguresAfterTurnover; ++figure) cells.append(u"—"_s);
        return cells;
    }
    if (result.salesVisible || payslips) cells.append(money(row.salaryNoteFcfa));
    // While hidden, the amount itself never enters the cell's text, only the dots do.
    if (result.salesVisible) cells.append(revenueShown ? tempiFormatFcfa(row.salesTotalFcfa) : u"••••"_s);
    // An incomplete recall bonus shows a dash rather than a partial sum. Sanctions are held as a
    // positive amount and shown as a deduction, 5000 becoming -5000; zero is handled apart, since
    // negating a floating-point zero gives minus zero.
    cells.append({money(row.salesBonusFcfa), money(row.performanceBonusFcfa), tempiFormatFcfa(0),
                  row.recallBonusComplete ? tempiFormatFcfa(row.recallBonusFcfa) : u"—"_s,
                  row.sanctionsFcfa ? tempiFormatFcfa(*row.sanctionsFcfa == 0 ? 0 : -*row.sanctionsFcfa) : u"—"_s,
                  money(row.netFcfa)});
    return cells;
}

} // namespace tempi
