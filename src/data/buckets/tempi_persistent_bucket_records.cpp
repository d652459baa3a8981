#include "data/buckets/tempi_persistent_bucket_records.h"

#include "access/tempi_access_caches.h"
#include "core/background_release.h"
#include "core/process_wide.h"
#include "data/buckets/tempi_day_key_index.h"
#include "domain/activity/tempi_record_codecs.h"

namespace tempi {
namespace {

const QString kPrefix = u"buckets-v1|"_s;

struct BucketDayRecord final : TempiLocalRecord {
    BucketDayRecord(QString key, TempiSavedBuckets saved) : key(std::move(key)), saved(std::move(saved)) {}
    BucketDayRecord(const BucketDayRecord&) = delete;
    BucketDayRecord& operator=(const BucketDayRecord&) = delete;
    /// The store drops its records all at once when access changes; the memory cache, which holds the same lists,
    /// may have let go of them first.
    ~BucketDayRecord() override { releaseInBackground(std::move(saved.buckets)); }

    Json toJson() const override {
        JsonArray buckets;
        for (const TempiFiveMinuteBucket& bucket : *saved.buckets) buckets.append(tempiBucketToRecord(bucket));
        return JsonObject{{"key", key}, {"savedAt", saved.savedAt}, {"buckets", buckets}};
    }

    QString key;
    TempiSavedBuckets saved;
};

std::optional<TempiSavedBuckets> decoded(const Json& record, const QString& key) {
    if (record["key"] != key) return std::nullopt;
    try {
        QList<TempiFiveMinuteBucket> buckets;
        for (const Json& bucket : record["buckets"].asArray()) buckets.append(tempiBucketFromRecord(bucket));
        return TempiSavedBuckets{tempiShareBuckets(std::move(buckets)), record["savedAt"].asInstant()};
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

/// The keys written, every one that the store holds and perhaps some that it has dropped since, removed one by one or
/// all at once (removing those again does nothing); an eviction of their day prunes them.
struct WrittenKeys {
    TempiDayKeyIndex days;
    Subscription accessChanges = tempiOnAccessCachesInvalidated([this] { days.clear(); });
};

TempiDayKeyIndex& writtenKeys() {
    return processWide<WrittenKeys>().days;
}

} // namespace

void TempiPersistentBucketRecords::write(const QString& key, TempiBucketList buckets, Instant savedAt) {
    const TempiSavedBuckets saved{std::move(buckets), savedAt};
    // A day written again is known already.
    if (TempiLocalRecordStore::write(kPrefix + key, std::make_shared<const BucketDayRecord>(key, saved)))
        writtenKeys().add(key);
}

Future<std::optional<TempiSavedBuckets>> TempiPersistentBucketRecords::read(QString key) {
    const auto record = co_await TempiLocalRecordStore::readRecord(kPrefix + key);
    if (!record) co_return std::nullopt;
    if (const auto* day = dynamic_cast<const BucketDayRecord*>(record.get())) co_return day->saved;
    co_return decoded(record->toJson(), key);
}

void TempiPersistentBucketRecords::remove(const QString& key) {
    TempiLocalRecordStore::remove(kPrefix + key);
}

void TempiPersistentBucketRecords::removeMatching(const QStringList& dayEndings, const DayKeyTest& matchesDayKey) {
    QStringList recordKeys;
    for (const QString& ending : dayEndings)
        for (const QString& key : writtenKeys().takeWhere(ending, matchesDayKey)) recordKeys.append(kPrefix + key);
    TempiLocalRecordStore::removeAll(recordKeys);
}

void TempiPersistentBucketRecords::clear() {
    writtenKeys().clear();
    TempiLocalRecordStore::removeWhere(kPrefix, [](const QString&) { return true; });
}

} // namespace tempi
