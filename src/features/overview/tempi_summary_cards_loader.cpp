/*
 * Chooses the totals that the overview's summary cards show, from a cached snapshot, the period's
 * compact summary or the five-minute buckets. Each build first follows the scope, which sets the
 * identity and cache key, then publishes totals under them, and then reads the cards from what is
 * published. That order matters, since publishing relies on the identity and key of the same
 * build. The cards then pass through two nested builders, which add the expected work and the
 * observed shift times.
 */
#include "features/overview/tempi_summary_cards_loader.h"

#include "core/memo.h"
#include "data/api/tempi_expected_work_api.h"
#include "domain/activity/tempi_daily_history_bucket.h"
#include "domain/activity/tempi_history_time.h"
#include "domain/activity/tempi_productivity_rules.h"
#include "features/compact_period/tempi_compact_period_scope.h"
#include "features/fraud_summary/tempi_fraud_summary_scope.h"
#include "features/history/tempi_expected_work_builder.h"
#include "features/history/tempi_shift_attendance_builder.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "features/overview/tempi_compact_summary_cards.h"
#include "viewmodel/buckets/tempi_bucket_projection_controller.h"
#include "viewmodel/compact/tempi_overview_targets.h"
#include "viewmodel/history/tempi_history_scope.h"
#include "viewmodel/overview/tempi_overview_figures.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

using Cards = TempiCompactSummaryCards;
using Snapshot = TempiHistorySummarySnapshot;

// True only where a team filter applies, is set and leaves nobody; without a filter, or for a view
// of oneself, an empty list of targets does not count.
bool isEmptyTeam(const AdminTempiroVm& vm) {
    const TempiTimelineFilters filters = tempiOverviewFilters(vm);
    return !vm.selfOnly && filters.teamFilterApplies && filters.teamFilter &&
           tempiSortedTargetUserUids(filters).isEmpty();
}

// An empty list passes too, so publish holds back an empty list for as long as the loader says
// that its buckets are awaited.
bool isComplete(const QList<TempiFiveMinuteBucket>& buckets) {
    return std::ranges::all_of(buckets, tempiIsFraudNetProductivityAlgorithmVersion,
                               &TempiFiveMinuteBucket::algorithmVersion);
}

/// Observed shifts, where there are any, say when work began and ended.
View withShiftTimes(Cards cards, const Context&, const QList<TempiDailySummary>& shifts) {
    // Without observed shifts the cards keep the times of the published snapshot.
    if (shifts.isEmpty()) return cards;
    // The snapshot's times are dropped first, since they would otherwise compete with the observed
    // ones: with 08:50 from the snapshot and observed arrivals at 09:00 and 09:10, the card shows
    // 09:00.
    cards.firstArrival = cards.lastDeparture = std::nullopt;
    for (const auto& day : tempiBuildDailyHistoryBuckets({.timezone = cards.timezone, .shiftObservations = shifts})) {
        cards.firstArrival = tempiEarliest(cards.firstArrival, day.arrivalTime());
        cards.lastDeparture = tempiLatest(cards.lastDeparture, day.departureTime());
    }
    return cards;
}

