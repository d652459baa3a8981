#include "data/tempi_schedule_history_cache.h"

#include "access/tempi_access_caches.h"
#include "core/process_wide.h"

namespace tempi::TempiScheduleHistoryCache {
namespace {

struct Memory {
    // In order of insertion, the oldest first.
    QList<std::pair<QString, TempiScheduleHistory>> snapshots;
    QHash<QString, Future<TempiScheduleHistory>> flights;
    int generation = 0;
    Stream<int> clears;
    Subscription accessChanges = tempiOnAccessCachesInvalidated(TempiScheduleHistoryCache::clear);
};

Memory& memory() {
    return processWide<Memory>();
}

void store(const QString& key, const TempiScheduleHistory& snapshot) {
    auto& snapshots = memory().snapshots;
    snapshots.removeIf([&](const auto& entry) { return entry.first == key; });
    snapshots.append({key, snapshot});
    while (snapshots.size() > kCapacity) snapshots.removeFirst();
}

Future<TempiScheduleHistory> readAndStore(QString key, Task<TempiScheduleHistory> fetch, int generation) {
    TempiScheduleHistory snapshot = co_await fetch();
    if (memory().generation == generation) store(key, snapshot);
    co_return snapshot;
}

} // namespace

std::optional<TempiScheduleHistory> find(const QString& key) {
    for (const auto& [held, snapshot] : memory().snapshots)
        if (held == key) return snapshot;
    return std::nullopt;
}

Future<TempiScheduleHistory> load(const QString& key, Task<TempiScheduleHistory> fetch, bool force) {
    Memory& held = memory();
    if (const auto flight = held.flights.constFind(key); flight != held.flights.cend()) return *flight;
    if (const auto cached = find(key); cached && !force) return Future<TempiScheduleHistory>::ready(*cached);

    const Future<TempiScheduleHistory> read = readAndStore(key, std::move(fetch), held.generation);
    held.flights.insert(key, read);
    read.then([key](const Future<TempiScheduleHistory>& ended) {
        auto& flights = memory().flights;
        if (const auto flight = flights.constFind(key); flight != flights.cend() && *flight == ended)
            flights.remove(key);
    });
    return read;
}

void clear() {
    Memory& held = memory();
    ++held.generation;
    held.snapshots.clear();
    held.flights.clear();
    held.clears.publish(held.generation);
}

const Stream<int>& clearEvents() {
    return memory().clears;
}

} // namespace tempi::TempiScheduleHistoryCache
