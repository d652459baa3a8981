// The process-wide cache of buckets, one member's day at a time. Every loader writes into it and every view reads
// through it. Its generation and its revisions tell a reader that what it read has been replaced.
#pragma once

#include "data/tempi_productivity_request_scheduler.h"
#include "domain/activity/tempi_five_minute_bucket.h"

namespace tempi {

/// One member's local day within a cache scope.
struct TempiBucketDay {
    QDate day;
    QString scope;
    QString timezone;
    QString userUid;

    bool operator==(const TempiBucketDay&) const = default;
};

/// Several members over a range of days within a cache scope.
struct TempiBucketDays {
    DateRange range;
    QString scope;
    QString timezone;
    QStringList userUids;

    /// Member by member, day by day.
    QList<TempiBucketDay> each() const;
    TempiBucketDay of(const QString& userUid, QDate day) const { return {day, scope, timezone, userUid}; }
    bool isEmpty() const { return userUids.isEmpty() || range.end < range.start; }

    // The same members over other days.
    TempiBucketDays over(DateRange other) const { return {other, scope, timezone, userUids}; }
    TempiBucketDays on(QDate day) const { return over({day, day}); }
    TempiBucketDays untilToday() const;
};

struct TempiBucketDayLoad {
    Task<QList<TempiFiveMinuteBucket>> loader;
    TempiProductivityRequestPriority priority = TempiProductivityRequestPriority::fiveMinuteBucket;
    TempiProductivityRequestScope requestScope;
};

struct TempiBucketDayEviction {
    QList<QDate> days;
    QString timezone;
    QStringList userUids;
    /// Without it, every scope is concerned.
    std::function<bool(const QString& scope)> matchesScope;
};

namespace TempiFiveMinuteBucketCache {

QString dayKey(const TempiBucketDay& day);

/// The keys of the days of one scope and zone, as `dayKey` makes them, for a reader of many members' days: the scope's
/// alias is found once, and each key is written at its size in one go.
class DayKeyMaker {
public:
    DayKeyMaker(const QString& scope, const QString& timezone);
    QString of(const QString& userUid, QDate day) const;

private:
    QString scope_;
    QString timezone_;
};

/// The keys of `days.each()`, in that order, made faster than one by one: a calendar has thousands.
QStringList dayKeys(const TempiBucketDays& days);

/// Rises with every `clear`.
int generation();
/// Rises when the day is evicted or its load replaced. Asking makes the key known to `evictDaysAcrossScopes`.
int revisionFor(const QString& dayKey);
/// The same for each key, in order.
QList<int> revisionsFor(const QStringList& dayKeys);
/// Rises with the generation and with every revision: while it stands still, none of them needs looking at.
qint64 changeCount();

/// Null when the day is not in memory, or is stale and `allowStale` is false.
TempiBucketList readDay(const TempiBucketDay& day, bool allowStale = true);

/// What memory holds under a key, found in one lookup, for a reader that needs several of these at once.
struct Held {
    TempiBucketList buckets;
    std::optional<Instant> savedAt;
    /// As `revisionFor` would give, but without registering the key.
    int revision = 0;
    /// As `hasFailed` would say.
    bool failed = false;
};
Held heldUnder(const QString& dayKey);
std::optional<Instant> capturedAt(const TempiBucketDay& day);
/// The day's last load has failed, and nothing has lifted that since.
bool hasFailed(const TempiBucketDay& day);
void writeDay(const TempiBucketDay& day, QList<TempiFiveMinuteBucket> buckets, Instant capturedAt);

// These two fail with `TempiProductivityRequestSuperseded` when the day is evicted, or the cache cleared, meanwhile.

/// Brings the day into memory from the persisted records, if they have it.
Future<void> hydrateDay(TempiBucketDay day);
/// The fresh cached day, else the outcome of the loader, which runs through the request scheduler. A load of the same
/// request scope that is at least as urgent is joined, any other is replaced. After a failure, loads of the day fail
/// at once for a few seconds.
Future<TempiBucketList> loadDay(TempiBucketDay day, TempiBucketDayLoad load);

void evictDay(const TempiBucketDay& day);
void evictDaysAcrossScopes(const TempiBucketDayEviction& eviction);
void clear(bool persistent = true);

} // namespace TempiFiveMinuteBucketCache

void tempiEvictCachedBucketRange(const QString& scope, const QList<QDate>& days, const QString& timezone,
                                 const QStringList& userUids);
/// Skips blank and repeated members.
void tempiEvictCurrentPlatformBucketDay(const QString& scope, QDate day, const QString& timezone,
                                        const QStringList& userUids);
/// Lets days whose load has just failed be loaded again at once.
void tempiAllowRangeBucketRetryForUsers(const TempiBucketDays& days);

} // namespace tempi
