#include "data/buckets/tempi_bucket_memory_cache.h"

#include "access/tempi_access_caches.h"

#include <utility>

namespace tempi {

TempiBucketMemoryCache::TempiBucketMemoryCache()
    : accessChanges_(tempiOnAccessCachesInvalidated([this] { clear(); })) {}

const TempiBucketMemoryCache::Entry* TempiBucketMemoryCache::find(const QString& key) const {
    const auto found = entries_.constFind(key);
    return found == entries_.cend() ? nullptr : &*found;
}

bool TempiBucketMemoryCache::isCurrent(const Stamp& stamp) const {
    const Entry* known = find(stamp.key);
    return stamp.generation == generation_ && known && known->revision == stamp.revision;
}

void TempiBucketMemoryCache::requireCurrent(const Stamp& stamp) const {
    if (!isCurrent(stamp)) throw TempiProductivityRequestSuperseded();
}

Future<void> TempiBucketMemoryCache::hydrate(QString key) {
    if (entry(key).day) co_return;
    const Stamp before = stamp(key);
    const std::optional<TempiSavedBuckets> saved = co_await TempiPersistentBucketRecords::read(key);
    requireCurrent(before);
    if (!entry(key).day) entry(key).day = saved;
}

void TempiBucketMemoryCache::overtake(const QString& key) {
    ++entry(key).revision;
    ++changeCount_;
    if (const auto request = std::exchange(entry(key).inFlight, std::nullopt)) request->cancel();
}

void TempiBucketMemoryCache::evict(const QString& key) {
    overtake(key);
    entry(key) = {.revision = entry(key).revision};
}

void TempiBucketMemoryCache::clear() {
    ++generation_;
    ++changeCount_;
    for (const Entry& dropped : std::exchange(entries_, {}))
        if (dropped.inFlight) dropped.inFlight->cancel();
}

} // namespace tempi
