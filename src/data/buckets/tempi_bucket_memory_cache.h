// What the bucket day cache holds in memory. Everyone else goes through `TempiFiveMinuteBucketCache`.
#pragma once

#include "core/notifier.h"
#include "core/shared.h"
#include "data/buckets/tempi_day_key_index.h"
#include "data/buckets/tempi_persistent_bucket_records.h"
#include "data/tempi_productivity_request_scheduler.h"

#include <QHash>

namespace tempi {

/// The one load of a day, which later callers may join.
struct TempiBucketInFlightRequest {
    Future<TempiBucketList> future;
    TempiProductivityRequestPriority priority;
    TempiProductivityRequestScope scope;
    TempiProductivityRequestCancellationToken cancellationToken;

    void cancel() const { cancellationToken.cancel(); }
};

class TempiBucketMemoryCache : public Shared {
public:
    /// All that is known under one day key.
    struct Entry {
        std::optional<TempiSavedBuckets> day;
        std::optional<TempiBucketInFlightRequest> inFlight;
        std::optional<Instant> retryAfter;
        int revision = 0;
    };

    /// The state of a key at one moment, against which work checks after each wait that it was not overtaken.
    struct Stamp {
        QString key;
        int generation = 0;
        int revision = 0;
    };

    TempiBucketMemoryCache();

    int generation() const { return generation_; }
    qint64 changeCount() const { return changeCount_; }
    QStringList keys() const { return entries_.keys(); }
    const Entry* find(const QString& key) const;
    /// Registers the key if it is new. The reference does not survive a wait or another registration.
    Entry& entry(const QString& key);
    /// For so many more keys, which are about to be registered together.
    void makeRoom(qsizetype keys) {
        if (keys > 0) entries_.reserve(entries_.size() + keys);
    }

    Stamp stamp(const QString& key) { return {key, generation_, entry(key).revision}; }
    bool isCurrent(const Stamp& stamp) const;
    /// Throws `TempiProductivityRequestSuperseded` when it is not.
    void requireCurrent(const Stamp& stamp) const;

    /// Takes a day that memory lacks from the persisted records.
    Future<void> hydrate(QString key);
    /// Cancels the key's load and raises its revision, but keeps its day.
    void overtake(const QString& key);
    // What these drop is freed in the thread pool, as a large team's calendar holds millions of buckets.
    void evict(const QString& key);
    /// The same for every key that closes on one of the endings (days and a format, `TempiDayKeyIndex`) and that
    /// `matches` accepts; the keys of other days are not looked at.
    void evictWhere(const QStringList& dayEndings, const std::function<bool(const QString& key)>& matches);
    void clear();

private:
    void evictEntry(Entry& entry);

    QHash<QString, Entry> entries_;
    TempiDayKeyIndex days_;
    int generation_ = 0;
    qint64 changeCount_ = 0;
    Subscription accessChanges_;
};

} // namespace tempi
