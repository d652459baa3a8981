/*
 * Reads bucket rows into compact values that share whatever repeats between them. `fromRows` sends
 * its rows through one `BucketReader`, which settles the context first, since the time zone in it
 * is needed to read the times, then the figures and intervals, and last the details, which are
 * stored as differences from those figures. Contexts and details are shared within a reader, while
 * intervals that fill a whole bucket are shared across the process under a lock.
 * `TempiBucketIntervals` makes this cheap by counting the holders of one immutable block.
 */
#include "domain/activity/tempi_five_minute_bucket.h"

#include "core/process_wide.h"
#include "domain/activity/tempi_bucket_row.h"
#include "domain/zones/tempi_timezones.h"

#include <QHash>

#include <mutex>
#include <new>

namespace tempi {
namespace {

using Intervals = QList<TempiCanonicalProductivityInterval>;

constexpr std::chrono::seconds kBucketLength(kTempiBucketSeconds);

TempiBucketContext contextOf(const TempiBucketRow& row) {
    return {
        .userUid = row["user_uid"].text(),
        .localDay = row["local_day"].optDate(),
        .timezone = row["timezone"].text(),
        .tolerance = TempiToleranceMetadata::fromMap(row),
        .algorithmVersion = row["algorithm_version"].text(kTempiLegacyAlgorithmVersion),
    };
}

// A time marked as UTC is taken as it is; any other is read as wall-clock time in the zone of the
// context. No value gives no instant.
std::optional<Instant> instantOf(const Json& time, const TempiBucketContext& context) {
    const std::optional<DateTime> value = time.optDateTime();
    if (!value) return std::nullopt;
    return value->isUtc() ? value->instant() : tempiWallClockToUtc(value->fields(), context.timezone);
}

// Prefers the start given in the row, then derives it from the day and the index, and without a
// day falls back to the epoch. With five-minute buckets, index 102 is 510 minutes and so 08:30 on
// the local clock, which is converted to UTC only afterwards.
Instant startOf(const TempiBucketRow& row, const TempiBucketContext& context, int index) {
    if (const std::optional<Instant> start = instantOf(row["bucket_start"], context)) return *start;
    if (!context.localDay) return {};
    return tempiWallClockToUtc(WallClock(*context.localDay, index * kBucketLength), context.timezone);
}

/// Of a row or of one of its intervals.
template <class Object>
QString classificationOf(const Object& object) {
    // Lower case makes differently written kinds equal, which matters because the kind is part of
    // the key in `WholeBucketIntervals`.
    return object["classification"].text(kTempiAbsentClassification).toLower();
}

/// Most buckets are of one kind from end to end, and so have the same intervals as those of many other members. Answers
/// are read on several threads at once, and all of them draw on this one table.
class WholeBucketIntervals {
public:
    // The language guarantees that a local static is initialised once, even when several threads
    // get here first together.
    static WholeBucketIntervals& instance() {
        static WholeBucketIntervals table;
        return table;
    }

    // The key holds only the start and the kind. An entry that differs in its end or its tolerated
    // mark is therefore replaced by the new one, and the two take turns under that key.
    TempiBucketIntervals shared(const TempiCanonicalProductivityInterval& whole) {
        const std::scoped_lock lock(mutex_);
        // Emptying the table at its limit bounds its memory. Intervals already handed out live on,
        // because their buckets hold the block too.
        if (known_.size() >= kMostKnown) known_.clear();
        TempiBucketIntervals& known = known_[{whole.start.time_since_epoch().count(), whole.classification}];
        if (known.isEmpty() || known.first() != whole) known = {whole};
        return known;
    }

private:
    static constexpr qsizetype kMostKnown = 100'000;