// The expected work comes first, and its seconds are put into a copy of the cards that the shift
// builder then completes. The callbacks hold copies and shared pointers rather than references,
// because they may run after this function has returned.
View withPlanning(const Cards& cards, const std::shared_ptr<AdminTempiroVm>& vm, const Context& context) {
    const TempiExpectedWorkScope scope{.actor = tempiExpectedWorkActor(*vm),
                                       .workspaceId = vm->effectiveWorkspaceId(),
                                       .userUids = tempiOverviewTargetUserUids(*vm),
                                       .range = vm->activeRange(),
                                       .timezone = vm->effectiveTimezone(),
                                       .context = tempiOverviewExpectedWorkContext(*vm)};
    // An empty team gets a future that is already finished, so no request goes out with an empty
    // list of members.
    const auto load = [api = vm->api(), scope, nobody = isEmptyTeam(*vm)] {
        if (nobody) return Future<TempiExpectedWorkBuilder::Days>::ready();
        return TempiExpectedWorkApi::fetchExpectedWorkRange(api, {.start = scope.range.start,
                                                                  .end = scope.range.end,
                                                                  .timezone = scope.timezone,
                                                                  .userUids = scope.userUids,
                                                                  .workspaceId = scope.workspaceId});
    };
    const auto withShifts = [cards, vm, range = scope.range](Context, std::optional<qint64> expectedSeconds) {
        Cards planned = cards;
        planned.expectedSeconds = expectedSeconds;
        return TempiShiftAttendanceBuilder{vm, range, std::bind_front(withShiftTimes, planned)};
    };
    return TempiExpectedWorkBuilder{.scopeKey = tempiExpectedWorkScopeKey(scope),
                                    .refreshToken = TempiDashboardOperationScope::primaryDataGenerationOf(context),
                                    .enabled = vm->actorUid() && tempiOverviewExpectedWorkReady(*vm),
                                    .loader = load,
                                    .totalBuilder = withShifts};
}

class LoaderState : public StateOf<TempiSummaryCardsLoader> {
    View build(Context context) override {
        const auto scope = TempiCompactPeriodScope::maybeOf(context);
        const TempiCompactPeriodScope period = scope ? *scope : TempiCompactPeriodScope();
        followScope();
        publish(period);
        return withPlanning(cards(context, period), inputs().viewModel, context);
    }

    /// The totals of another scope are dropped at once; those of this one stay until newer ones are published.
    void followScope() {
        const AdminTempiroVm& vm = *inputs().viewModel;
        const TempiOverviewKeys& keys = inputs().keys;
        const TempiBucketDays days{vm.activeRange(), tempiPlatformBucketScope(keys.scopeKey), vm.effectiveTimezone(),
                                   tempiSortedTargetUserUids(tempiOverviewFilters(vm))};
        // The warm scope key holds the workspace, the zone, the tolerance and the filters. A build comes with each
        // frame of a load, so the text is written anew only when one of them changes.
        const QString identity =
            identities_.get({vm.actorUid(), vm.selfOnly, keys.warmScopeKey, days.range, days.userUids},
                            [&] { return tempiSummaryCardsIdentity(vm, keys, days.range, days.userUids); });
        // The exchange stores the new identity as it compares, so the totals are dropped once for
        // each change and not at the builds that follow.
        if (std::exchange(identity_, identity) != identity) clear();

        // Captured before the key is made, because its token is part of the key; the same
        // dependencies go with the snapshot when it is written to the cache.
        dependencies_ = TempiBucketSnapshotDependencies::recapture(dependencies_, days);
        const QString cacheKey =
            QStringList{identity, QString::number(vm.productivityCacheRevision), dependencies_.token()}.join(u'|');
        // An unchanged key needs no second look in the cache.
        if (std::exchange(cacheKey_, cacheKey) == cacheKey) return;
        // A hit counts as settled, since this class writes only snapshots of complete buckets. On
        // a miss the totals already on show stay.
        if (const auto cached = TempiSummarySnapshotCache::read(cacheKey)) {
            published_ = cached;
            settled_ = true;
        }
    }

    // Both go together: a settled flag left without totals would keep the cards from showing that
    // they load.
    void clear() {
        published_.reset();
        settled_ = false;
    }

    // A denial drops the totals, while an empty team publishes nothing new. Otherwise the compact
    // summary serves only while the buckets are pending, and the buckets take over after that.
    // When neither can serve, as with pending buckets and no summary, the earlier totals stay.
    void publish(const TempiCompactPeriodScope& period) {
        const TempiSummaryCardsLoader& loader = inputs();
        const AdminTempiroVm& vm = *loader.viewModel;
        if (period.denied) return clear();
        if (isEmptyTeam(vm)) return;
        if (loader.bucketsPending && period.summary) {
            published_ = tempiCompactHistorySummary(period.summary->totals, vm.teamSummary(), vm.effectiveTimezone());
            settled_ = true;
        } else if (!loader.bucketsPending && !loader.awaitingBuckets) {
            publishBuckets(loader.buckets, vm);
        }
    }

