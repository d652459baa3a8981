#include "features/overview/tempi_overview_projection_gate.h"

#include "features/compact_period/tempi_compact_period_scope.h"
#include "features/projection/tempi_platform_bucket_projection.h"
#include "ui/kit/kit.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

using Gate = TempiOverviewProjectionGate;

const QString kAccessDenied = u"Accès aux statistiques refusé."_s;

/// Always the very same list, so that what is memoised on it is not worked out again at each build.
TempiBucketList noBuckets() {
    static const TempiBucketList kNone = tempiShareBuckets();
    return kNone;
}

View refuse(const Gate& gate) {
    gate.subject.calendarFacts->deny();
    return EmptyState{.text = kAccessDenied, .icon = Icons::lock_outline};
}

bool isRefusal(const std::optional<Failure>& error) {
    return error && isOneOf(error->backendCode(), {u"42501", u"PGRST301", u"PGRST302", u"401", u"403"});
}

bool teamIsUnresolved(const AdminTempiroVm& vm) {
    return !vm.selfOnly && vm.isWorkspaceWide() && !vm.hasCurrentOverviewTargets() && !vm.hasDashboardData;
}

TempiProjectedBuckets awaitingTeam(const std::shared_ptr<AdminTempiroVm>& vm) {
    if (!vm->errorMessage) return {.buckets = noBuckets(), .loading = true};
    return {.buckets = noBuckets(), .error = StateError(u"Équipe indisponible."_s), .retry = [vm] {
                vm->refreshDashboardData({.forceNetwork = true});
            }};
}

/// While the projection reads nothing, nobody else would tell a waiting refresh that its figures are there.
void settleAfterFrame(const Context& context, const Gate& gate, std::optional<Failure> error) {
    const auto operations = gate.subject.operations;
    const int generation = operations->primaryDataGeneration();
    if (generation <= 0) return;
    context.afterFrame([=] {
        if (operations->primaryDataGeneration() == generation)
            operations->settlePrimaryDataGeneration(generation, error);
    });
}

/// The body on the projection's buckets, or on what stands for them while they are awaited.
struct ProjectedBody {
    Gate gate;
    TempiProjectedBuckets projected;
    /// Handed to the body as it stands.
    bool awaited = false;

    static std::shared_ptr<ViewState> createState();
};

class ProjectedBodyState : public StateOf<ProjectedBody> {
    View build(Context context) override {
        const auto& [gate, projected, awaited] = inputs();
        if (awaited) {
            forget();
            return gate.builder(projected);
        }
        if (gate.subject.calendarFacts->denied() || isRefusal(projected.error)) return refuse(gate);

        TempiProjectedBuckets shown = steady(gate.subject, projected);
        if (const auto timeout = TempiCompactPeriodScope::maybeOf(context)->preparationTimeout; timeout && !shown.ready)
            shown.error = timeout;
        return gate.builder(shown);
    }

    /// A day that is read again leaves the cache meanwhile. What was complete stays on show until that read has ended,
    /// and when it fails, beside its error and retry, since what is left of the day would look like a day half worked.
    TempiProjectedBuckets steady(const TempiOverviewSubject& subject, const TempiProjectedBuckets& projected) {
        const Shown now{subject.keys.warmScopeKey, subject.viewModel->activeRange()};
        if (std::exchange(shown_, now) != now) complete_.reset();
        if (projected.ready) complete_ = projected;
        if (!complete_ || !projected.error) return complete_.value_or(projected);
        TempiProjectedBuckets kept = *complete_;
        kept.ready = false;
        kept.error = projected.error;
        kept.retry = projected.retry;
        return kept;
    }

    /// Once the buckets are awaited again, what was complete belongs to a read that has been given up.
    void forget() {
        shown_ = {};
        complete_.reset();
    }

    using Shown = std::pair<QString, DateRange>;
    Shown shown_;
    std::optional<TempiProjectedBuckets> complete_;
};

std::shared_ptr<ViewState> ProjectedBody::createState() {
    return std::make_shared<ProjectedBodyState>();
}

/// Whether the buckets are read or awaited, the body lies at the same place, so that it is updated rather than built
/// anew when the team becomes known or the summary stops standing for the period.
View projection(const Gate& gate, std::optional<TempiProjectedBuckets> awaiting = {}) {
    const auto& [vm, operations, keys, calendarFacts, keptBody] = gate.subject;
    const bool awaited = awaiting.has_value();
    return TempiPlatformBucketProjection{
        .vm = vm,
        .platformFilter = vm->platformFilter,
        .scopeKey = keys.scopeKey,
        .warmScopeKey = keys.warmScopeKey,
        .operation = {operations->primaryDataGeneration(), operations->refreshLocalDay(),
                      std::bind_front(&TempiDashboardOperationController::settlePrimaryDataGeneration, operations)},
        .awaiting = std::move(awaiting),
        .builder = [gate, awaited](Context, const TempiProjectedBuckets& projected) {
            return ProjectedBody{gate, projected, awaited};
        }};
}

View chosen(const Gate& gate, const Context& context) {
    const auto& [vm, operations, keys, calendarFacts, keptBody] = gate.subject;
    // A refusal hides the calendar, which could therefore never see that the scope has changed.
    calendarFacts->follow(tempiCalendarFactsIdentity(*vm, keys));

    const auto period = TempiCompactPeriodScope::maybeOf(context);
    const bool certified = period->summary && !period->provisional;
    if (period->denied || (calendarFacts->denied() && !certified)) {
        settleAfterFrame(context, gate, StateError(kAccessDenied));
        return refuse(gate);
    }
    if (teamIsUnresolved(*vm)) return projection(gate, awaitingTeam(vm));
    if (!period->compactExpected) return projection(gate);

    if (certified) settleAfterFrame(context, gate, std::nullopt);
    return projection(gate, TempiProjectedBuckets{.buckets = noBuckets(), .loading = !period->summary});
}

/// A hidden overview keeps what it showed, so that coming back to it builds nothing anew.
View choose(const Gate& gate, const Context& context) {
    const auto kept = gate.subject.keptBody.lock();
    if (!context.isActive()) return kept ? *kept : View();
    const View body = chosen(gate, context);
    if (kept) *kept = body;
    return body;
}

} // namespace

View TempiOverviewProjectionGate::build(Context) const {
    return subject.compactHost(std::bind_front(choose, *this));
}

} // namespace tempi
