#include "access/tempi_access_caches.h"
#include "data/tempi_schedule_history_cache.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

namespace Cache = TempiScheduleHistoryCache;

/// A read that answers when told, and counts how often it was started.
struct Reads {
    int started = 0;
    QList<Completer<TempiScheduleHistory>> pending;

    Task<TempiScheduleHistory> task() {
        return [this] {
            ++started;
            pending.append(Completer<TempiScheduleHistory>());
            return pending.last().future();
        };
    }

    void answer(int index = 0) {
        pending[index].complete(
            std::make_shared<const TempiScheduleHistorySnapshot>(TempiScheduleHistorySnapshot{.loaded = true}));
        advance(1ms);
    }
};

QString key(int index) {
    return u"key-%1"_s.arg(index);
}

TEST(ScheduleHistoryCache, JoinsAReadInFlightAndKeepsSixteenFirstInFirstOut) {
    Reads reads;
    const auto first = Cache::load(key(0), reads.task(), false);
    const auto joined = Cache::load(key(0), reads.task(), true);
    EXPECT_EQ(first, joined);
    reads.answer();
    EXPECT_TRUE(Cache::find(key(0)));
    EXPECT_EQ(reads.started, 1);

    for (int index = 1; index <= Cache::kCapacity; ++index) {
        Cache::load(key(index), reads.task(), false);
        reads.answer(index);
    }
    EXPECT_FALSE(Cache::find(key(0)));
    EXPECT_TRUE(Cache::find(key(1)));

    // A new read of a kept key makes it the newest; a lookup does not.
    Cache::load(key(1), reads.task(), true);
    reads.answer(Cache::kCapacity + 1);
    Cache::load(key(Cache::kCapacity + 1), reads.task(), false);
    reads.answer(Cache::kCapacity + 2);
    EXPECT_TRUE(Cache::find(key(1)));
    EXPECT_FALSE(Cache::find(key(2)));
}

TEST(ScheduleHistoryCache, AReadThatEndsAfterAClearIsAnsweredButNotKept) {
    Reads reads;
    QList<int> clears;
    const auto listening = Cache::clearEvents().listen([&](int generation) { clears.append(generation); });
    const auto read = Cache::load(key(0), reads.task(), false);
    tempiInvalidateAccessCaches();
    reads.answer();
    EXPECT_TRUE(read.isDone());
    EXPECT_TRUE(read.result()->loaded);
    EXPECT_FALSE(Cache::find(key(0)));
    EXPECT_EQ(clears.size(), 1);

    // Nothing is left in flight: the next load reads again.
    Cache::load(key(0), reads.task(), false);
    EXPECT_EQ(reads.started, 2);
}

TEST(ScheduleHistoryCache, AFailedReadLeavesNothing) {
    Reads reads;
    const auto read = Cache::load(key(0), reads.task(), false);
    reads.pending[0].fail(StateError(u"down"_s));
    advance(1ms);
    read.ignoreFailure();
    EXPECT_FALSE(Cache::find(key(0)));
    Cache::load(key(0), reads.task(), false);
    EXPECT_EQ(reads.started, 2);
}

} // namespace
} // namespace tempi
