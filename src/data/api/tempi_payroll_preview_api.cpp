/*
 * Builds a month's payroll from three sources. The performance rows come first, because they
 * decide which agents get a line and supply the ids for the recall bonuses. The sanctions ledger
 * and the recalls are then awaited together and joined to each row by agent profile id. Answers
 * for another workspace stop the load, while an unreadable ledger only leaves the sanctions
 * unknown.
 */
#include "data/api/tempi_payroll_preview_api.h"

#include "core/date_time.h"
#include "data/api/tempi_bonus_api.h"
#include "data/api/tempi_monthly_performance_loader.h"
#include "data/api/tempi_sanctions_api.h"
#include "domain/pay/tempi_payroll_preview.h"

namespace tempi {

namespace {

/// The month's rows. When some members could not be calculated, the others still make the payroll: the final rows,
/// which the loader hands over before it fails, mark those members as unavailable.
Future<TempiDateRangeResult<TempiPerformanceRow>> monthOf(std::shared_ptr<TempiApi> api,
                                                          TempiPayrollPreviewRequest request) {
    // Shared between this coroutine and the callback. Each bundle replaces the one before, so
    // after a failure it holds the last one handed over.
    const auto last = std::make_shared<std::optional<TempiMonthlyPerformanceBundle>>();
    const auto read = co_await settle(tempiLoadMonthlyPerformance(
        api, {.month = request.month,
              .selectedUserUid = request.memberFilter,
              .timezone = request.timezone,
              .workspaceId = request.workspaceId,
              .seesEveryonesPay = request.seesEveryonesPay,
              .onProgress = [last](TempiMonthlyPerformanceBundle bundle) { *last = std::move(bundle); }}));
    if (read.ok()) co_return read.value().rows;
    // Only missing calculations are tolerated, and only when a bundle arrived; any other failure
    // goes on unchanged.
    if (!read.failure().is<TempiMonthlyUnavailableException>() || !*last) read.failure().rethrow();
    // Incomplete, the month is not editable; whose pay may be seen still follows the policy.
    auto rows = (*last)->rows;
    rows.canEdit = (*last)->policy.canEdit;
    co_return rows;
}

} // namespace

Future<TempiStatTeamResult> tempiLoadPayrollPreview(std::shared_ptr<TempiApi> api, TempiPayrollPreviewRequest request) {
    const TempiDateRangeResult<TempiPerformanceRow> performance = co_await monthOf(api, request);
    // Compared before the other two reads begin, as these use the ids found in the rows.
    if (performance.workspaceId != request.workspaceId) throw FormatError(u"Payroll workspace changed."_s);

    // Any day will do: 17 March gives 1 to 31 March.
    const QDate first = startOfMonth(request.month);
    const QDate last = endOfMonth(first);
    QStringList agentIds;
    for (const auto& row : performance.rows) agentIds.append(row.agentProfileId);

    const auto ledgerRead = TempiSanctionsApi::fetchAttendanceSanctions(
        api,
        {.workspaceId = request.workspaceId, .filter = u"custom"_s, .start = first, .end = last, .ledgerOnly = true});
    const auto recallsRead = TempiRecallsBonusApi::fetchRecallsBonus(
        api, {.workspaceId = request.workspaceId, .month = first, .expectedAgentIds = agentIds});
    co_await all(ledgerRead, recallsRead);
    const std::optional<TempiSanctionsResult> ledger = ledgerRead.result();
    const TempiRecallsBonus recalls = recallsRead.result();
    // No ledger passes this check; only one that was read has a workspace to compare.
    if (ledger && ledger->workspaceId != request.workspaceId) throw FormatError(u"Sanctions workspace changed."_s);

    const auto sums = ledger ? tempiPayrollLedgerSums(ledger->items) : QHash<QString, double>();
    // The sales follow the performance's canEdit, which is why monthOf restores that flag from the
    // policy for an incomplete month.
    TempiStatTeamResult result{
        .workspaceId = request.workspaceId, .start = first, .end = last, .salesVisible = performance.canEdit};
    for (const auto& row : performance.rows) {
        // Unknown and zero stay apart. If the ledger sums 50 for one agent and has nothing for
        // another, they get 50 and 0; without a ledger both get none.
        const auto sanctions = ledger ? std::optional(sums.value(row.agentProfileId)) : std::nullopt;
        result.rows.append(tempiPayrollPreviewRow(row, tempiRecallRowOf(recalls, row.agentProfileId), sanctions));
    }
    co_return result;
}

} // namespace tempi
