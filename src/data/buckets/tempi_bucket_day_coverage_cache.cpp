#include "data/buckets/tempi_bucket_day_coverage_cache.h"

#include "core/process_wide.h"
#include "data/buckets/tempi_persistent_bucket_records.h"
#include "data/tempi_split_hash.h"
#include "domain/activity/tempi_cache_freshness.h"

#include <QHash>

namespace tempi {
namespace {

namespace Days = TempiFiveMinuteBucketCache;

/// In each part of the table.
constexpr qsizetype kRecordsBeforeSweep = 2048 / TempiSplitHash<int>::kParts;
const QString kRecordPrefix = u"bucket-day-coverage-v1|"_s;

struct Coverage {
    /// Weak, so that a day that has been dropped does not stay in memory for this.
    TempiBucketList::weak_type buckets;
    TempiBucketDayState state = TempiBucketDayState::unknown;
    int generation = 0;
    int revision = 0;
};

/// Only the records of days that have left the cache are dropped. A large team's calendar has more days than any fixed
/// limit, and a day without its record would be fetched again. Each part of the table is swept on its own.
struct Records {
    using Part = TempiSplitHash<Coverage>::Part;

    Records() { sweepAbove.fill(kRecordsBeforeSweep); }

    void put(const QString& key, const Coverage& coverage) {
        Part& part = byKey.insert(key, coverage);
        qsizetype& limit = sweepAbove[&part - byKey.parts().data()];
        if (part.size() <= limit) return;
        part.removeIf([](Part::iterator record) { return record->buckets.expired(); });
        limit = std::max(kRecordsBeforeSweep, 2 * part.size());
    }

    TempiSplitHash<Coverage> byKey;
    std::array<qsizetype, TempiSplitHash<Coverage>::kParts> sweepAbove{};
};

QString nameOf(TempiBucketDayState state) {
    return state == TempiBucketDayState::complete ? u"complete"_s : u"completeEmpty"_s;
}

/// The only state that can be true of these buckets.
TempiBucketDayState stateOf(const TempiBucketList& buckets) {
    return buckets->isEmpty() ? TempiBucketDayState::completeEmpty : TempiBucketDayState::complete;
}

void put(const QString& key, const TempiBucketList& buckets) {
    processWide<Records>().put(key, {buckets, stateOf(buckets), Days::generation(), Days::revisionFor(key)});
}

struct ValidCoverage {
    TempiBucketDayState state = TempiBucketDayState::unknown;
    /// The fresh list that it holds for, when it is valid.
    TempiBucketList buckets;
};

/// Whether a day's lists need a refresh, judged once for a run of the same day saved at the same moment: the members
/// of one day were mostly saved by one answer.
class Freshness {
public:
    explicit Freshness(const QString& timezone) : timezone_(timezone) {}

