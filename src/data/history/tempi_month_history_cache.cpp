#include "data/history/tempi_month_history_cache.h"

#include "access/tempi_access_caches.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "core/workers.h"
#include "data/history/tempi_month_history_documents.h"
#include "domain/activity/tempi_month_history_summary_codec.h"

#include <deque>
#include <map>

namespace tempi {
namespace {

using Summaries = QList<TempiDailySummary>;

constexpr Duration kWriteDelay = 180ms;

struct Month {
    Summaries summaries;
    Timer pendingWrite;
    /// How many times its document was removed: a write handed over before the last removal would bring back what
    /// it removed.
    int removals = 0;
    /// The ticket of the newest summing taken in: one that began before it comes back too late.
    qint64 ticket = 0;
};

/// A month's document being encoded in the thread pool. Writes are stored in the order they were handed over.
struct Encoding {
    QString scope;
    int removals = 0;
    /// Written in the pool, and read once `back`.
    std::optional<QString> text;
    std::optional<Failure> failure;
    bool back = false;
};

struct Memory {
    std::map<QString, Month> months;
    /// Writes handed over and not yet stored, the first handed over first. Forgetting the memory forgets them.
    std::deque<std::shared_ptr<Encoding>> encodings;
    /// Counts the times the memory was forgotten: a summing that began before is dropped.
    int generation = 0;
    qint64 tickets = 0;
    Subscription accessChanges = tempiOnAccessCachesInvalidated(TempiMonthHistoryCache::clear);
};

/// The scope's month, from its document the first time.
Month& monthOf(const QString& scope) {
    const auto [month, isNew] = processWide<Memory>().months.try_emplace(scope);
    if (isNew) month->second.summaries = TempiMonthHistoryDocuments::readStored(scope);
    return month->second;
}

Summaries storeInMemory(const QString& scope, const Summaries& summaries) {
    return monthOf(scope).summaries = tempiOrderedHistorySummaries(summaries);
}

/// Stores the encoded documents at the head of the line, so that a write handed over later never lands first.
void storeEncoded() {
    Memory& memory = processWide<Memory>();
    while (!memory.encodings.empty() && memory.encodings.front()->back) {
        const std::shared_ptr<Encoding> encoding = memory.encodings.front();
        memory.encodings.pop_front();
        const auto month = memory.months.find(encoding->scope);
        if (encoding->text && month != memory.months.end() && month->second.removals == encoding->removals)
            TempiMonthHistoryDocuments::store(encoding->scope, *encoding->text);
    }
}

/// A team's month takes tens of milliseconds to encode: that is done in the thread pool, and the text stored once
/// back, unless the memory was forgotten or the document removed meanwhile.
void persistNow(const QString& scope) {
    Month& month = monthOf(scope);
    month.pendingWrite.stop();
    const auto encoding = std::make_shared<Encoding>(Encoding{.scope = scope, .removals = month.removals});
    processWide<Memory>().encodings.push_back(encoding);
    processWide<Workers>().run(
        [encoding, summaries = month.summaries, savedAt = Json(now())] {
            try {
                encoding->text = TempiMonthHistoryDocuments::encode(encoding->scope, summaries, savedAt);
            } catch (...) {
                encoding->failure = Failure::current();
            }
        },
        [encoding] {
            encoding->back = true;
            if (encoding->failure) logFailure(u"The month history could not be encoded"_s, *encoding->failure);
            storeEncoded();
        });
}

void schedulePersist(const QString& scope) {
    monthOf(scope).pendingWrite.start(kWriteDelay, [scope] { persistNow(scope); });
}

} // namespace

Summaries TempiMonthHistoryCache::read(const QString& scope) {
    return monthOf(scope).summaries;
}

namespace {

void checkRange(DateRange range) {
    if (range.end < range.start) throw ArgumentError(u"end (%1) must not be before start"_s.arg(dateKey(range.end)));
}

/// What a synchronisation takes in from the buckets: every member day until the range is complete, and then those of
/// the range alone. It reads nothing else, so it runs in the thread pool as well.
Summaries derivedFrom(const QList<TempiFiveMinuteBucket>& buckets, DateRange range, bool rangeComplete) {
    Summaries derived = TempiMonthHistorySummaryCodec::fromBuckets(buckets);
    if (rangeComplete) derived.removeIf([&](const TempiDailySummary& summary) { return !range.contains(summary.day); });
    return derived;
}

Summaries takeIn(const QString& scope, const Summaries& derived, DateRange range, bool rangeComplete, qint64 ticket) {
    monthOf(scope).ticket = ticket;
    if (!rangeComplete) {
        if (derived.isEmpty()) return TempiMonthHistoryCache::read(scope);
        schedulePersist(scope);
        return storeInMemory(scope, TempiMonthHistoryCache::read(scope) + derived);
    }
    Summaries kept = TempiMonthHistoryCache::read(scope);
    kept.removeIf([&](const TempiDailySummary& summary) { return range.contains(summary.day); });
    const Summaries stored = storeInMemory(scope, kept + derived);
    persistNow(scope);
    return stored;
}

Summaries takeInNow(const QString& scope, const QList<TempiFiveMinuteBucket>& buckets, DateRange range,
                    bool rangeComplete) {
    if (rangeComplete) checkRange(range);
    return takeIn(scope, derivedFrom(buckets, range, rangeComplete), range, rangeComplete,
                  ++processWide<Memory>().tickets);
}

} // namespace

Summaries TempiMonthHistoryCache::mergeBuckets(const QString& scope, const QList<TempiFiveMinuteBucket>& buckets) {
    return takeInNow(scope, buckets, {}, false);
}

Summaries TempiMonthHistoryCache::replaceRange(const QString& scope, const QList<TempiFiveMinuteBucket>& buckets,
                                               DateRange range) {
    return takeInNow(scope, buckets, range, true);
}

Summaries TempiMonthHistoryCache::synchronizeRange(const QString& scope, const QList<TempiFiveMinuteBucket>& buckets,
                                                   DateRange range, bool rangeComplete) {
    return takeInNow(scope, buckets, range, rangeComplete);
}

Future<std::optional<Summaries>> TempiMonthHistoryCache::synchronizeRangeInBackground(QString scope,
                                                                                      TempiBucketList buckets,
                                                                                      DateRange range,
                                                                                      bool rangeComplete) {
    if (rangeComplete) checkRange(range);
    Memory& memory = processWide<Memory>();
    const int generation = memory.generation;
    const qint64 ticket = ++memory.tickets;
    const Summaries derived =
        co_await inBackground([buckets, range, rangeComplete] { return derivedFrom(*buckets, range, rangeComplete); });
    if (generation != processWide<Memory>().generation || monthOf(scope).ticket > ticket) co_return std::nullopt;
    co_return takeIn(scope, derived, range, rangeComplete, ticket);
}

void TempiMonthHistoryCache::evictDays(const QString& scope, const QList<QDate>& days) {
    if (days.isEmpty()) return;
    Month& month = monthOf(scope);
    // Removing keeps the order, and a scope that holds none of the days is left as it is.
    if (month.summaries.removeIf([&](const TempiDailySummary& summary) { return days.contains(summary.day); }) == 0)
        return;
    // A month holds a team's days, too many to write out within the turn, and a day that has just changed is soon
    // merged again: the document goes at once, so that the evicted days cannot be read back from it, and the month is
    // written again once that burst has ended.
    TempiMonthHistoryDocuments::remove(scope);
    ++month.removals;
    schedulePersist(scope);
}

void TempiMonthHistoryCache::evictDaysAcrossScopes(const QList<QDate>& days,
                                                   const std::function<bool(const QString&)>& matchesScope) {
    if (days.isEmpty()) return;
    QStringList scopes;
    for (const auto& [scope, month] : processWide<Memory>().months) scopes.append(scope);
    for (const QString& scope : distinct(scopes + TempiMonthHistoryDocuments::scopes()))
        if (matchesScope(scope)) evictDays(scope, days);
}

void TempiMonthHistoryCache::clearMemory() {
    processWide<Memory>().months.clear();
    processWide<Memory>().encodings.clear();
    ++processWide<Memory>().generation;
}

void TempiMonthHistoryCache::clear() {
    clearMemory();
    TempiMonthHistoryDocuments::clear();
}

} // namespace tempi
