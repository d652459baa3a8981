/*
 * Keeps dashboard snapshots in memory and in the local record store, under the same key apart from
 * a prefix. store() writes to both, hydrate() fills memory from the store on a miss, and every
 * removal covers both. Because hydrate() waits for its read, each removal first invalidates
 * removals_, which makes a read begun earlier give up instead of bringing back what was dropped.
 */
#include "viewmodel/tempi_dashboard_snapshot_cache.h"

#include "core/clock.h"
#include "core/literals.h"
#include "viewmodel/tempi_dashboard_key.h"

#include <algorithm>

namespace tempi {
namespace {

// Reads, writes and removals all go through this prefix. Once it is changed, records under the
// former one are no longer found, and clear() passes over them too.
const QString kRecordPrefix = u"dashboard-r32c.fraudnet.v1|"_s;
/// How far ahead of the clock a record may be dated.
constexpr Duration kClockSkew = 300s;

// Shares the snapshot with the memory entry and encodes it only when toJson() is called.
class SnapshotRecord final : public TempiLocalRecord {
public:
    SnapshotRecord(TempiSnapshotRef snapshot, DateRange range) : snapshot_(std::move(snapshot)), range_(range) {}

    Json toJson() const override {
        return JsonObject{{"start", tempiRangeStartText(range_)},
                          {"end", tempiRangeEndText(range_)},
                          {"savedAt", savedAt_},
                          {"snapshot", encodeTempiDashboard(*snapshot_)}};
    }

private:
    TempiSnapshotRef snapshot_;
    DateRange range_;
    // Set when store() builds the record, not when the record is encoded.
    Instant savedAt_ = now();
};

} // namespace

Future<TempiSnapshotRef> TempiDashboardSnapshotCache::hydrate(QString key) {
    if (memory_.contains(key)) co_return (*this)[key];
    // Taken before the wait, so that a removal during it is noticed. A removal of another key
    // counts as well; the answer is then null although the record may still exist.
    const auto turn = removals_.current();
    const Json record = co_await TempiLocalRecordStore::read(kRecordPrefix + key);
    if (!turn.isLatest() || record.isNull()) co_return nullptr;
    // A store() during the read has put a newer snapshot in memory, which wins over the record.
    if (memory_.contains(key)) co_return (*this)[key];
    try {
        // A record dated 200 seconds ahead is accepted, one dated 400 seconds ahead is ignored.
        if (record["savedAt"].asInstant() > now() + kClockSkew) co_return nullptr;
        const DateRange range{record["start"].asDateTime().date(), record["end"].asDateTime().date()};
        const auto snapshot = std::make_shared<const TempiDashboardSnapshot>(decodeTempiDashboard(record["snapshot"]));
        // Reached only after the whole record has been decoded, so a malformed one leaves memory
        // as it was.
        memory_.insert(key, {snapshot, range});
        co_return snapshot;
    } catch (const FormatError&) {
        co_return nullptr;
    }
}

void TempiDashboardSnapshotCache::store(const QString& key, TempiDashboardSnapshot snapshot, DateRange range) {
    // One immutable object serves both the record and the memory entry, so nothing is copied for
    // the second.
    const auto kept = std::make_shared<const TempiDashboardSnapshot>(std::move(snapshot));
    TempiLocalRecordStore::write(kRecordPrefix + key, std::make_shared<const SnapshotRecord>(kept, range));
    memory_.insert(key, {kept, range});
}

void TempiDashboardSnapshotCache::remove(const QString& key) {
    removals_.invalidate();
    TempiLocalRecordStore::remove(kRecordPrefix + key);
    memory_.remove(key);
}

void TempiDashboardSnapshotCache::removeContainingDays(const QSet<QDate>& days, const TempiRecordKeyTest& matchesKey) {
    // A record whose period cannot be read may hold any day.
    const auto isConcerned = [&](const QString& key, std::optional<DateRange> range) {
        // The key test is optional; without it the days alone decide.
        if (matchesKey && !matchesKey(key)) return false;
        return !range || std::ranges::any_of(days, [&](QDate day) { return range->contains(day); });
    };
    removals_.invalidate();
    // A stored record is judged by the period in its key, which spares decoding it, while a memory
    // entry carries its range.
    TempiLocalRecordStore::removeWhere(kRecordPrefix, [&](const QString& recordKey) {
        const QString key = recordKey.sliced(kRecordPrefix.size());
        return isConcerned(key, tempiDashboardKeyRange(key));
    });
    memory_.removeIf([&](QHash<QString, Entry>::iterator entry) { return isConcerned(entry.key(), entry->range); });
}

void TempiDashboardSnapshotCache::clear() {
    removals_.invalidate();
    // Limited to the prefix, so other kinds of records in the shared store stay.
    TempiLocalRecordStore::removeWhere(kRecordPrefix, [](const QString&) { return true; });
    memory_.clear();
}

} // namespace tempi
