// Records kept by key for as long as the process lives, beyond the pages that fetched them.
//
// Writes and removals take effect at once. A change of access empties the store.
#pragma once

#include "core/future.h"
#include "core/json.h"

namespace tempi {

/// An immutable record that is kept as it is and becomes JSON only when someone reads it so. Bulky records would
/// otherwise be held twice, and encoded for a reader who seldom comes.
class TempiLocalRecord {
public:
    virtual ~TempiLocalRecord() = default;
    virtual Json toJson() const = 0;
};

using TempiRecordKeyTest = std::function<bool(const QString& key)>;

namespace TempiLocalRecordStore {

void write(const QString& key, Json record);
/// True when the store held nothing under the key.
bool write(const QString& key, std::shared_ptr<const TempiLocalRecord> record);

/// The object stored when the read began. Null when there is none, or when anything was removed meanwhile.
Future<Json> read(QString key);
Future<std::shared_ptr<const TempiLocalRecord>> readRecord(QString key);

void remove(const QString& key);
/// Counts as one removal, even of none.
void removeAll(const QStringList& keys);
void removeWhere(const TempiRecordKeyTest& matches);
/// Among the keys that begin with `prefix`, which runs to their first '|' and takes it in; the store keeps each such
/// family apart, so that the others are not looked at.
void removeWhere(const QString& prefix, const TempiRecordKeyTest& matches);
void clear();

/// Rises with every removal, even of nothing.
int removalGeneration();

} // namespace TempiLocalRecordStore

} // namespace tempi
