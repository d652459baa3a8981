#include "data/tempi_local_record_store.h"

#include "access/tempi_access_caches.h"
#include "core/background_release.h"
#include "core/process_wide.h"

#include <QHash>

namespace tempi {
namespace {

using RecordPointer = std::shared_ptr<const TempiLocalRecord>;

class JsonRecord final : public TempiLocalRecord {
public:
    explicit JsonRecord(Json json) : json_(std::move(json)) {}
    Json toJson() const override { return json_; }

private:
    Json json_;
};

struct Store {
    QHash<QString, RecordPointer> records;
    int removals = 0;
    Subscription accessChanges = tempiOnAccessCachesInvalidated(TempiLocalRecordStore::clear);
};

Store& store() {
    return processWide<Store>();
}

} // namespace

void TempiLocalRecordStore::write(const QString& key, Json record) {
    write(key, std::make_shared<const JsonRecord>(std::move(record)));
}

void TempiLocalRecordStore::write(const QString& key, RecordPointer record) {
    store().records[key] = std::move(record);
}

Future<Json> TempiLocalRecordStore::read(QString key) {
    const RecordPointer record = co_await readRecord(key);
    const Json json = record ? record->toJson() : Json();
    co_return json.isObject() ? json : Json();
}

Future<RecordPointer> TempiLocalRecordStore::readRecord(QString key) {
    const int generation = removalGeneration();
    const RecordPointer record = co_await Future<RecordPointer>::ready(store().records.value(key));
    co_return generation == removalGeneration() ? record : nullptr;
}

void TempiLocalRecordStore::remove(const QString& key) {
    ++store().removals;
    store().records.remove(key);
}

void TempiLocalRecordStore::removeWhere(const TempiRecordKeyTest& matches) {
    ++store().removals;
    store().records.removeIf([&](QHash<QString, RecordPointer>::iterator entry) { return matches(entry.key()); });
}

/// The store holds a whole team's calendar when access changes, too much to free within a frame.
void TempiLocalRecordStore::clear() {
    ++store().removals;
    releaseInBackground(std::exchange(store().records, {}));
}

int TempiLocalRecordStore::removalGeneration() {
    return store().removals;
}

} // namespace tempi
