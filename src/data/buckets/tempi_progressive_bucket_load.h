// Fills a calendar of buckets in visible steps: what is cached, then one day ahead of the others, then the rest.
#pragma once

#include "data/buckets/tempi_buckets_by_day.h"

namespace tempi {

struct TempiHistoricalBucketLoadFailure : Error {
    explicit TempiHistoricalBucketLoadFailure(Failure cause) : cause(std::move(cause)) {}

    QString kind() const override { return u"TempiHistoricalBucketLoadFailure"_s; }
    QString text() const override { return kind() + u'(' + cause.text() + u')'; }

    Failure cause;
};

struct TempiProgressiveBucketLoad {
    TempiBucketDays days;
    /// What is on show already.
    TempiBucketsByDay seed;
    /// When it is not among the days up to today, the last of these takes its place.
    QDate priorityDay;
    std::function<Future<TempiBucketsByDay>(QDate day)> priorityDayLoader;
    std::function<Future<TempiBucketsByDay>(TempiBucketPublisher onSnapshot)> rangeLoader;
    /// Given the whole picture after each step.
    TempiBucketPublisher onPublish;
};

/// Fails with `TempiProductivityRequestSuperseded` or `TempiHistoricalBucketLoadFailure`. What was published stands.
Future<TempiBucketsByDay> tempiLoadProgressiveRangeBucketsForUsers(TempiProgressiveBucketLoad load);

} // namespace tempi
