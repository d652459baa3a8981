/*
 * Turns the news that some days' figures have changed into removals from the caches that hold
 * those days. Revalidation and fraud decisions both end in tempiInvalidateDashboardHistory, the
 * former through a callback handed to the remote check, the latter once for each time zone
 * concerned. Manual time changes take a shorter path that touches daily projections and snapshots
 * alone. No figures are loaded again here; a caller that needs to react goes by the returned days
 * or flag.
 */
#include "viewmodel/tempi_dashboard_invalidation.h"

#include "core/literals.h"
#include "data/buckets/tempi_five_minute_bucket_cache.h"
#include "data/history/tempi_month_history_cache.h"
#include "data/projection/tempi_daily_projection_request_cache.h"
#include "data/tempi_remote_cache_revalidation.h"
#include "domain/zones/tempi_timezones.h"
#include "viewmodel/tempi_dashboard_key.h"

#include <algorithm>

namespace tempi {
namespace {

/// Bucket and month scopes both begin with a kind, the actor and the workspace.
bool isSubjectsScope(const QString& scope, const TempiHistorySubject& subject) {
    // Only parts 1 and 2 are compared, so "x|a1|w1|team" matches actor a1 in workspace w1 whatever
    // its kind. A scope with too few parts yields a shorter list and does not match.
    return scope.split(u'|').mid(1, 2) == QStringList{subject.actorUid, subject.workspaceId};
}

bool monthScopeConcerns(const QString& scope, const TempiHistorySubject& subject) {
    // The fourth part names the audience. Team and group months go whichever member has changed,
    // since their text does not list members. With userUids {u1}, "member:u1" goes and "member:u2"
    // stays.
    const QString audience = scope.section(u'|', 3, 3);
    const auto isAudience = [&](const QString& userUid) { return audience == u"member:" + userUid; };
    return isSubjectsScope(scope, subject) &&
           (audience == u"team" || audience.startsWith(u"group:") || std::ranges::any_of(subject.userUids, isAudience));
}

} // namespace

void tempiInvalidateDashboardHistory(TempiDashboardSnapshotCache& cache, const TempiHistorySubject& subject,
                                     const QSet<QDate>& days) {
    const QList<QDate> dayList = days.values();
    cache.removeContainingDays(days, [&](const QString& key) {
        return tempiDashboardKeyConcerns(key, subject.actorUid, subject.workspaceId, subject.userUids);
    });
    // This level is narrowed by workspace and members; the actor takes no part.
    TempiDailyProjectionRequestCache::invalidateDays(
        dayList, {.workspaceId = subject.workspaceId, .userUids = subject.userUids});
    TempiFiveMinuteBucketCache::evictDaysAcrossScopes(
        {.days = dayList,
         .timezone = subject.timezone,
         .userUids = subject.userUids,
         .matchesScope = [&](const QString& scope) { return isSubjectsScope(scope, subject); }});
    TempiMonthHistoryCache::evictDaysAcrossScopes(
        dayList, [&](const QString& scope) { return monthScopeConcerns(scope, subject); });
}

Future<QSet<QDate>> tempiRevalidateDashboardHistory(TempiHistoryRevalidation check) {
    const TempiHistorySubject subject = check.subject;
    // Without members there is nobody to ask about, so no request is made.
    if (subject.userUids.isEmpty()) co_return {};
    // The range grows to whole months but stops at today in the subject's zone: for 10 to 20
    // March, asked on 15 March, the check covers 1 to 15 March. settle() keeps a failure as a
    // value that can be tested below.
    const auto changed = co_await settle(tempiRevalidateRemoteCache(
        {.client = check.client,
         .actorUid = subject.actorUid,
         .workspaceId = subject.workspaceId,
         .userUids = subject.userUids,
         .start = startOfMonth(check.range.start),
         .end = std::min(endOfMonth(check.range.end), tempiTodayForTimezone(subject.timezone)),
         .timezone = subject.timezone,
         .isCurrent = check.isCurrent,
         .onChanged = [cache = check.cache, subject](const QSet<QDate>& days) {
             tempiInvalidateDashboardHistory(*cache, subject, days);
         }}));
    co_return changed.ok() ? changed.value() : QSet<QDate>();
}

bool tempiInvalidateTimelineSnapshots(TempiDashboardSnapshotCache& cache, const QString& dashboardCacheKey,
                                      DateRange shown, const QList<QDate>& days) {
    // An empty list names no day to search for, so just the snapshot under the given key goes.
    if (days.isEmpty()) {
        cache.remove(dashboardCacheKey);
        return false;
    }
    TempiDailyProjectionRequestCache::invalidateDays(days);
    // No key test is passed, so snapshots of every scope that contain one of the days are dropped.
    cache.removeContainingDays(toSet(days));
    return std::ranges::any_of(days, [&](QDate day) { return shown.contains(day); });
}

void tempiInvalidateFraudSnapshots(TempiDashboardSnapshotCache& cache, const QString& actorUid,
                                   const TempiProductivityCacheChange& change, const QString& zone) {
    if (change.userUid.isEmpty()) return;
    // The same shift can fall on different dates: 23:30 to 00:30 in UTC spans two days there and
    // one at UTC+1. distinct() saves a second pass when both zones are equal.
    for (const QString& timezone : distinct(QStringList{change.timezone, zone})) {
        const QSet<QDate> days = change.daysFor(timezone);
        if (days.isEmpty()) continue;
        tempiInvalidateDashboardHistory(cache, {actorUid, change.workspaceId, {change.userUid}, timezone}, days);
    }
}

} // namespace tempi
