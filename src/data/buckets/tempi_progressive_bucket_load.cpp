#include "data/buckets/tempi_progressive_bucket_load.h"

#include "data/buckets/tempi_known_bucket_snapshot.h"

namespace tempi {
namespace {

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
        publish(co_await load_.priorityDayLoader(day), {day});
    }

    /// A snapshot of the way may sum a day before every member's part of it has come, or when one of them could not
    /// be read; such a day would pass for the team's, so a snapshot only brings on the days that the cache holds whole.
    Future<void> loadRange() {
        const auto onSnapshot = [this](const TempiBucketsByDay& part) { publish({}, part.keys()); };
        publish(co_await load_.rangeLoader(whileAlive(onSnapshot)), days_.range.days());
    }

    /// The cache's version of a day has every member, which a loaded one may not have yet, so it wins.
    void publish(const TempiBucketsByDay& loaded, const QList<QDate>& days) {
        for (const QDate day : days) {
            if (const TempiBucketList cached = tempiCachedRangeBucketsForUsers(days_.on(day)))
                picture_.insert(day, cached);
            else if (const TempiBucketList buckets = loaded.value(day); buckets && !buckets->isEmpty())
                picture_.insert(day, buckets);
        }
        load_.onPublish(picture_);
    }

    const TempiProgressiveBucketLoad load_;
    const TempiBucketDays days_;
    TempiBucketsByDay picture_;
};

} // namespace

Future<TempiBucketsByDay> tempiLoadProgressiveRangeBucketsForUsers(TempiProgressiveBucketLoad load) {
    return std::make_shared<ProgressiveLoad>(std::move(load))->run();
}

} // namespace tempi
