#include "viewmodel/timeline/tempi_timeline_saver.h"

#include "core/log.h"
#include "data/api/tempi_timeline_adjustment_api.h"
#include "data/buckets/tempi_five_minute_bucket_cache.h"
#include "data/history/tempi_month_history_cache.h"
#include "viewmodel/timeline/tempi_timeline_persistence.h"

namespace tempi {
namespace {

using Platform = TempiAgentPlatformFilter;

void reportPostPersistWarning(const QString& stage, const Failure& failure) {
    debugLog(u"[TEMPI][TIMELINE] post-persist " + stage + u" warning: " + failure.kind());
}

void evictQuietly(const QString& stage, const Callback<>& evict) {
    try {
        evict();
    } catch (const std::exception&) {
        reportPostPersistWarning(stage, Failure::current());
    }
}

/// None when nothing was written. A draft that the write refuses before sending, such as a range that a change of the
/// clocks has emptied, is one of those, not an error for the caller to handle.
Future<std::optional<TempiTimelineAdjustmentSaveOutcome>>
persistQuietly(std::shared_ptr<TempiApi> api, TempiTimelineAdjustmentDraft draft, QString workspaceId) {
    const auto outcome = co_await settle(persistTimelineAdjustment(std::move(api), std::move(draft), workspaceId));
    if (outcome.ok()) co_return outcome.value();
    logFailure(u"[TEMPI][TIMELINE] save"_s, outcome.failure());
    co_return std::nullopt;
}

/// 1 when the step fails, else 0.
Future<int> failuresOf(QString stage, Task<> step) {
    try {
        co_await step();
        co_return 0;
    } catch (const std::exception&) {
        reportPostPersistWarning(stage, Failure::current());
        co_return 1;
    }
}

QList<Platform> platformsChangedBy(Platform source) {
    if (source == Platform::windows || source == Platform::android) return {Platform::all, source};
    return {kTempiAgentPlatformFilters.begin(), kTempiAgentPlatformFilters.end()};
}

void evictAdjustmentDays(const TempiAdjustedOverview& overview, Platform source, const QList<QDate>& days) {
    TempiFiveMinuteBucketCache::evictDaysAcrossScopes(
        {.days = days, .timezone = overview.viewModel->effectiveTimezone(), .userUids = overview.targetUserUids});
    for (const Platform platform : platformsChangedBy(source))
        TempiMonthHistoryCache::evictDays(overview.monthHistoryScope + u'|' + tempiAgentPlatformName(platform), days);
}

/// As a dashboard operation, which has the overview read that day's buckets again.
Future<> refreshDay(TempiAdjustedOverview overview, QDate day) {
    const auto vm = overview.viewModel;
    const auto task = [vm, day, operations = overview.operations] {
        const auto buckets = operations->waitForPrimaryDataGeneration(operations->primaryDataGeneration());
        return all(vm->refreshTimelineDayAfterMutation(day), buckets);
    };
    if (!co_await overview.operations->runQueued(task, day)) co_await vm->refreshTimelineDayAfterMutation(day);
}

Future<> tempiRefreshAffectedAttendance(const std::shared_ptr<AdminTempiroVm>& vm, const QList<QDate>& days) {
    if (!days.contains(vm->activeRange().start)) return Future<>::ready();
    const auto dashboard = vm->refreshDashboardData({.forceNetwork = true});
    return all(dashboard, vm->refreshControlCenterData());
}

Future<int> refreshAfterPersist(const TempiAdjustedOverview& overview,
                                const TempiTimelinePerformanceRefreshApi::Refresh& changed) {
    const auto vm = overview.viewModel;
    return tempiRunPostPersistRefreshes(
        changed.affectedDays,
        {.refreshDay = std::bind_front(refreshDay, overview),
         .refreshPerformance = std::bind_front(
             TempiTimelinePerformanceRefreshRepository::refreshPerformanceAfterTimeline, vm->api(), changed),
         .refreshDashboard = std::bind_front(tempiRefreshAffectedAttendance, vm, changed.affectedDays)});
}

} // namespace

Future<bool> tempiSaveTimelineAdjustment(TempiAdjustedOverview overview, TempiTimelineAdjustmentDraft draft,
                                         TempiRefreshWarning showWarning) {
    if (draft.action != TempiTimelineAdjustmentAction::add && isBlank(draft.segmentId)) co_return false;
    const auto vm = overview.viewModel;
    const OptionalText workspaceId = workspaceIdForDraft(*vm, draft);
    if (!workspaceId) co_return false;
    const OptionalText author = vm->actorUid();
    const auto outcome = co_await persistQuietly(vm->api(), draft, *workspaceId);
    if (!outcome) co_return false;
    // The author's caches went with their session, and the next account has nothing to read on their behalf.
    if (vm->actorUid() != author) co_return true;

    const QList<QDate> days = outcome->affectedLocalDays;
    evictQuietly(u"bucket-eviction"_s, [&] { evictAdjustmentDays(overview, draft.sourcePlatform, days); });
    evictQuietly(u"dashboard-eviction"_s, [&] { vm->invalidateTimelineAdjustmentCaches(days); });

    const Task<int> refresh = [=] { return refreshAfterPersist(overview, {workspaceId, days, draft.timezone}); };
    if (const int pending = co_await refresh(); pending > 0) showWarning(pending, refresh);
    co_return true;
}

Future<int> tempiRunPostPersistRefreshes(QList<QDate> days, TempiPostPersistRefreshes steps) {
    int failures = 0;
    for (const QDate day : sortedDistinct(days))
        failures += co_await failuresOf(u"day-refresh"_s, std::bind_front(steps.refreshDay, day));
    failures += co_await failuresOf(u"performance-cache-refresh"_s, steps.refreshPerformance);
    failures += co_await failuresOf(u"dashboard-refresh"_s, steps.refreshDashboard);
    co_return failures;
}

} // namespace tempi
