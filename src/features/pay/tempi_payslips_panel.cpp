/*
 * Shows one month's payroll as a table and exports a row as a draft payslip. The cache controller
 * holds the result, the error and the loading state; load() binds it to the page's key and
 * refreshes it, and build() draws whatever it holds at that moment. An export takes its period
 * from the loaded result, not from the inputs, and one flag keeps a second export from starting
 * while the first runs.
 */
#include "features/pay/tempi_payslips_panel.h"

#include "features/panels/tempi_cached_panel_status.h"
#include "features/pay/tempi_payroll_table.h"
#include "features/pay/tempi_payslip_draft.h"
#include "ui/kit/kit.h"
#include "viewmodel/page_cache/tempi_panel_cache_controller.h"
#include "viewmodel/tempi_payroll_read.h"

namespace tempi {
namespace {

constexpr auto kHistoricalMaxAge = 45s;

using Controller = TempiPanelCacheController<TempiStatTeamResult>;

class PayslipsState : public StateOf<TempiPayslipsPanel> {
    void started() override { load(false); }

    void inputsChanged(const TempiPayslipsPanel& old) override {
        const auto& now = inputs();
        if (old.workspaceId != now.workspaceId || old.cacheKey != now.cacheKey || old.pageCache != now.pageCache)
            load(false);
    }

    void disposed() override { controller_->cancel(); }

    TempiScopedCacheKey pageKey() const {
        // The source text is part of the key, so changing it gives the page a different key from
        // the one used before.
        return inputs().cacheKey.forPage(TempiPageId::bulletins, {{u"source"_s, u"monthly-payroll-recalls-v2"_s}});
    }

    Future<> load(bool force) {
        // Copied because the coroutine outlives this call and the inputs may change while it
        // waits.
        const TempiPayslipsPanel in = inputs();
        controller_->bind(in.pageCache, pageKey());
        if (!in.workspaceId) co_return rebuild();
        // The payroll is read by whole months: a range that starts on 10 March asks for the month
        // of 1 March, whatever its end.
        const TempiSharedPayrollRead read{.cache = in.pageCache,
                                          .force = force,
                                          .month = startOfMonth(in.cacheKey.range.start),
                                          .api = in.service->api(),
                                          .baseKey = in.cacheKey,
                                          .timezone = in.cacheKey.timezone,
                                          .workspaceId = *in.workspaceId,
                                          .seesEveryonesPay = in.canManage};
        // The refresh is started, the page redrawn, and only then is the answer awaited, so that
        // the wait itself can be shown. The panel may be gone by the time it ends, hence the
        // mounted() test before the second redraw.
        auto refresh = controller_->refresh([read] { return tempiSharedPayrollPreview(read); }, force);
        rebuild();
        co_await refresh;
        if (mounted()) rebuild();
    }

    /// A draft is drawn only from a month that is on show, settled, and the page's.
    bool mayExport(const TempiStatTeamRow& row) const {
        // Repeats the conditions of the button's flag in build() at the moment of the tap, and
        // adds the workspace and the row's own net. A row with a net but no salary note still
        // passes; tempiBuildPayslipDraft refuses it, and exportRow shows its error message.
        const auto& result = controller_->data();
        return !exporting_ && result && !controller_->error() && !controller_->isLoading() &&
               result->workspaceId == inputs().workspaceId && inputs().canManage && result->salesVisible &&
               row.netFcfa.has_value();
    }

    Future<> exportRow(TempiStatTeamRow row) {
        if (!mayExport(row)) co_return;
        // A copy, because a reload during the export may replace the controller's data.
        const TempiStatTeamResult result = *controller_->data();
        set(exporting_, true);
        // settle() turns a failure into a value, so the code below still runs and clears the
        // exporting flag after an error.
        const auto shared = co_await settle(tempiSharePayslipDraft(row, result.start, result.end));
        if (!mounted()) co_return;
        if (!shared.ok())
            showMessage(context(), {.text = u"Le PDF n’a pas pu être généré. Veuillez réessayer."_s,
                                    .tone = Tone::danger,
                                    .duration = 4s});
        set(exporting_, false);
    }

    View build(Context) override {
        const TempiPayslipsPanel& in = inputs();
        const auto& result = controller_->data();
        const bool loading = controller_->isLoading();
        const auto retry = [this] { load(true); };
        Views children{Wrap{.name = u"tempi-payslips-header"_s,
                            .gap = 12,
                            .lineGap = 8,
                            .children = {Text{.text = u"Bulletins de paie · brouillons"_s, .style = {18, 700}},
                                         Button{.name = u"tempi-payslips-refresh"_s,
                                                .label = u"Actualiser"_s,
                                                .icon = Icons::refresh,
                                                .onTap = tapIf(!loading, retry)}}},
                       Muted{.text = u"Brouillons · non validés et non payés"_s}};
        if (result)
            children.append(Text{
                .name = u"tempi-payslips-month"_s,
                .text = u"Mois : %1/%2"_s.arg(result->start.month(), 2, 10, QChar(u'0')).arg(result->start.year())});
        // A month that is still being calculated is loading: the failure of an earlier read is not said over it, and
        // an empty table would say that there are no payslips, as it would after a failed first read.
        if (loading && !result) {
            children.append(LoadingState{});
            return Page{.name = u"tempi-payslips"_s, .children = children};
        }
        children.append(TempiCachedPanelStatus{.isRefreshing = loading,
                                               .hasData = result.has_value(),
                                               .error = loading ? std::nullopt : controller_->error(),
                                               .onRetry = retry});
        if (exporting_) children.append(ProgressBar{});
        // One flag for the whole table; what depends on a single row is left to mayExport().
        const bool pdfEnabled =
            in.canManage && result && result->salesVisible && !exporting_ && !loading && !controller_->error();
        // After a failed first read the table is left out and the status above stands alone. After
        // a failed later read the earlier result stays on show, with its export disabled.
        if (result || !controller_->error())
            children.append(TempiPayrollTable{.result = result,
                                              .onPdf = [this](TempiStatTeamRow row) { exportRow(row); },
                                              .pdfEnabled = pdfEnabled,
                                              .payslips = true,
                                              .place = in.place});
        return Page{.name = u"tempi-payslips"_s, .children = children};
    }

    std::shared_ptr<Controller> controller_ = std::make_shared<Controller>(kHistoricalMaxAge);
    bool exporting_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiPayslipsPanel::createState() {
    return std::make_shared<PayslipsState>();
}

} // namespace tempi