    bool isFresh(QDate day, std::optional<Instant> savedAt) {
        if (!judged_ || day != day_ || savedAt != savedAt_) {
            judged_ = true;
            day_ = day;
            savedAt_ = savedAt;
            fresh_ = !tempiBucketNeedsRefresh(day, savedAt, timezone_);
        }
        return fresh_;
    }

private:
    const QString& timezone_;
    bool judged_ = false;
    QDate day_;
    std::optional<Instant> savedAt_;
    bool fresh_ = false;
};

ValidCoverage validCoverageUnder(const QString& key, QDate day, Freshness& freshness) {
    const Coverage* coverage = processWide<Records>().byKey.find(key);
    if (!coverage) return {};
    const Days::Held held = Days::heldUnder(key);
    const bool valid = held.buckets && held.buckets == coverage->buckets.lock() &&
                       coverage->generation == Days::generation() && coverage->revision == held.revision &&
                       freshness.isFresh(day, held.savedAt);
    return valid ? ValidCoverage{coverage->state, held.buckets} : ValidCoverage{};
}

/// Each table is looked in once.
ValidCoverage validCoverage(const TempiBucketDay& day) {
    Freshness freshness(day.timezone);
    return validCoverageUnder(Days::dayKey(day), day.day, freshness);
}

} // namespace

bool TempiBucketDayCoverageCache::isComplete(const TempiBucketDay& day) {
    return validCoverage(day).state != TempiBucketDayState::unknown;
}

bool TempiBucketDayCoverageCache::emptyIsComplete(const TempiBucketDay& day) {
    return validCoverage(day).state == TempiBucketDayState::completeEmpty;
}

TempiBucketList TempiBucketDayCoverageCache::completeDay(const TempiBucketDay& day) {
    return validCoverage(day).buckets;
}

bool TempiBucketDayCoverageCache::emptyIsCompleteForAll(const TempiBucketDays& days) {
    if (days.isEmpty()) return false;
    // Most days are settled by their first member, so each key is made only when it is asked.
    const Days::DayKeyMaker keys(days.scope, days.timezone);
    Freshness freshness(days.timezone);
    for (QDate date = days.range.start; date <= days.range.end; date = date.addDays(1))
        for (const QString& userUid : days.userUids)
            if (userUid.isEmpty() ||
                validCoverageUnder(keys.of(userUid, date), date, freshness).state != TempiBucketDayState::completeEmpty)
                return false;
    return true;
}

void TempiBucketDayCoverageCache::write(const TempiBucketDay& day, TempiBucketDayState state, Instant savedAt,
                                        const QString& sourceRevision) {
    const TempiBucketList buckets = Days::readDay(day);
    if (!buckets || state != stateOf(buckets)) return;
    const QString key = Days::dayKey(day);
    put(key, buckets);
    TempiLocalRecordStore::write(
        kRecordPrefix + key,
        JsonObject{{"key", key}, {"state", nameOf(state)}, {"savedAt", savedAt}, {"sourceRevision", sourceRevision}});
}

Future<void> TempiBucketDayCoverageCache::hydrate(TempiBucketDay day) {
    if (isComplete(day)) co_return;
    const QString key = Days::dayKey(day);
    const int generation = Days::generation();
    const int revision = Days::revisionFor(key);
    const Json record = co_await TempiLocalRecordStore::read(kRecordPrefix + key);
    const std::optional<TempiSavedBuckets> saved = co_await TempiPersistentBucketRecords::read(key);
    if (!saved || generation != Days::generation() || revision != Days::revisionFor(key)) co_return;

    const bool describesSavedDay = record["key"] == key && nonEmpty(record["sourceRevision"].ifString()) &&
                                   record["savedAt"].optInstant() == saved->savedAt;
    const TempiBucketList buckets = Days::readDay(day);
    if (describesSavedDay && buckets && record["state"] == nameOf(stateOf(buckets))) put(key, buckets);
}

void tempiCacheMemberBucketRange(const TempiMemberBucketRange& target, const TempiBucketRangeSnapshot& snapshot) {
    // A member's month is thousands of buckets: the days to cache are chosen first, so that only their buckets are
    // copied, each once, into a list made at its size.
    QList<QDate> dayOfBucket;
    dayOfBucket.reserve(snapshot.buckets.size());
    QHash<QDate, qsizetype> counts;
    for (const TempiFiveMinuteBucket& bucket : snapshot.buckets) ++counts[dayOfBucket.emplace_back(bucket.day())];

    struct Cached {
        TempiBucketDay day;
        TempiBucketDayState state;
    };
    QList<Cached> cached;
    QHash<QDate, QList<TempiFiveMinuteBucket>> bucketsByDay;
    for (const QDate date : target.range.days()) {
        const auto coverage = std::ranges::find(snapshot.days, date, &TempiBucketDayCoverage::localDay);
        if (coverage == snapshot.days.end() || !coverage->isComplete()) continue;
        const qsizetype count = counts.value(date);
        if (count == 0 && coverage->state == TempiBucketDayState::complete) continue;

        const TempiBucketDay day{date, target.scope, target.timezone, target.userUid};
        if (Days::capturedAt(day) > snapshot.computedAt) continue;
        cached.append({day, coverage->state});
        bucketsByDay[date].reserve(count);
    }
    if (cached.isEmpty()) return;
    for (qsizetype index = 0; index < snapshot.buckets.size(); ++index)
        if (const auto day = bucketsByDay.find(dayOfBucket[index]); day != bucketsByDay.end())
            day->append(snapshot.buckets[index]);

    for (const auto& [day, state] : cached) {
        QList<TempiFiveMinuteBucket> buckets = bucketsByDay.take(day.day);
        buckets.squeeze();
        Days::writeDay(day, std::move(buckets), snapshot.computedAt);
        TempiBucketDayCoverageCache::write(day, state, snapshot.computedAt, snapshot.sourceRevision);
    }
}

} // namespace tempi
