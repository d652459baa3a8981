/*
 * Exercises a per-scope history of day summaries that changes in memory at once and reaches its
 * stored documents later. A merge waits 180 ms for further changes before its write is handed
 * over, while a replaced complete range is handed over without that wait. Encoding runs in the
 * installed Workers, and a result that an eviction or a change of access has overtaken is not
 * stored. The tests therefore step the clock with advance(), hold or release the workers, and call
 * clearMemory() so that the next read has to come from the documents.
 */
#include "access/tempi_access_caches.h"
#include "access/tempi_month_history_storage.h"
#include "data/history/tempi_month_history_cache.h"
#include "data/history/tempi_month_history_documents.h"
#include "support/core/held_workers.h"
#include "support/core/test_world.h"
#include "support/domain/activity_samples.h"

namespace tempi {
namespace {

namespace History = TempiMonthHistoryCache;
namespace Documents = TempiMonthHistoryDocuments;
using Days = QList<int>;

const QString kScope = u"scope|all"_s;
const DateRange kMarch = DateRange::monthOf(kSampleToday);

// Makes one bucket per listed day of March 2026 and keeps the order given, so a test can pass days
// unsorted. A different number of seconds tells a later batch from an earlier one.
QList<TempiFiveMinuteBucket> bucketsOn(const Days& days, int seconds = 1) {
    QList<TempiFiveMinuteBucket> buckets;
    for (const int day : days) buckets.append(sampleBucket("u", QDate(2026, 3, day), 0, seconds));
    return buckets;
}

Days daysOf(const QList<TempiDailySummary>& summaries) {
    Days days;
    for (const TempiDailySummary& summary : summaries) days.append(summary.day.day());
    return days;
}

TEST(MonthHistoryCache, MergesAtOnceAndWritesWhenTheBurstHasEnded) {
    History::synchronizeRange(kScope, bucketsOn({3, 1}), kMarch, false);
    // The second merge comes 100 ms into the first one's wait and starts the 180 ms again. The
    // write is thus due at 280 ms: at 279 ms nothing is stored, one millisecond later it is.
    advance(100ms);
    const auto merged = History::synchronizeRange(kScope, bucketsOn({2, 3}, 7), kMarch, false);
    EXPECT_EQ(daysOf(merged), (Days{1, 2, 3}));
    // Day 3 came in both batches, with 1 second and then with 7. The later bucket replaces the
    // earlier one; a sum would give 8.
    EXPECT_EQ(merged.last().productiveSeconds, 7);
    advance(179ms);
    EXPECT_TRUE(Documents::scopes().isEmpty());
    advance(1ms);
    History::clearMemory();
    EXPECT_EQ(History::read(kScope), merged);
}

TEST(MonthHistoryCache, ACompleteRangeReplacesItsDaysOnly) {
    History::mergeBuckets(kScope, bucketsOn({1, 2, 3, 5}));
    const DateRange range{QDate(2026, 3, 2), QDate(2026, 3, 4)};
    // Days 2 and 3 lie in the range but have no bucket, so they go. Day 9 has a bucket but lies
    // outside the range, so it is not taken in. Days 1 and 5 are outside and stay.
    EXPECT_EQ(daysOf(History::synchronizeRange(kScope, bucketsOn({4, 9}), range, true)), (Days{1, 4, 5}));
    pump();
    EXPECT_EQ(daysOf(Documents::readStored(kScope)), (Days{1, 4, 5}));
    // A range whose end lies before its start is refused rather than treated as empty.
    EXPECT_THROW(History::replaceRange(kScope, {}, {range.end, range.start}), ArgumentError);
}

TEST(MonthHistoryCache, EvictsDaysOfStoredScopesPastADamagedDocument) {
    for (const QString& scope : {u"damaged"_s, kScope, u"other"_s})
        History::replaceRange(scope, bucketsOn({1, 2}), kMarch);
    pump();
    // With the memory empty, the eviction can find its scopes only through the stored documents.
    History::clearMemory();
    // This text is cut-off JSON. Reading it must neither stop the eviction from reaching the
    // scopes beside it nor throw later; it counts as an empty history.
    tempiWriteMonthHistoryStorage(Documents::storageKey(u"damaged"_s), u"{"_s);
    History::evictDaysAcrossScopes({QDate(2026, 3, 1)}, [](const QString& scope) { return scope == kScope; });
    // The evicted day is gone from the document at once, and the rest is written back once the turn's burst is over.
    EXPECT_EQ(daysOf(History::read(kScope)), Days{2});
    EXPECT_TRUE(Documents::readStored(kScope).isEmpty());
    advance(180ms);
    EXPECT_EQ(daysOf(Documents::readStored(kScope)), Days{2});
    EXPECT_EQ(daysOf(History::read(u"other"_s)), (Days{1, 2}));
    EXPECT_TRUE(History::read(u"damaged"_s).isEmpty());
}

TEST(MonthHistoryCache, IgnoresAForeignDocument) {
    // The key is pinned as literal text because documents already stored are found only under
    // exactly this key.
    EXPECT_EQ(Documents::storageKey(u"a"_s), u"tempi-month-history-fraudnet-actual-arrival-v2-e40c292ce40c292c"_s);
    const auto readWith = [](int version, const QString& scope) {
        // One of the two summaries is a bare number. It costs only itself: the document still
        // yields one summary, whereas a wrong version or scope makes the whole document count as
        // empty.
        const Json document =
            JsonObject{{"version", version}, {"scope", scope}, {"summaries", JsonArray{JsonObject(), 1}}};
        tempiWriteMonthHistoryStorage(Documents::storageKey(kScope), document.dump());
        return Documents::readStored(kScope).size();
    };
    EXPECT_EQ(readWith(4, kScope), 1);
    EXPECT_EQ(readWith(3, kScope), 0);
    EXPECT_EQ(readWith(4, u"other"_s), 0);
}

TEST(MonthHistoryCache, KeepsTheDocumentsWrittenLast) {
    const auto write = [](int scope) { History::replaceRange(QString::number(scope), bucketsOn({1}), kMarch); };
    for (int scope = 0; scope < 24; ++scope) write(scope);
    // Writing scope 0 again makes it recent, which leaves scope 1 as the one written longest ago.
    // The 25th scope then pushes out the document of 1, not of 0, while the memory still holds 1.
    write(0);
    write(24);
    pump();
    EXPECT_EQ(Documents::readStored(u"0"_s).size(), 1);
    EXPECT_TRUE(Documents::readStored(u"1"_s).isEmpty());
    EXPECT_EQ(History::read(u"1"_s).size(), 1);
}

/// Runs the work handed over as it comes, and gives the results back the last first.
class WorkersBackwards : public Workers {
public:
    void run(Callback<> work, Callback<> done) override {
        work();
        // Prepending puts the newest callback first, so giveBack() reverses the order in which
        // work was handed over.
        done_.prepend(std::move(done));
    }

