/*
 * Draws the dashboard's first section from the view model and builds it again when that model or
 * the privacy setting changes. Each build packs the model, the operation controller, the cache
 * keys and two long-lived memories into one subject, and the projection gate calls back with the
 * buckets that the figures come from. The body then works out who is present and how fresh their
 * activity is, and hands this to the agent hub and the main figures, with the calendar last. The
 * state object keeps the presence registry, the memos and the last period's bucket list from one
 * build to the next.
 */
#include "features/overview/tempi_unified_overview.h"

#include "core/memo.h"
#include "domain/activity/tempi_platform_presence.h"
#include "domain/people/tempi_privacy.h"
#include "features/agent_hub/tempi_scoped_agent_hub.h"
#include "features/fraud_summary/tempi_fraud_summary_builder.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "features/overview/tempi_overview_calendar.h"
#include "features/overview/tempi_overview_projection_gate.h"
#include "features/overview/tempi_overview_retries.h"
#include "features/overview/tempi_platform_primary_metrics.h"
#include "features/timeline/tempi_timeline_saving.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_privacy_views.h"
#include "viewmodel/overview/tempi_overview_figures.h"
#include "viewmodel/tempi_member_rules.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

using Operations = std::shared_ptr<TempiDashboardOperationController>;
using Platform = TempiAgentPlatformFilter;

/// That of a device whose presence is not known yet, rather than one said to be disconnected.
const QString kUnknownConnection = u"--"_s;

// Empty when no single user is filtered on. A user who is not in the member directory is still
// named, by the bare uid, and either text passes through tempiPrivatePerson before the hub gets
// it.
OptionalText selectedMemberLabel(const AdminTempiroVm& vm) {
    const OptionalText userUid = vm.effectiveUserFilter();
    if (!userUid) return std::nullopt;
    const auto member = tempiFindMember(vm.memberDirectory(), *userUid);
    return tempiPrivatePerson(member ? tempiMemberLabel(*member) : *userUid);
}

/// Until the scope's online members have been read, how many devices are online is not known, which is not none.
std::optional<TempiPlatformCounts> platformDeviceCounts(const AdminTempiroVm& vm) {
    if (!vm.onlineUsersLoaded) return std::nullopt;
    // The four counts differ in the platform alone: they share the same online users, scope and
    // user filter, so they describe one moment.
    const auto count = [&](Platform platform) {
        return tempiOnlinePlatformDeviceCount(platform, vm.onlineUsers, vm.scopedUserUids, vm.effectiveUserFilter());
    };
    return TempiPlatformCounts{count(Platform::all), count(Platform::windows), count(Platform::android),
                               count(Platform::other)};
}

/// A failure is the operation banner's to tell.
Future<> refreshDashboard(std::shared_ptr<AdminTempiroVm> vm, Operations operations) {
    // Reads the generation when the operation runs it, not when the button is tapped. The wait is
    // set up before the status refresh starts, so that figures which arrive during that refresh
    // still count as newer than the generation waited on.
    const auto refresh = [vm, operations] {
        const auto figures = operations->waitForPrimaryDataGeneration(operations->primaryDataGeneration());
        return all(tempiRefreshOverviewStatus(*vm), figures);
    };
    co_await settle(operations->run(TempiDashboardOperationKind::dataRefresh, refresh, vm->activeRange().start));
}

/// The bars lie over the card's upper edge, so that nothing moves when they come and go.
View withProgress(View card, const AdminTempiroVm& vm, bool loadingBuckets) {
    // True for a first load alone: one loaded activity, daily summary or activity row is enough to
    // keep this bar away. A reload over three kept summaries, for example, shows nothing here,
    // though the bucket bar may still appear.
    const bool loadingFigures =
        vm.isLoading && !vm.activityLoaded && vm.dailySummaries.isEmpty() && vm.activityRows.isEmpty();
    const ProgressBar bar{.height = 2};
    const View bars = Column{.children = {when(loadingFigures, bar), when(loadingBuckets, bar)}};
    // The inset on both sides equals the corner radius, so the bars stay off the card's rounded
    // corners. With both loads running they stack to a height of 4.
    return Stack{.children = {Column{.children = {card}},
                              Positioned{.left = kCardRadius, .top = 0, .right = kCardRadius, .child = bars}}};
}

