#include "data/buckets/tempi_bucket_memory_cache.h"

#include "access/tempi_access_caches.h"
#include "core/background_release.h"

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
    evictEntry(entry(key));
}

TempiBucketMemoryCache::Entry& TempiBucketMemoryCache::entry(const QString& key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        days_.add(key);
        found = entries_.insert(key, {});
    }
    return *found;
}

void TempiBucketMemoryCache::evictWhere(const QStringList& dayEndings,
                                        const std::function<bool(const QString& key)>& matches) {
    for (const QString& ending : dayEndings)
        for (const QString& key : days_.keysEndingWith(ending))
            if (matches(key)) evict(key);
}

void TempiBucketMemoryCache::clear() {
    ++generation_;
    ++changeCount_;
    QHash<QString, Entry> dropped = std::exchange(entries_, {});
    days_.clear();
    // A load belongs to the UI thread; what is left is the days' lists, which nothing here can reach any more.
    for (Entry& entry : dropped)
        if (const auto request = std::exchange(entry.inFlight, std::nullopt)) request->cancel();
    releaseInBackground(std::move(dropped));
}

void TempiBucketMemoryCache::evictEntry(Entry& entry) {
    ++entry.revision;
    ++changeCount_;
    if (const auto request = std::exchange(entry.inFlight, std::nullopt)) request->cancel();
    if (entry.day) releaseInBackground(std::move(entry.day->buckets));
    entry = {.revision = entry.revision};
}

} // namespace tempi