    void giveBack() {
        // The list is emptied before the first callback runs, so a callback that hands over new
        // work does not alter the list being walked.
        for (const Callback<>& done : std::exchange(done_, {})) done();
    }

private:
    QList<Callback<>> done_;
};

TEST(MonthHistoryCache, EncodesInThePoolAndStoresInTheOrderHandedOver) {
    const auto workers = std::make_shared<HeldWorkers>();
    installProcessWide<Workers>(workers);
    History::replaceRange(kScope, bucketsOn({1, 2}), kMarch);
    EXPECT_EQ(workers->waiting(), 1);
    EXPECT_TRUE(Documents::scopes().isEmpty());
    workers->release();
    EXPECT_EQ(daysOf(Documents::readStored(kScope)), (Days{1, 2}));

    const auto backwards = std::make_shared<WorkersBackwards>();
    installProcessWide<Workers>(backwards);
    // The results come back as a, then b, yet b must be stored first because it was handed over
    // first.
    for (const QString& scope : {u"b"_s, u"a"_s}) History::replaceRange(scope, bucketsOn({1}), kMarch);
    backwards->giveBack();
    EXPECT_EQ(Documents::scopes(), (QStringList{kScope, u"b"_s, u"a"_s}));
}

TEST(MonthHistoryCache, SumsInThePoolAndDropsASumOvertakenOrBegunBeforeTheMemoryWasForgotten) {
    const auto workers = std::make_shared<HeldWorkers>();
    installProcessWide<Workers>(workers);
    const auto inBackground = [](const Days& days, bool complete) {
        return History::synchronizeRangeInBackground(
            kScope, std::make_shared<const QList<TempiFiveMinuteBucket>>(bucketsOn(days)), kMarch, complete);
    };
    History::synchronizeRange(kScope, bucketsOn({1}), kMarch, false);

    const auto merged = inBackground({2, 3}, false);
    // Pumping alone cannot finish the sum, since the held worker has not run it yet.
    pump();
    EXPECT_FALSE(merged.isDone());
    EXPECT_EQ(daysOf(History::read(kScope)), Days{1}) << "taken in before the sum came back";
    workers->release();
    ASSERT_TRUE(merged.isDone() && merged.result());
    EXPECT_EQ(daysOf(*merged.result()), (Days{1, 2, 3}));
    EXPECT_EQ(History::read(kScope), *merged.result());

    // A synchronisation that began later and was taken in first.
    const auto overtaken = inBackground({4}, true);
    // Both calls claim the complete month. If the older sum were still taken in on its return, day
    // 4 would replace day 5; instead it resolves to no value.
    History::synchronizeRange(kScope, bucketsOn({5}), kMarch, true);
    workers->drain();
    EXPECT_EQ(wait(overtaken), std::nullopt);
    EXPECT_EQ(daysOf(History::read(kScope)), Days{5});

    const auto forgotten = inBackground({6}, false);
    History::clearMemory();
    workers->drain();
    EXPECT_EQ(wait(forgotten), std::nullopt);
    EXPECT_FALSE(daysOf(History::read(kScope)).contains(6));
    EXPECT_THROW(wait(History::synchronizeRangeInBackground(kScope, {}, {kMarch.end, kMarch.start}, true)),
                 ArgumentError);
}

TEST(MonthHistoryCache, AWriteHandedOverBeforeAnEvictionOrAChangeOfAccessIsDropped) {
    const auto workers = std::make_shared<HeldWorkers>();
    installProcessWide<Workers>(workers);
    History::replaceRange(kScope, bucketsOn({1, 2}), kMarch);
    // The encoding under way still contains day 1. Its result has to be dropped on release, and a
    // fresh write holding only day 2 follows after the 180 ms.
    History::evictDays(kScope, {QDate(2026, 3, 1)});
    workers->release();
    EXPECT_TRUE(Documents::readStored(kScope).isEmpty()) << "the evicted day came back";
    advance(180ms);
    workers->release();
    EXPECT_EQ(daysOf(Documents::readStored(kScope)), Days{2});

    History::mergeBuckets(kScope, bucketsOn({3}));
    // The wait is over and the write now sits with the worker, so the change of access has to stop
    // it there and also remove the document stored before.
    advance(180ms);
    EXPECT_EQ(workers->waiting(), 1);
    tempiInvalidateAccessCaches();
    workers->release();
    EXPECT_TRUE(Documents::scopes().isEmpty());
}

TEST(MonthHistoryCache, AChangeOfAccessDropsEverythingEvenAWaitingWrite) {
    History::replaceRange(kScope, bucketsOn({1}), kMarch);
    // This write is still waiting for its 180 ms when access changes; the second that passes
    // afterwards would be long enough for it to appear.
    History::mergeBuckets(kScope, bucketsOn({2}));
    tempiInvalidateAccessCaches();
    advance(1s);
    EXPECT_TRUE(History::read(kScope).isEmpty());
    EXPECT_TRUE(Documents::scopes().isEmpty());
}

} // namespace

} // namespace tempi