    void publishBuckets(const TempiBucketList& buckets, const AdminTempiroVm& vm) {
        const TempiTeamSummary team = vm.teamSummary();
        // The sum also reads the range and the zone, which are not in the memo's key by
        // themselves: the identity stands for them.
        const auto& [snapshot, complete] = fromBuckets_.get({identity_, buckets, team}, [&] {
            const std::pair built{tempiBuildHistorySummarySnapshot({.fiveMinuteBuckets = *buckets,
                                                                    .teamSummary = team,
                                                                    .range = vm.activeRange(),
                                                                    .timezone = vm.effectiveTimezone()}),
                                  isComplete(*buckets)};
            // Incomplete buckets are shown but not cached. The write lies within the memo's
            // function, so it comes with a new sum and not with each build.
            if (built.second) TempiSummarySnapshotCache::write(cacheKey_, built.first, dependencies_);
            return built;
        });
        published_ = snapshot;
        // Only clear takes this back: after a complete source, incomplete buckets replace the
        // figures but leave the flag true.
        settled_ = settled_ || complete;
    }

    Cards cards(const Context& context, const TempiCompactPeriodScope& period) const {
        const TempiSummaryCardsLoader& loader = inputs();
        const AdminTempiroVm& vm = *loader.viewModel;
        const DateRange range = vm.activeRange();
        const auto fraud = TempiFraudSummaryScope::maybeOf(context);
        const bool certified = period.summary && !period.provisional;
        // While buckets are pending, unsettled totals show as loading and settled ones as
        // refreshing, unless a certified summary stands for the period. A provisional summary is
        // settled but not certified, so its figures show with loading false and refreshing true.
        return {.summary = published_ ? std::optional(published_->teamSummary) : std::nullopt,
                .firstArrival = published_ ? published_->firstArrival : std::nullopt,
                .lastDeparture = published_ ? published_->lastDeparture : std::nullopt,
                .loading = loader.bucketsPending && !settled_,
                .unavailable = (period.denied || loader.bucketsUnavailable) && !settled_,
                .refreshing = loader.bucketsPending && settled_ && !certified,
                .online = {.pending = published_ && !vm.onlineUsersLoaded,
                           .unavailable = published_ && !vm.onlineUsersLoaded && !vm.isLoadingOnlineUsers},
                .lateness = {.pending = published_ && !vm.hasDashboardData,
                             .unavailable = !vm.hasDashboardData && vm.errorMessage},
                .fraud = (fraud ? fraud->summary : kTempiUnavailableFraudSummary).forRange(range.start, range.end),
                .timezone = vm.effectiveTimezone(),
                .onFraud = fraud && fraud->review ? std::bind_front(fraud->review, range.start) : Callback<>()};
    }

    Memo<std::tuple<OptionalText, bool, QString, DateRange, QStringList>, QString> identities_;
    // Tells whose totals are published, and for which period.
    QString identity_;
    // Also follows the cache revision and the dependencies, so it can change while the identity,
    // and with it the totals on show, stays.
    QString cacheKey_;
    TempiBucketSnapshotDependencies dependencies_;
    std::optional<Snapshot> published_;
    /// What is published came from a complete source.
    bool settled_ = false;
    // Completeness is kept beside the snapshot, so that a match does not go through the buckets
    // again.
    Memo<std::tuple<QString, TempiBucketList, TempiTeamSummary>, std::pair<Snapshot, bool>> fromBuckets_;
};

} // namespace

std::shared_ptr<ViewState> TempiSummaryCardsLoader::createState() {
    return std::make_shared<LoaderState>();
}

} // namespace tempi
