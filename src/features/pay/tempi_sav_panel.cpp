/*
 * Loads a workspace's after-sales summary through a page cache and draws it as a header, a status
 * line and a table. The first start and changed inputs both go through load(), which binds the
 * controller to a cache key and then refreshes it, while build() only reads what the controller
 * holds at that moment. The rows are narrowed to the agent display scope before anything is drawn,
 * and the bonus total is summed from those rows, whereas the forms count comes straight from the
 * result.
 */
#include "features/pay/tempi_sav_panel.h"

#include "core/numbers.h"
#include "data/api/tempi_bonus_api.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "features/panels/tempi_cached_panel_status.h"
#include "features/pay/tempi_payroll_table.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_agent_display_scope.h"
#include "ui/kit/tempi_inline_metric.h"
#include "viewmodel/page_cache/tempi_panel_cache_controller.h"

namespace tempi {
namespace {

/// The summary always covers the last thirty days: once a past range is chosen it must not be kept for ever.
constexpr auto kHistoricalMaxAge = 45s;
const QString kEmpty = u"Aucune réponse SAV pour cette période."_s;

using Controller = TempiPanelCacheController<TempiSavResult>;

// The parameters are taken by value because the coroutine needs them after its caller has moved
// on. A missing answer becomes an exception, so that it cannot be taken for a summary with no
// rows.
Future<TempiSavResult> readSummary(std::shared_ptr<TempiApi> api, OptionalText workspaceId) {
    const auto read = co_await TempiSavRepository::fetchSavSummary(api, workspaceId);
    if (!read) throw TempiCachedPanelLoadException();
    co_return *read;
}

View savTable(const QList<TempiSavRow>& rows, bool masked, const TempiMatrixPlace& place) {
    // The card stands for no result at all as well as for a result whose rows are all outside the
    // display scope, since both reach this point as an empty list.
    if (rows.isEmpty()) return Card{.name = u"tempi-sav-empty"_s, .child = Text{.text = kEmpty}};
    auto table = std::make_shared<QList<TempiMatrixRow>>();
    for (const auto& row : rows) {
        TempiMatrixRow cells;
        for (const QString& text : tempiSavCells(row, masked)) cells.append({.text = text});
        table->append(cells);
    }
    // The five titles follow the order in which tempiSavCells() returns its texts; a column added
    // or moved in one must be changed in the other too.
    return TempiMatrixTable{.key = u"tempi-sav-table"_s,
                            .name = u"tempi-sav-table"_s,
                            .titles = {u"Agent"_s, u"Catégorie"_s, u"Note"_s, u"Réponses"_s, u"Prime"_s},
                            .rows = table,
                            .emptyText = kEmpty,
                            .place = place};
}

class SavState : public StateOf<TempiSavPanel> {
    void started() override { load(); }

    void inputsChanged(const TempiSavPanel& old) override {
        const auto& now = inputs();
        // A changed place needs no load, because build() reads it from the inputs.
        if (old.workspaceId != now.workspaceId || old.cacheKey != now.cacheKey || old.pageCache != now.pageCache)
            load();
    }

    void disposed() override { controller_->cancel(); }

    Future<bool> load() {
        const TempiSavPanel in = inputs();
        // Binding comes before the refresh, so that the refresh works on the entry of the current
        // inputs and not on that of the former workspace or key.
        controller_->bind(in.pageCache, in.cacheKey.forPage(TempiPageId::sav, {{u"period"_s, u"30d"_s}}));
        // The loader owns its copies of the api and the workspace id, so it does not reach back
        // into this state if the page closes meanwhile.
        auto refresh = controller_->refresh(
            [api = in.service->api(), workspaceId = in.workspaceId] { return readSummary(api, workspaceId); });
        // Drawn once before the await, to let build() show the refresh in progress, and again
        // after it for the outcome.
        rebuild();
        const auto done = co_await refresh;
        // The page may have closed during the await, and a state that is gone must not be rebuilt.
        if (!mounted()) co_return false;
        rebuild();
        co_return done.status == TempiPanelCacheLoadStatus::accepted;
    }

    View build(Context context) override {
        const bool masked = tempiWatchPrivacy(context);
        const auto& result = controller_->data();
        const auto rows = tempiSavVisibleRows(result, TempiAgentDisplayScope::of(context));
        const bool loading = controller_->isLoading();
        double bonus = 0;
        // Only visible rows count: with two visible agents at 5000 and 2500 the header shows 7500,
        // whatever the hidden agents earn.
        for (const auto& row : rows) bonus += row.bonusFcfa;
        const auto refresh = [this] { load(); };
        Views children{
            Wrap{.name = u"tempi-sav-header"_s,
                 .gap = 16,
                 .lineGap = 8,
                 .children = {IconButton{.name = u"tempi-sav-refresh"_s,
                                         .icon = Icons::refresh,
                                         .tooltip = u"Actualiser le SAV"_s,
                                         .onTap = tapIf(!loading, refresh)},
                              TempiInlineMetric{.icon = Icons::rate_review,
                                                .label = u"Formulaires SAV · espace"_s,
                                                .value = QString::number(result ? result->detectedFormsCount : 0)},
                              TempiInlineMetric{.icon = Icons::workspace_premium,
                                                .label = u"Prime SAV"_s,
                                                .value = performance::tempiFormatFcfa(bonus)}}},
            TempiCachedPanelStatus{.isRefreshing = loading,
                                   .hasData = result.has_value(),
                                   .error = controller_->error(),
                                   .onRetry = refresh}};
        // The bar belongs to a first load; a refresh over data already held leaves it out.
        if (loading && !result) children.append(ProgressBar{});
        children.append(savTable(rows, masked, inputs().place));
        return Page{.name = u"tempi-sav"_s, .children = children};
    }

    std::shared_ptr<Controller> controller_ = std::make_shared<Controller>(kHistoricalMaxAge);
};

} // namespace

std::shared_ptr<ViewState> TempiSavPanel::createState() {
    return std::make_shared<SavState>();
}

QStringList tempiSavCells(const TempiSavRow& row, bool masked) {
    // Both texts go into one arg() call, which replaces the markers in a single pass, so a label
    // that itself contains "%2" stays intact. An agent without a code reads "Name (-)"; masking
    // drops the code along with the name.
    const QString name = u"%1 (%2)"_s.arg(row.displayLabel, row.agentCode.value_or(u"-"_s));
    return {masked ? u"Membre"_s : name, row.category, frenchFixed(row.ratingAverage, 2),
            QString::number(row.responsesCount), performance::tempiFormatFcfa(row.bonusFcfa)};
}

QList<TempiSavRow> tempiSavVisibleRows(const std::optional<TempiSavResult>& result,
                                       const std::optional<QSet<QString>>& visible) {
    return result ? tempiRowsInDisplayScope(result->rows, visible) : QList<TempiSavRow>();
}

} // namespace tempi
