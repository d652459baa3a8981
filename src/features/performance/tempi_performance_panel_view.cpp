/*
 * Draws the month from the panel's inputs: the load status, notices on uncalculated rows, the
 * salary policy card and the table. Build takes withRows as soon as a month is there, even an
 * empty one, and withoutRows otherwise, so a failure during a reload leaves the rows in place. The
 * exclusions from the totals are kept here, and both the table on the page and the expanded one
 * change them through the same two methods. A first failure also opens a dialog, whose retry goes
 * back to the panel.
 */
#include "domain/performance/tempi_performance_error_reason.h"
#include "features/panels/tempi_cached_panel_status.h"
#include "features/performance/tempi_performance_panel.h"
#include "features/performance/tempi_performance_table.h"
#include "features/performance/tempi_salary_policy_card.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_matrix_grid.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kStateHeight = 180;

// False for an empty list, so an empty month gets no notice.
bool anyInState(const QList<TempiPerformanceRow>& rows, QStringView state) {
    return std::ranges::any_of(rows, [state](const TempiPerformanceRow& row) { return row.cacheState == state; });
}

class PanelViewState : public StateOf<TempiPerformancePanelView> {
    /// The month's first rows bring the table, its policy card and its notices in one frame: the columns' headings
    /// are measured before, in a turn of their own.
    void started() override {
        // A start without delay lets the current turn finish first. The callback uses nothing of
        // this view.
        headings_.start({}, [] {
            QStringList titles;
            for (const TempiPerformanceColumnText& column : tempiPerformanceColumns()) titles.append(column.label);
            tempiMeasureMatrixHeadings(titles);
        });
    }

    // Opens the dialog only when an error follows none. If a reload fails again while the first
    // error still stands, no second dialog appears; after a success, the next failure opens one
    // again. A month that is merely unavailable is left to the texts on the page.
    void inputsChanged(const TempiPerformancePanelView& old) override {
        const auto& error = inputs().error;
        if (!error || old.error || error->is<TempiMonthlyUnavailableException>()) return;
        // By the end of the frame the view may be gone or the error replaced, hence the second
        // look at both.
        context().afterFrame([this, shown = *error] {
            if (mounted() && inputs().error == shown)
                tempiShowPerformanceErrorDialog(context(), shown, inputs().onRefresh);
        });
    }

    // Needs the viewer's right and the backend's word on the loaded rows, so it is false until a
    // month is there.
    bool editable() const { return inputs().canManage && inputs().rows && inputs().rows->canEdit; }

    // Until a policy has arrived the figures are worked out with the sales cap on and 20 percent
    // of overtime.
    TempiPerformanceFigureRules rules() const {
        const auto& policy = inputs().policy;
        return {.salesCap = policy ? policy->overtimeSalesCapEnabled : true,
                .overtimePercent = policy ? policy->overtimeMaxPercent : 20};
    }

    // Removing an id answers whether it was there: the first call excludes the agent and the next
    // one counts them again.
    void toggleAgent(const QString& id) {
        auto excluded = excluded_;
        if (!excluded.remove(id)) excluded.insert(id);
        set(excluded_, excluded);
    }

    // Touches the owners' ids and leaves other exclusions as they are. With {a, x} excluded and
    // the owners a and b, including them leaves {x}, while excluding them gives {a, b, x}.
    void setOwnersIncluded(bool included) {
        auto excluded = excluded_;
        for (const QString& id : inputs().ownerIds) {
            if (included)
                excluded.remove(id);
            else
                excluded.insert(id);
        }
        set(excluded_, excluded);
    }

    // The table holds no exclusions of its own: its clicks come back through the two callbacks and
    // return to it as excludedIds.
    TempiPerformanceTable table(const QList<TempiPerformanceRow>& rows) {
        return {.rows = rows,
                .onDetails = inputs().onDetails,
                .onOpenExpanded = [this] { openExpanded(); },
                .monthStart = inputs().monthStart,
                .monthEnd = inputs().monthEnd,
                .rules = rules(),
                .salesDetailsAvailable = editable(),
                .canManageInclusion = editable(),
                .excludedIds = excluded_,
                .ownerIds = inputs().ownerIds,
                .onToggleAgent = [this](const QString& id) { toggleAgent(id); },
                .onSetOwnersIncluded = [this](bool included) { setOwnersIncluded(included); },
                .place = inputs().tablePlace,
                .userId = inputs().userId};
    }

    // The dialog gets the rows of this moment and does not follow the month as it fills in. Its
    // exclusions still come back here, through the callbacks that the copied table carries.
    void openExpanded() {
        TempiPerformanceTable expanded = table(inputs().rows ? inputs().rows->rows : QList<TempiPerformanceRow>());
        // Without this callback the toolbar has no expand button, so the dialog cannot open itself
        // again.
        expanded.onOpenExpanded = {};
        // The expanded table has no month: its picture is named after none.
        expanded.monthStart = std::nullopt;
        expanded.monthEnd = std::nullopt;
        showTempiPerformanceExpandedTable(context(), {expanded});
    }