    std::mutex mutex_;
    QHash<std::pair<qint64, QString>, TempiBucketIntervals> known_;
};

// Intervals with a missing end point, or whose end is not after their start, are skipped. If none
// is left, the result needs no block at all.
TempiBucketIntervals intervalsOf(const Json& items, const TempiBucketContext& context) {
    Intervals intervals;
    for (const Json& item : items.items()) {
        const std::optional<Instant> start = instantOf(item["start"], context);
        const std::optional<Instant> end = instantOf(item["end"], context);
        if (!start || !end || *start >= *end) continue;
        const TempiCanonicalProductivityInterval interval{*start, *end, classificationOf(item),
                                                          item["tolerated"].flag()};
        // With a single item nothing has been appended yet, so returning from inside the loop
        // loses nothing.
        if (items.size() == 1 && *end - *start == kBucketLength)
            return WholeBucketIntervals::instance().shared(interval);
        // Reserving only here keeps a row whose intervals are shared or skipped from allocating a
        // list.
        intervals.reserve(items.size());
        intervals.append(interval);
    }
    return intervals;
}

TempiBucketDetails detailsOf(const TempiBucketRow& row, const TempiFiveMinuteBucket& bucket) {
    // An empty raw figure means "same as the effective one", whether the row left it out or
    // repeated it. With 300 effective seconds, a raw 300 is stored as empty and a raw 240 as 240.
    // Buckets without differences thus get equal details, which can be shared.
    const auto raw = [&](TempiBucketRow::Name name, int effective) {
        const int seconds = row[name].integer(effective);
        return seconds == effective ? std::nullopt : std::optional(seconds);
    };
    return {
        .rawTrackedSeconds = raw("raw_tracked_seconds", bucket.trackedSeconds),
        .rawPresenceSeconds = raw("raw_presence_seconds", bucket.presentSeconds),
        .rawActiveSeconds = raw("raw_active_seconds", bucket.activeSeconds),
        .rawProductiveSeconds = raw("raw_productive_seconds", bucket.productiveSeconds),
        .rawNeutralSeconds = raw("raw_neutral_seconds", bucket.neutralSeconds),
        .rawUnproductiveSeconds = raw("raw_unproductive_seconds", bucket.unproductiveSeconds),
        .rawInactiveSeconds = raw("raw_inactive_seconds", bucket.idleSeconds),
        .rawPrivateSeconds = raw("raw_private_seconds", bucket.privateSeconds),
        .topAppName = row["top_app_name"].optText(),
        .topDomain = row["top_domain"].optText(),
        .classification = classificationOf(row),
    };
}

/// Hands out one copy of each value that it has seen lately.
template <class T>
class RecentValues {
public:
    // Searches from the most recently used value on. At most 32 comparisons are made, which pays
    // off because neighbouring rows tend to repeat their values.
    SharedValue<T> shared(T value) {
        const auto known = std::ranges::find_if(values_, [&](const SharedValue<T>& seen) { return *seen == value; });
        if (known != values_.end()) {
            // Moves the match to the front and shifts those before it back by one: looking up c in
            // a, b, c leaves c, a, b. This order makes the last value the one to drop when the
            // list is full.
            std::rotate(values_.begin(), known, known + 1);
        } else {
            if (values_.size() == kMostValues) values_.pop_back();
            values_.emplace(values_.begin(), std::move(value));
        }
        return values_.front();
    }

private:
    static constexpr std::size_t kMostValues = 32;

    std::vector<SharedValue<T>> values_;
};

// Carries its caches and the row layout from one row to the next. It has no lock, so a reader must
// stay with one thread.
class BucketReader {
public:
    TempiFiveMinuteBucket read(const Json& row);

private:
    RecentValues<TempiBucketContext> contexts_;
    RecentValues<TempiBucketDetails> details_;
    TempiBucketRow::Layout layout_;
};

TempiFiveMinuteBucket BucketReader::read(const Json& answerRow) {
    const TempiBucketRow row(answerRow, layout_);
    // Has to come before any time is read, because `startOf` and `instantOf` take the zone from
    // it.
    const SharedValue<TempiBucketContext> context = contexts_.shared(contextOf(row));
    const int index = row["bucket_index"].integer();
    const Instant start = startOf(row, *context, index);
    // Read ahead of the others because it also serves as the default for `hasPresence`: without
    // that flag, any positive presence counts.
    const int present = row.firstOf({"effective_presence_seconds", "present_seconds"}).integer();
    TempiFiveMinuteBucket bucket{
        .context = context,
        .start = start,
        .end = instantOf(row["bucket_end"], *context).value_or(start + kBucketLength),
        .trackedSeconds = row.firstOf({"effective_tracked_seconds", "tracked_seconds"}).integer(),
        .presentSeconds = present,
        .activeSeconds = row.firstOf({"effective_active_seconds", "active_seconds"}).integer(),
        .productiveSeconds = row.firstOf({"effective_productive_seconds", "productive_seconds"}).integer(),
        .neutralSeconds = row.firstOf({"effective_neutral_seconds", "neutral_seconds"}).integer(),
        .unproductiveSeconds = row.firstOf({"effective_unproductive_seconds", "unproductive_seconds"}).integer(),
        .idleSeconds = row.firstOf({"effective_inactive_seconds", "idle_seconds"}).integer(),
        .privateSeconds = row.firstOf({"private_seconds", "raw_private_seconds"}).integer(),
        .toleratedSeconds = row["tolerated_seconds"].integer(),
        .keyboardEventsTotal = row["keyboard_events_total"].integer(),
        .mouseClicksTotal = row["mouse_clicks_total"].integer(),
        .mouseMovesTotal = row["mouse_moves_total"].integer(),
        .rawDisconnectedSeconds = row["raw_disconnected_seconds"].integer(),
        .rawAbsentSeconds = row["raw_absent_seconds"].integer(),
        .bucketIndex = qint16(index),
        .hasPresence = row["has_presence"].flag(present > 0),
        .effectiveIntervals = intervalsOf(row["effective_intervals"], *context),
    };
    // Must follow the filling of the bucket, as `detailsOf` compares the raw figures with the
    // effective ones stored there.
    bucket.details = details_.shared(detailsOf(row, bucket));
    return bucket;
}

} // namespace

/// The holders' count and the size, then the intervals themselves, in one allocation.
struct TempiBucketIntervals::Block {
    // Starts at 1 for the object that creates the block.
    std::atomic<int> holders{1};
    qsizetype size = 0;

    value_type* items() { return reinterpret_cast<value_type*>(this + 1); }

