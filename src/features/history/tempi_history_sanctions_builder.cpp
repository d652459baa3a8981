/*
 * Loads a sanctions ledger through the loader it is handed and builds its content from the items,
 * with a flag for whether a ledger is held. The start, and any change of the request or of
 * `enabled`, goes through one restart that drops the ledger before reading. A timer then drops and
 * reads it again every 120 seconds.
 */
#include "features/history/tempi_history_sanctions_builder.h"

#include "core/generation.h"
#include "data/api/tempi_sanctions_api.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr auto kReloadInterval = 120s;

class HistorySanctionsState : public StateOf<TempiHistorySanctionsBuilder> {
    void started() override { restart(); }

    void inputsChanged(const TempiHistorySanctionsBuilder& old) override {
        if (old.request != inputs().request || old.enabled != inputs().enabled) restart();
    }

    void disposed() override { reloads_.stop(); }

    void restart() {
        reloads_.stop();
        // Outdates an answer still on its way, also when `enabled` went off: it would otherwise
        // fill the ledger for the old request.
        loads_.invalidate();
        ledger_.reset();
        if (!inputs().enabled) return;
        load();
        reloads_.startPeriodic(kReloadInterval, [this] {
            // A read slower than the interval is left to finish; starting another would outdate it
            // and throw its answer away.
            if (loading_) return;
            set(ledger_, std::nullopt);
            load();
        });
    }

    Future<> load() {
        const auto turn = loads_.next();
        loading_ = true;
        const auto loaded = co_await settle(inputs().loader());
        // An outdated read leaves `loading_` alone, as it may already stand for a newer one.
        if (!turn.isLatest()) co_return;
        loading_ = false;
        if (loaded.ok()) set(ledger_, loaded.value());
    }

    View build(Context context) override {
        // A ledger without items is ready with an empty list; no ledger gives the same list, not
        // ready.
        return Provide{TempiHistorySanctionsReadiness{ledger_.has_value()},
                       inputs().builder(context, ledger_ ? ledger_->items : QList<TempiAttendanceSanction>())};
    }

    std::optional<TempiSanctionsResult> ledger_;
    bool loading_ = false;
    Generation loads_;
    Timer reloads_;
};

} // namespace

bool TempiHistorySanctionsReadiness::of(const Context& context) {
    const auto readiness = context.find<TempiHistorySanctionsReadiness>();
    return !readiness || readiness->ready;
}

TempiCalendarSanctionRequest tempiCalendarSanctionRequest(const AdminTempiroVm& vm, DateRange range) {
    return {vm.service->client(), vm.actorUid(), vm.effectiveWorkspaceId(), range};
}

Future<std::optional<TempiSanctionsResult>> tempiFetchCalendarSanctions(const std::shared_ptr<TempiApi>& api,
                                                                        const TempiCalendarSanctionRequest& request) {
    return TempiSanctionsRepository::fetchAttendanceSanctions(api, {.workspaceId = request.workspaceId,
                                                                    .filter = u"custom"_s,
                                                                    .start = request.range.start,
                                                                    .end = request.range.end,
                                                                    .ledgerOnly = true});
}

std::shared_ptr<ViewState> TempiHistorySanctionsBuilder::createState() {
    return std::make_shared<HistorySanctionsState>();
}

} // namespace tempi