    View policyCard(bool hasRows) {
        return TempiSalaryPolicyCard{.policy = inputs().policy,
                                     .editable = editable(),
                                     .baseDays = inputs().baseDays,
                                     .canExpand = hasRows,
                                     .save = inputs().policyWrite,
                                     .onSaved = inputs().onPolicySaved,
                                     .onExpand = [this] { openExpanded(); }};
    }

    View stateBox(View child) const { return Box{.height = kStateHeight, .align = Qt::AlignCenter, .child = child}; }

    // Without an error the month is still being calculated. With one, the reason is shown with a
    // button that opens the dialog, which is the way to it after closing it, and for the
    // unavailable month that inputsChanged does not announce.
    View withoutRows() {
        const auto& error = inputs().error;
        const View status = TempiCachedPanelStatus{
            .isRefreshing = inputs().refreshing, .hasData = false, .error = error, .onRetry = inputs().onRefresh};
        if (!error) return Column{.children = {status, stateBox(Muted{.text = u"Calcul du mois…"_s})}};
        const View reason = Column{.gap = 8,
                                   .children = {Text{.name = u"tempi-performance-error-reason"_s,
                                                     .text = tempiPerformanceErrorReason(*error),
                                                     .align = Qt::AlignCenter},
                                                Align{.child = Button{.name = u"tempi-performance-error-details"_s,
                                                                      .label = u"Voir la raison"_s,
                                                                      .kind = ButtonKind::text,
                                                                      .onTap = [this, shown = *error] {
                                                                          tempiShowPerformanceErrorDialog(
                                                                              context(), shown, inputs().onRefresh);
                                                                      }}}}};
        return Column{.children = {status, stateBox(reason)}};
    }

    View withRows(const QList<TempiPerformanceRow>& rows) {
        const auto& error = inputs().error;
        // The notice on unavailable rows already tells this failure, so the status leaves it out.
        // Another kind of error, or an unavailable month whose rows do not say so, still shows in
        // the status.
        const bool suppressed =
            error && error->is<TempiMonthlyUnavailableException>() && anyInState(rows, u"unavailable");
        Views children{TempiCachedPanelStatus{.isRefreshing = inputs().refreshing,
                                              .hasData = true,
                                              .error = suppressed ? std::nullopt : error,
                                              .onRetry = inputs().onRefresh}};
        // The notices keep their places when they are not shown, so that the policy card and the table beneath them
        // stay the same views, with what is typed in the one and the scrolling of the other, as the month fills in.
        const QString confirmedOnly = u" Les totaux incluent seulement les calculs confirmés."_s;
        children.append(anyInState(rows, u"unavailable")
                            ? View(Notice{.name = u"tempi-performance-unavailable"_s,
                                          .text = tempiUnavailableSummary(rows) + confirmedOnly,
                                          .tone = Tone::warning})
                            : View());
        // Counted apart from the unavailable rows, and both notices can stand together: two
        // pending rows and one unavailable row give the warning and a line that starts with 2.
        const auto pending = std::ranges::count(rows, u"pending"_s, &TempiPerformanceRow::cacheState);
        children.append(pending
                            ? View(Notice{.name = u"tempi-performance-pending"_s,
                                          .text = QString::number(pending) + u" calcul(s) en attente." + confirmedOnly})
                            : View());
        // A month that has finished loading without rows still goes to the table, which has its
        // own text for that. The waiting box is for an empty list during a load.
        if (!inputs().loading || !rows.isEmpty()) {
            children.append(policyCard(!rows.isEmpty()));
            children.append(table(rows));
        } else {
            children.append(policyCard(false));
            children.append(stateBox(Muted{.text = u"Chargement du mois…"_s}));
        }
        return Column{.gap = 16, .children = children};
    }

    View build(Context) override {
        const auto& rows = inputs().rows;
        const View content = rows ? withRows(rows->rows) : withoutRows();
        return Scroll{.child = Pad{{kPagePadding, 8, kPagePadding, kPagePadding}, content}};
    }

    // Agent profile ids left out of the totals. They are kept here rather than in the table, so
    // that the expanded table can change the same set.
    QSet<QString> excluded_;
    Timer headings_;
};

} // namespace

std::shared_ptr<ViewState> TempiPerformancePanelView::createState() {
    return std::make_shared<PanelViewState>();
}

// Error and callback are taken by value, as they are needed for as long as the dialog stays open.
Future<> tempiShowPerformanceErrorDialog(Context context, Failure error, Callback<> onRetry) {
    const auto retry = co_await tempiShowDialog<bool>(context, {.maxWidth = 600}, [error](Context, Close<bool> close) {
        return DialogBody{
            .name = u"tempi-performance-error-dialog"_s,
            .title = u"Calcul du mois indisponible"_s,
            .icon = Icons::error_outline,
            .content = Text{.text = tempiPerformanceErrorReason(error)},
            .actions = {
                Button{.label = u"Fermer"_s, .kind = ButtonKind::text, .onTap = [close] { close(); }},
                Button{.label = u"Actualiser"_s, .icon = Icons::refresh, .kind = ButtonKind::filled, .onTap = [close] {
                           close(true);
                       }}}};
    });
    // "Fermer" closes without a value, so having one at all means that a retry was asked for. It
    // runs once the dialog has given its answer.
    if (retry && onRetry) onRetry();
}

} // namespace tempi
