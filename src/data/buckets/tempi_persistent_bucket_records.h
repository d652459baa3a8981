// The buckets of a member's day in the local record store, by day key.
#pragma once

#include "data/tempi_local_record_store.h"
#include "domain/activity/tempi_five_minute_bucket.h"

namespace tempi {

struct TempiSavedBuckets {
    TempiBucketList buckets;
    Instant savedAt;
};

namespace TempiPersistentBucketRecords {

void write(const QString& key, TempiBucketList buckets, Instant savedAt);
/// Nothing for a record that is missing, damaged or that of another key.
Future<std::optional<TempiSavedBuckets>> read(QString key);

/// Given a day key without the records' own prefix.
using DayKeyTest = std::function<bool(QStringView dayKey)>;

void remove(const QString& key);
/// Of the records whose keys close on one of the endings (days and a format, `TempiDayKeyIndex`), those that the
/// test accepts; the records of other days are not looked at.
void removeMatching(const QStringList& dayEndings, const DayKeyTest& matchesDayKey);
void clear();

} // namespace TempiPersistentBucketRecords

} // namespace tempi
