#include "data/buckets/tempi_progressive_bucket_load.h"

#include "core/clock.h"
#include "data/buckets/tempi_known_bucket_snapshot.h"

namespace tempi {
namespace {

namespace Cache = TempiFiveMinuteBucketCache;

class ProgressiveLoad : public Shared {
public:
    explicit ProgressiveLoad(TempiProgressiveBucketLoad load)
        : load_(std::move(load)), days_(load_.days.untilToday()), picture_(load_.seed) {
        picture_.removeIf([this](TempiBucketsByDay::iterator day) { return !days_.range.contains(day.key()); });
    }

    Future<TempiBucketsByDay> run() {
        if (days_.isEmpty()) {
            load_.onPublish(picture_);
            co_return picture_;
        }
        if (const TempiBucketsByDay known = co_await tempiHydrateKnownBucketDays(days_); !known.isEmpty()) {
            picture_.insert(known);
            load_.onPublish(picture_);
        }

        const Future<Settled<void>> priority = settle(loadPriorityDay());
        Settled<void> outcome = co_await settle(loadRange());
        if (outcome.ok()) outcome = co_await priority;
        if (outcome.ok()) co_return picture_;
        if (outcome.failure().is<TempiProductivityRequestSuperseded>()) outcome.failure().rethrow();
        co_await priority;
        throw TempiHistoricalBucketLoadFailure(outcome.failure());
    }

private:
    Future<void> loadPriorityDay() {
        const QDate day = days_.range.contains(load_.priorityDay) ? load_.priorityDay : days_.range.end;
        co_await publish(co_await load_.priorityDayLoader(day), {day});
    }

    /// A snapshot of the way may sum a day before every member's part of it has come, or when one of them could not
    /// be read; such a day would pass for the team's, so a snapshot only brings on the days that the cache holds whole.
    /// Their publications end before the range's does.
    Future<void> loadRange() {
        const auto onSnapshot = [this](const TempiBucketsByDay& part) { snapshots_.append(publish({}, part.keys())); };
        const TempiBucketsByDay loaded = co_await load_.rangeLoader(whileAlive(onSnapshot));
        for (const Future<void>& snapshot : std::exchange(snapshots_, {})) co_await snapshot;
        co_await publish(loaded, days_.range.days());
    }

    /// The cache's version of a day has every member, which a loaded one may not have yet, so it wins.
    void readDay(QDate day, const TempiBucketsByDay& loaded, TempiBucketsByDay& into) const {
        if (const TempiBucketList cached = tempiCachedRangeBucketsForUsers(days_.on(day)))
            into.insert(day, cached);
        else if (const TempiBucketList buckets = loaded.value(day); buckets && !buckets->isEmpty())
            into.insert(day, buckets);
    }

    /// A whole team's calendar is read over several turns. What is shown is always what the cache held at one moment:
    /// when a day changed meanwhile, the days are read again at once, and when the cache was cleared, nothing is shown.
    Future<void> publish(TempiBucketsByDay loaded, QList<QDate> days) {
        const int generation = Cache::generation();
        const qint64 changes = Cache::changeCount();
        TempiBucketsByDay read;
        qsizetype readThisTurn = 0;
        for (const QDate day : std::as_const(days)) {
            if (readThisTurn >= kTempiBucketDaysReadPerTurn) {
                co_await delay(0s);
                readThisTurn = 0;
            }
            readDay(day, loaded, read);
            readThisTurn += days_.userUids.size();
        }
        if (generation != Cache::generation()) co_return;
        if (changes != Cache::changeCount()) {
            read.clear();
            for (const QDate day : std::as_const(days)) readDay(day, loaded, read);
        }
        picture_.insert(read);
        load_.onPublish(picture_);
    }

    const TempiProgressiveBucketLoad load_;
    const TempiBucketDays days_;
    TempiBucketsByDay picture_;
    /// The snapshots' publications under way.
    QList<Future<void>> snapshots_;
};

} // namespace

Future<TempiBucketsByDay> tempiLoadProgressiveRangeBucketsForUsers(TempiProgressiveBucketLoad load) {
    return std::make_shared<ProgressiveLoad>(std::move(load))->run();
}

} // namespace tempi
