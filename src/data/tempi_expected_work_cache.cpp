/*
 * Keeps finished ranges and running requests side by side in one process-wide object. A load that
 * finds neither registers its fetch under a new flight number, and `finish` stores the days only
 * if that number is still registered for the key. Forcing a key or invalidating everything removes
 * the registration, which is how a late answer is kept from replacing newer days.
 */
#include "data/tempi_expected_work_cache.h"

#include <algorithm>
#include <map>

#include "core/clock.h"
#include "core/process_wide.h"

namespace tempi::TempiExpectedWorkCache {
namespace {

using Days = QList<TempiExpectedWorkDay>;

constexpr auto kLifetime = 60s;
constexpr int kMostEntries = 32;

struct Entry {
    QString key;
    Duration savedAt;
    Days days;
};

struct Flight {
    quint64 number;
    Future<Days> result;
};

struct Cache {
    void drop(const QString& key) {
        values.removeIf([&](const Entry& entry) { return entry.key == key; });
        pending.erase(key);
    }

    /// A request that was forced out or invalidated meanwhile still serves its callers, but stores nothing.
    void finish(const QString& key, quint64 flight, Duration startedAt) {
        const auto registered = pending.find(key);
        // If flight 1 is forced out by flight 2 under the same key, the end of flight 1 finds
        // number 2 here and leaves it alone.
        if (registered == pending.end() || registered->second.number != flight) return;
        // Copied first, because `drop` erases the registered flight.
        const Future<Days> request = registered->second.result;
        drop(key);
        if (request.failure()) return;
        if (values.size() >= kMostEntries) values.removeFirst();
        // The age counts from the start of the request: days that took 5 s to fetch are served for
        // another 55 s.
        values.append({key, startedAt, request.result()});
    }

    QList<Entry> values; // the oldest first
    std::map<QString, Flight> pending;
    quint64 flights = 0;
    ValueNotifier<int> revision;
};

} // namespace

Future<Days> load(const Load& request) {
    Cache& cache = processWide<Cache>();
    const Duration startedAt = elapsed();
    if (request.force) cache.drop(request.key);

    const auto stored = std::ranges::find(cache.values, request.key, &Entry::key);
    if (stored != cache.values.end() && startedAt - stored->savedAt < kLifetime)
        return Future<Days>::ready(stored->days);
    if (const auto running = cache.pending.find(request.key); running != cache.pending.end())
        return running->second.result;

    const Future<Days> fetched = request.fetch();
    const quint64 flight = ++cache.flights;
    // Registered before the callback is attached, so `finish` finds the flight even if the fetch
    // has already ended.
    cache.pending.emplace(request.key, Flight{flight, fetched});
    fetched.whenDone([key = request.key, flight, startedAt] { processWide<Cache>().finish(key, flight, startedAt); });
    return fetched;
}

void invalidate() {
    Cache& cache = processWide<Cache>();
    cache.values.clear();
    cache.pending.clear();
    // Raised after the clearing, so a listener that loads at once does not get the old days.
    cache.revision.set(cache.revision.value() + 1);
}

const ValueNotifier<int>& revision() {
    return processWide<Cache>().revision;
}

} // namespace tempi::TempiExpectedWorkCache