// What must outlive a build is held in the fields below; everything else is read anew from the
// view model each time.
class OverviewState : public StateOf<TempiUnifiedOverview> {
    View build(Context context) override {
        const auto vm = inputs().viewModel;
        context.watch(*vm);
        // The hub's member label is made private during the build, so a change of the privacy
        // setting has to cause another one.
        tempiWatchPrivacy(context);
        // The keys are computed again at each build, while calendarFacts_ and keptBody_ are shared
        // pointers to the same two objects throughout the life of this state.
        const TempiOverviewSubject subject{.viewModel = vm,
                                           .operations = TempiDashboardOperationScope::of(context),
                                           .keys = TempiOverviewKeys::of(*vm, inputs().history),
                                           .calendarFacts = calendarFacts_,
                                           .keptBody = keptBody_};
        // bind_front stores a copy of the subject, so the gate's callback keeps the model and the
        // memories alive by itself.
        const TempiOverviewProjectionGate gate{subject, std::bind_front(&OverviewState::buildBody, this, subject)};
        // The page is above the gate, so it stays scrolled whichever source the figures come from.
        return TempiOverviewFraudSummary{vm, Page{.name = u"tempi-overview"_s, .children = {gate}}};
    }

    // The presences come first because the freshness is derived from them, and the freshness then
    // serves both the hub and the main figures. The projected bucket list is dereferenced here, so
    // it must not be null even when loading or failed.
    View buildBody(const TempiOverviewSubject& subject, const TempiProjectedBuckets& projected) {
        const AdminTempiroVm& vm = *subject.viewModel;
        // The registry is updated at each build of the body, under the effective workspace's id or
        // a fixed name when there is none.
        const auto presences = presences_.updateAndSelect(vm.onlineUsers, vm.platformFilter,
                                                          vm.effectiveWorkspaceId().value_or(u"default-workspace"_s),
                                                          tempiOverviewTargetUserUids(vm));
        const auto freshness = tempiPlatformActivityFreshness(*projected.buckets, vm.platformFilter, presences);
        const View retry = projected.error ? View(TempiPeriodLoadRetry{*projected.error, projected.retry}) : View();
        return Column{.gap = kPageGap,
                      .children = {TempiOverviewEnrichmentRetry{subject.viewModel}, retry,
                                   withProgress(agentHub(subject, freshness), vm, projected.loading),
                                   primaryMetrics(subject, projected, freshness.fresh), calendar(subject, projected)}};
    }

    // The key of deviceCounts_ must list everything that platformDeviceCounts reads, or a stale
    // count would stay on show. The platform filter is left out on purpose of that key: each count
    // names its own platform, so choosing another one does not alter them.
    View agentHub(const TempiOverviewSubject& subject, const TempiPlatformActivityFreshness& freshness) {
        const auto vm = subject.viewModel;
        return TempiScopedAgentHub{
            .vm = vm,
            .workspaceId = vm->selectedWorkspaceId,
            .selectedUserUid = vm->effectiveUserFilter(),
            .currentUserUid = vm->actorUid(),
            .selectedMemberLabel = selectedMemberLabel(*vm),
            .platformFilter = vm->platformFilter,
            .deviceCounts = deviceCounts_.get(
                {vm->onlineUsersLoaded, vm->onlineUsers, vm->scopedUserUids, vm->effectiveUserFilter()},
                [&] { return platformDeviceCounts(*vm); }),
            .lastActivityAt = freshness.lastSegmentEnd,
            .connectionLabel = vm->onlineUsersLoaded ? freshness.label : kUnknownConnection,
            .onPlatformChanged = [this, vm](Platform chosen) { set(vm->platformFilter, chosen); },
            .onRefresh = std::bind_front(refreshDashboard, vm, subject.operations)};
    }

