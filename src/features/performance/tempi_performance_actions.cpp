/*
 * Relays a page's refresh and export to toolbar buttons that know the page only by its key. An
 * action runs when the key asked for equals both the active key and the published one, and the
 * page is not busy. Changes are gathered into one deferred notification, on which the toolbar
 * state rebuilds and asks the controller again what is possible. Once disposed, the controller
 * ignores publications and refuses both actions.
 */
#include "features/performance/tempi_performance_actions.h"

#include "ui/kit/kit.h"

namespace tempi {

void TempiPerformanceActionsController::publish(const Published& published) {
    if (disposed_) return;
    // Callbacks cannot be compared, so the export counts as changed only when it appears or
    // disappears. Without this test a page that publishes after each build would have the toolbar
    // rebuilt each time.
    const bool changed = published.owner != published_.owner || published.key != published_.key ||
                         published.busy != published_.busy || bool(published.exportCsv) != bool(published_.exportCsv) ||
                         published.exportBlocked != published_.exportBlocked;
    // Stored even when nothing visible changed, since the new callbacks may capture newer state.
    // The buttons need no notice of that: they call the controller, which looks the callback up at
    // the tap.
    published_ = published;
    if (changed) notifyAfterBuild();
}

void TempiPerformanceActionsController::setActiveScope(const std::optional<TempiScopedCacheKey>& key) {
    if (disposed_ || key == activeKey_) return;
    activeKey_ = key;
    notifyAfterBuild();
}

void TempiPerformanceActionsController::detach(const void* owner) {
    // A page that leaves late must not wipe its successor's state: if B has published since A, A's
    // detach finds B as the owner and does nothing.
    if (disposed_ || owner != published_.owner) return;
    // The default state is busy and has no key, so neither action is possible until the next
    // publication.
    published_ = {};
    notifyAfterBuild();
}

// Both comparisons are needed: during a change of page the active key may already be the new one
// while the published callbacks still belong to the old.
bool TempiPerformanceActionsController::canRefresh(const std::optional<TempiScopedCacheKey>& key) const {
    return !disposed_ && key && key == activeKey_ && key == published_.key && !published_.busy &&
           bool(published_.refresh);
}

bool TempiPerformanceActionsController::canExport(const std::optional<TempiScopedCacheKey>& key) const {
    return canRefresh(key) && bool(published_.exportCsv);
}

QString TempiPerformanceActionsController::exportUnavailable(const std::optional<TempiScopedCacheKey>& key) const {
    if (canExport(key)) return {};
    // The page is checked first, because the busy flag and the blocking reason below describe the
    // published page and say nothing about another.
    if (disposed_ || !key || key != activeKey_ || key != published_.key)
        return u"Export CSV : ouvrez le tableau détaillé du mois."_s;
    if (published_.busy) return u"Export CSV disponible une fois le mois chargé."_s;
    return published_.exportBlocked.isEmpty() ? u"Export CSV indisponible pour ce mois."_s : published_.exportBlocked;
}

void TempiPerformanceActionsController::refresh(const std::optional<TempiScopedCacheKey>& key) const {
    // Asked again at the tap, as the page may have become busy or inactive since the button was
    // built.
    if (canRefresh(key)) published_.refresh();
}

void TempiPerformanceActionsController::exportCsv(const std::optional<TempiScopedCacheKey>& key) const {
    if (canExport(key)) published_.exportCsv();
}

void TempiPerformanceActionsController::dispose() {
    disposed_ = true;
    // Dropping the callbacks releases whatever they captured, which could otherwise live as long
    // as the controller.
    published_.refresh = {};
    published_.exportCsv = {};
    notification_.stop();
}

void TempiPerformanceActionsController::notifyAfterBuild() {
    // Changes made before the timer fires share it: a publish() followed by setActiveScope() gives
    // one notification.
    if (notificationScheduled_) return;
    notificationScheduled_ = true;
    notification_.start(0s, [this] {
        // Cleared before the listeners run, so that a change made by one of them schedules a new
        // notification instead of being lost.
        notificationScheduled_ = false;
        if (!disposed_) notifyListeners();
    });
}

View TempiPerformanceHeader::build(Context) const {
    // While busy, both buttons get an empty callback, even if actions were passed in. The export's
    // tooltip prefers the given reason and falls back to the loading text when that is empty.
    return Row{.gap = 4,
               .children = {IconButton{.name = u"tempi-performance-refresh"_s,
                                       .icon = Icons::refresh,
                                       .tooltip = u"Actualiser la performance mensuelle"_s,
                                       .onTap = busy ? Callback<>() : onRefresh},
                            IconButton{.name = u"tempi-performance-csv"_s,
                                       .icon = Icons::download,
                                       .tooltip = !busy && onExportCsv ? u"Exporter le CSV du mois sélectionné"_s
                                                  : exportUnavailable.isEmpty()
                                                      ? u"Export CSV disponible une fois le mois chargé."_s
                                                      : exportUnavailable,
                                       .onTap = busy ? Callback<>() : onExportCsv}}};
}

namespace {

class ToolbarActionsState : public StateOf<TempiPerformanceToolbarActions> {
    void started() override { follow(); }

    void inputsChanged(const TempiPerformanceToolbarActions& old) override {
        // A new active key needs no new subscription, because build() reads it from the inputs.
        if (old.controller != inputs().controller) follow();
    }

    void disposed() override { following_.cancel(); }

    void follow() {
        following_ = inputs().controller ? inputs().controller->listen([this] { rebuild(); }) : Subscription();
    }

    View build(Context) override {
        const auto& controller = inputs().controller;
        const auto& key = inputs().activeKey;
        if (!controller) return TempiPerformanceHeader{.busy = true};
        // Any reason for not refreshing, be it another page or a running load, is drawn as busy.
        // The lambdas capture by value, which copies the shared pointer and the key behind these
        // references, so a tap does not depend on this state still being there.
        return TempiPerformanceHeader{.busy = !controller->canRefresh(key),
                                      .onRefresh = [controller, key] { controller->refresh(key); },
                                      .onExportCsv = controller->canExport(key)
                                                         ? Callback<>([controller, key] { controller->exportCsv(key); })
                                                         : Callback<>(),
                                      .exportUnavailable = controller->exportUnavailable(key)};
    }

    Subscription following_;
};

} // namespace

std::shared_ptr<ViewState> TempiPerformanceToolbarActions::createState() {
    return std::make_shared<ToolbarActionsState>();
}

} // namespace tempi
