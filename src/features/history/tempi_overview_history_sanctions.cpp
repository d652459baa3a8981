/*
 * Reads one sanctions ledger for the month of the view model's active range and shares it with the
 * calendars below. The host state provides the list together with the request it answers; a
 * calendar with an equal request takes that list and is wrapped in a view that counts it in, while
 * others load for themselves. The count, looked at after the frame, turns the host's read on and
 * off.
 */
#include "features/history/tempi_overview_history_sanctions.h"

#include "access/tempi_access_caches.h"
#include "data/api/tempi_sanctions_api.h"
#include "domain/activity/tempi_month_history_range.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

using Request = TempiHistorySanctionsBuilder::Request;

/// Nothing for an answer that is about another workspace, or that a sign-in, an access change or a write overtook.
Future<std::optional<TempiSanctionsResult>> fetchCurrentLedger(std::shared_ptr<TempiApi> api, Request request) {
    // The coroutine takes `request` by value and keeps it in its frame, so this reference still
    // holds after the await.
    const TempiCalendarSanctionRequest& calendar = request.calendar;
    const auto ledger = co_await tempiFetchCalendarSanctions(api, calendar);
    // The user, access revision and write version are looked up after the await and compared with
    // those the request was built with: a read begun at version 4 gives nothing if the version is
    // 5 by now.
    const bool current = ledger && ledger->workspaceId == calendar.workspaceId &&
                         calendar.client->userId() == calendar.actorUid &&
                         TempiScopedAccessCacheRevision::currentFor(calendar.workspaceId) == request.accessRevision &&
                         TempiSanctionMutationState::forClient(calendar.client).version() == request.mutationVersion;
    co_return current ? ledger : std::nullopt;
}

class HistoryState;

struct CalendarSanctions {
    TempiCalendarSanctionRequest request;
    /// It outlives every view below it.
    HistoryState* host = nullptr;
    QList<TempiAttendanceSanction> sanctions;

    bool operator==(const CalendarSanctions&) const = default;
};

class HistoryState : public StateOf<TempiOverviewHistorySanctions> {
public:
    /// Looked at after the frame, so that one calendar taking another's place does not restart the read.
    void calendarCountChanged(int delta) {
        calendars_ += delta;
        context().afterFrame([this] {
            // If one calendar replaces another, the count goes from 1 to 2 or 0 and is back at 1
            // here, so nothing is set.
            if (inUse_ != (calendars_ > 0)) set(inUse_, !inUse_);
        });
    }

private:
    View build(Context context) override {
        const AdminTempiroVm& vm = *inputs().viewModel;
        const auto& writes = TempiSanctionMutationState::forClient(vm.service->client());
        context.watch(vm);
        context.watch(writes);

        const TempiScopedCacheKey scope = tempiPerformanceCacheScope(inputs().cacheKey);
        const auto calendar =
            tempiCalendarSanctionRequest(vm, tempiMonthHistoryDisplayRangeFor(vm.activeRange().start));
        const Request request{.calendar = calendar,
                              .generation = TempiDashboardOperationScope::primaryDataGenerationOf(context),
                              .accessRevision = TempiScopedAccessCacheRevision::currentFor(calendar.workspaceId),
                              .mutationVersion = writes.version(),
                              .cacheScope = {scope.workspaceIdentity(), scope.canonicalFilters()}};
        // While the view model and the cache key name different users or workspaces, nothing is
        // read.
        const bool ownScope = calendar.actorUid == scope.actorUid && calendar.workspaceId == scope.workspaceId;
        // When a term of `enabled` turns false the builder drops its ledger, and when all hold
        // again it reads anew; so a running write empties the list.
        return TempiHistorySanctionsBuilder{
            .request = request,
            .enabled = inUse_ && context.isActive() && ownScope && writes.running() < 1,
            .loader = std::bind_front(fetchCurrentLedger, vm.api(), request),
            .builder = [this, calendar, child = inputs().child](Context, const auto& sanctions) {
                return Provide{CalendarSanctions{calendar, this, sanctions}, child};
            }};
    }

    int calendars_ = 0;
    bool inUse_ = false;
};

/// Counts as a calendar for as long as it is there.
struct CalendarUse {
    HistoryState* host = nullptr;
    View child;

    static std::shared_ptr<ViewState> createState();
};

class CalendarUseState : public StateOf<CalendarUse> {
    // Each +1 needs its -1 on the same host, or the count drifts and the read stays on or off
    // wrongly.
    void started() override { inputs().host->calendarCountChanged(+1); }
    void disposed() override { inputs().host->calendarCountChanged(-1); }
    View build(Context) override { return inputs().child; }
};

std::shared_ptr<ViewState> CalendarUse::createState() {
    return std::make_shared<CalendarUseState>();
}

} // namespace

std::shared_ptr<ViewState> TempiOverviewHistorySanctions::createState() {
    return std::make_shared<HistoryState>();
}

View TempiCalendarSanctionsView::inOverview(TempiHistorySanctionsBuilder builder, const Context& context) {
    const auto shared = context.find<CalendarSanctions>();
    // The comparison covers client, user, workspace and range, so a calendar on another month
    // loads its own ledger.
    if (!shared || shared->request != builder.request.calendar) return builder;
    // The calendar's own loader is not used here. This path is taken even while the shared list is
    // empty and unread, because it is the counting that starts the host's read.
    return CalendarUse{shared->host, builder.builder(context, shared->sanctions)};
}

} // namespace tempi