    // Gives the figures the buckets of the active range alone, whereas the calendar receives the
    // whole projected list. Loading, failure and readiness stay separate, so that an error is not
    // mistaken for an empty period.
    View primaryMetrics(const TempiOverviewSubject& subject, const TempiProjectedBuckets& projected, bool fresh) {
        const auto vm = subject.viewModel;
        // Binds the history key and the target users of this build into the save callback, so an
        // adjustment goes with the scope that was drawn with it.
        const TempiAdjustedOverview adjusted{vm, subject.operations, inputs().history.persistentHistoryKey,
                                             tempiOverviewTargetUserUids(*vm)};
        return TempiPlatformPrimaryMetrics{.viewModel = vm,
                                           .keys = subject.keys,
                                           .buckets = bucketsOfPeriod(projected.buckets, vm->activeRange()),
                                           .canAdjust = inputs().isOwner,
                                           .freshHeartbeat = fresh,
                                           .ready = projected.ready,
                                           .failed = projected.error.has_value(),
                                           .includesToday = vm->activeRange().contains(vm->today()),
                                           .onSaveAdjustment =
                                               std::bind_front(tempiSaveTimelineAdjustmentWithUi, context(), adjusted)};
    }

    /// The very same list for as long as only other days of the calendar change.
    TempiBucketList bucketsOfPeriod(const TempiBucketList& buckets, DateRange period) {
        // Two steps keep the pointer stable. The memo skips the filtering while list and period
        // are the same; when a new list arrives, its filtered content is compared with the last
        // one. If the period is 1 to 7 March and only 20 March changed, the filtered lists are
        // equal and the old pointer is returned, so a reader that compares pointers sees no
        // change.
        return periodMemo_.get({buckets, period}, [&] {
            auto kept = tempiPlatformBucketsInRange(*buckets, period);
            if (kept != *periodBuckets_) periodBuckets_ = tempiShareBuckets(std::move(kept));
            return periodBuckets_;
        });
    }

    static View calendar(const TempiOverviewSubject& subject, const TempiProjectedBuckets& projected) {
        const AdminTempiroVm& vm = *subject.viewModel;
        // The daily summaries go in only when all platforms are chosen. Under a filter the list is
        // empty, and this history has the buckets alone to go by.
        const TempiPersistentPlatformHistory history{
            .viewModel = subject.viewModel,
            .historyScope = subject.keys.monthHistoryKey,
            .buckets = projected.buckets,
            .loading = projected.loading,
            .ready = projected.ready,
            .serverSummaries = vm.platformFilter == Platform::all ? vm.dailySummaries : QList<TempiDailySummary>()};
        // An error counts as not ready, even if the projection says that it is ready.
        return Card{.child = TempiCompactCalendarFactsHost{subject, projected.ready && !projected.error, history}};
    }

    // Kept in the state because updateAndSelect builds on earlier calls; a registry made at each
    // build would start empty.
    TempiPlatformPresenceRegistry presences_;
    const std::shared_ptr<TempiCalendarFactsMemory> calendarFacts_ = std::make_shared<TempiCalendarFactsMemory>();
    const std::shared_ptr<View> keptBody_ = std::make_shared<View>();
    Memo<std::pair<TempiBucketList, DateRange>, TempiBucketList> periodMemo_;
    /// A large team's devices are counted four times over, once for each change of who is online or in scope rather
    /// than at each build.
    Memo<std::tuple<bool, QList<TempiOnlineUser>, QStringList, OptionalText>, std::optional<TempiPlatformCounts>>
        deviceCounts_;
    // Starts as an empty list and must never be null, since bucketsOfPeriod dereferences it for
    // its first comparison.
    TempiBucketList periodBuckets_ = tempiShareBuckets();
};

} // namespace

std::shared_ptr<ViewState> TempiUnifiedOverview::createState() {
    return std::make_shared<OverviewState>();
}

} // namespace tempi