    static Block* of(const value_type* first, qsizetype size) {
        // The intervals begin right behind the header, so its size has to be a multiple of their
        // alignment; otherwise `items()` would point to a misaligned address.
        static_assert(alignof(Block) >= alignof(value_type) && sizeof(Block) % alignof(value_type) == 0);
        // No block stands for no intervals, and `size`, `begin` and `release` all rely on null
        // meaning that.
        if (size == 0) return nullptr;
        void* memory = ::operator new(sizeof(Block) + std::size_t(size) * sizeof(value_type));
        auto* block = new (memory) Block{.size = size};
        std::uninitialized_copy_n(first, size, block->items());
        return block;
    }

    static void release(Block* block) noexcept {
        // `fetch_sub` returns the count before the subtraction: of two holders the first gets 2
        // and leaves, the second gets 1 and frees the block. The acquire and release order lets
        // the last holder see what the others did before it destroys anything.
        if (!block || block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        // The intervals go first, since their number is read from the header. The memory came from
        // a plain `::operator new`, so the destructor and the release are separate steps.
        std::destroy_n(block->items(), block->size);
        block->~Block();
        ::operator delete(block);
    }
};

TempiBucketIntervals::TempiBucketIntervals(const QList<value_type>& intervals)
    : block_(Block::of(intervals.constData(), intervals.size())) {}

TempiBucketIntervals::TempiBucketIntervals(std::initializer_list<value_type> intervals)
    : block_(Block::of(intervals.begin(), qsizetype(intervals.size()))) {}

TempiBucketIntervals::TempiBucketIntervals(const TempiBucketIntervals& other) noexcept : block_(other.block_) {
    // Relaxed order is enough, because `other` holds the block during the copy and the count
    // cannot fall to zero meanwhile.
    if (block_) block_->holders.fetch_add(1, std::memory_order_relaxed);
}

TempiBucketIntervals& TempiBucketIntervals::operator=(const TempiBucketIntervals& other) noexcept {
    // The new block gains its holder before the old one loses one, so assigning an object to
    // itself does not free the block in between. The old block is released when `copy` goes out of
    // scope.
    TempiBucketIntervals copy(other);
    std::swap(block_, copy.block_);
    return *this;
}

TempiBucketIntervals& TempiBucketIntervals::operator=(TempiBucketIntervals&& other) noexcept {
    // The former block of this object ends up in `taken` and is released on return, instead of
    // lingering in `other`.
    TempiBucketIntervals taken(std::move(other));
    std::swap(block_, taken.block_);
    return *this;
}

TempiBucketIntervals::~TempiBucketIntervals() {
    Block::release(block_);
}

qsizetype TempiBucketIntervals::size() const {
    return block_ ? block_->size : 0;
}

TempiBucketIntervals::const_iterator TempiBucketIntervals::begin() const {
    return block_ ? block_->items() : nullptr;
}

bool TempiBucketIntervals::operator==(const TempiBucketIntervals& other) const {
    // Copies of one block compare equal by the pointer alone; only separate blocks need their
    // intervals compared.
    return block_ == other.block_ || std::ranges::equal(*this, other);
}

// Splits the lanes into two parallel lists, where the same index means the same lane. The list of
// members is taken over from `like` if it has the same members in the same order, so lanes for u2,
// u1 do not share the list of u1, u2.
TempiProductivityLanes::TempiProductivityLanes(const QList<TempiProductivityLane>& lanes,
                                               const TempiProductivityLanes& like) {
    QStringList userUids;
    userUids.reserve(lanes.size());
    intervals_.reserve(lanes.size());
    for (const TempiProductivityLane& lane : lanes) {
        userUids.append(lane.userUid);
        intervals_.append(lane.intervals);
    }
    if (lanes.isEmpty()) return;
    userUids_ = *like.userUids_ == userUids ? like.userUids_ : SharedValue(std::move(userUids));
}

QList<TempiProductivityLane> TempiProductivityLanes::toList() const {
    QList<TempiProductivityLane> lanes;
    lanes.reserve(size());
    for (qsizetype index = 0; index < size(); ++index) lanes.append((*this)[index]);
    return lanes;
}

TempiFiveMinuteBucket TempiFiveMinuteBucket::fromMap(const Json& row) {
    return BucketReader().read(row);
}

// One reader for the whole answer is what lets rows share contexts and details; calling `fromMap`
// in a loop would start with empty caches each time. The buckets keep the order of the rows.
QList<TempiFiveMinuteBucket> TempiFiveMinuteBucket::fromRows(const JsonArray& rows) {
    BucketReader reader;
    QList<TempiFiveMinuteBucket> buckets;
    buckets.reserve(rows.size());
    for (const Json& row : rows) buckets.append(reader.read(row));
    return buckets;
}

// A caller that moves its list in avoids a copy. The result is const, so its holders can share it
// without one changing it for the others.
TempiBucketList tempiShareBuckets(QList<TempiFiveMinuteBucket> buckets) {
    return std::make_shared<const QList<TempiFiveMinuteBucket>>(std::move(buckets));
}

} // namespace tempi
