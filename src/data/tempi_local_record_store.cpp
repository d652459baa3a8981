#include "data/tempi_local_record_store.h"

#include "access/tempi_access_caches.h"
#include "core/background_release.h"
#include "core/process_wide.h"
#include "data/tempi_split_hash.h"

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

/// A family of a calendar's days holds tens of thousands of them.
using Records = TempiSplitHash<RecordPointer>;

/// The part of a key up to its first '|', with it: the family of records that it belongs to.
QStringView familyOf(QStringView key) {
    return key.first(key.indexOf(u'|') + 1);
}

/// The records of each family apart, as a calendar's days are tens of thousands and a family's removal looks at its
/// own alone. The families are a handful.
struct Store {
    QList<std::pair<QString, Records>> families;
    int removals = 0;
    Subscription accessChanges = tempiOnAccessCachesInvalidated(TempiLocalRecordStore::clear);

    Records* find(QStringView family) {
        for (auto& [name, records] : families)
            if (name == family) return &records;
        return nullptr;
    }

    Records& recordsOf(QStringView key) {
        const QStringView family = familyOf(key);
        if (Records* records = find(family)) return *records;
        return families.emplaceBack(family.toString(), Records()).second;
    }
};

Store& store() {
    return processWide<Store>();
}

RecordPointer recordUnder(const QString& key) {
    const Records* records = store().find(familyOf(key));
    return records ? records->value(key) : nullptr;
}

void removeUnder(const QString& key) {
    if (Records* records = store().find(familyOf(key))) records->remove(key);
}

} // namespace

void TempiLocalRecordStore::write(const QString& key, Json record) {
    write(key, std::make_shared<const JsonRecord>(std::move(record)));
}

bool TempiLocalRecordStore::write(const QString& key, RecordPointer record) {
    auto& records = store().recordsOf(key).partOf(key);
    const qsizetype held = records.size();
    records[key] = std::move(record);
    return records.size() != held;
}

Future<Json> TempiLocalRecordStore::read(QString key) {
    const RecordPointer record = co_await readRecord(key);
    const Json json = record ? record->toJson() : Json();
    co_return json.isObject() ? json : Json();
}

Future<RecordPointer> TempiLocalRecordStore::readRecord(QString key) {
    const int generation = removalGeneration();
    const RecordPointer record = co_await Future<RecordPointer>::ready(recordUnder(key));
    co_return generation == removalGeneration() ? record : nullptr;
}

void TempiLocalRecordStore::remove(const QString& key) {
    ++store().removals;
    removeUnder(key);
}

void TempiLocalRecordStore::removeAll(const QStringList& keys) {
    ++store().removals;
    for (const QString& key : keys) removeUnder(key);
}

void TempiLocalRecordStore::removeWhere(const TempiRecordKeyTest& matches) {
    ++store().removals;
    for (auto& [family, records] : store().families)
        records.removeIf([&](Records::Part::iterator entry) { return matches(entry.key()); });
}

void TempiLocalRecordStore::removeWhere(const QString& prefix, const TempiRecordKeyTest& matches) {
    Q_ASSERT(familyOf(prefix) == prefix);
    ++store().removals;
    if (Records* records = store().find(prefix))
        records->removeIf([&](Records::Part::iterator entry) { return matches(entry.key()); });
}

/// The store holds a whole team's calendar when access changes, too much to free within a frame.
void TempiLocalRecordStore::clear() {
    ++store().removals;
    releaseInBackground(std::exchange(store().families, {}));
}

int TempiLocalRecordStore::removalGeneration() {
    return store().removals;
}

} // namespace tempi
