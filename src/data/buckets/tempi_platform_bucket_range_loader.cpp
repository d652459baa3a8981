#include "data/buckets/tempi_platform_bucket_range_loader.h"

#include "data/buckets/tempi_progressive_bucket_load.h"

namespace tempi {
namespace {

constexpr auto kInteractive = TempiProductivityRequestPriority::interactiveFiveMinuteBucket;

/// The seed, with the selected period as it is now.
Future<TempiBucketsByDay> loadSelected(TempiPlatformBucketRangeLoad load) {
    const TempiBucketsByDay selected = co_await tempiLoadPlatformSnapshotBuckets(
        load.source, load.days.over(load.selected), {.priority = kInteractive});
    load.seed.removeIf([&](TempiBucketsByDay::iterator day) { return load.selected.contains(day.key()); });
    load.seed.insert(selected);
    co_return load.seed;
}

Future<void> probeAroundSelected(const TempiPlatformBucketRangeLoad& load) {
    const DateRange calendar = load.days.range;
    const DateRange before{calendar.start, std::min(load.selected.start.addDays(-1), calendar.end)};
    const DateRange after{std::max(load.selected.end.addDays(1), calendar.start), calendar.end};
    const Future<void> earlier = tempiProbePlatformBucketRange(load.source, load.days.over(before));
    return all(earlier, tempiProbePlatformBucketRange(load.source, load.days.over(after)));
}

Future<TempiBucketsByDay> loadCalendar(const TempiPlatformBucketRangeLoad& load) {
    const QDate lastSelectedDay = load.days.over(load.selected).untilToday().range.end;
    const auto loadDay = [source = load.source, days = load.days](QDate day) {
        return tempiLoadPlatformSnapshotBuckets(source, days.on(day),
                                                {.priority = kInteractive, .probeServerCache = false});
    };
    const auto loadOthers = [source = load.source, days = load.days, lastSelectedDay](TempiBucketPublisher onSnapshot) {
        return tempiLoadPlatformSnapshotBuckets(
            source, days, {.probeServerCache = false, .skipDays = {lastSelectedDay}, .onSnapshot = onSnapshot});
    };
    return tempiLoadProgressiveRangeBucketsForUsers({.days = load.days,
                                                     .seed = load.seed,
                                                     .priorityDay = load.selected.end,
                                                     .priorityDayLoader = loadDay,
                                                     .rangeLoader = loadOthers,
                                                     .onPublish = load.onPublish});
}

} // namespace

Future<TempiBucketsByDay> tempiLoadPlatformBucketRange(TempiPlatformBucketRangeLoad load) {
    load.seed = co_await loadSelected(load);
    load.onPublish(load.seed);
    co_await probeAroundSelected(load);
    co_return co_await loadCalendar(load);
}

} // namespace tempi
