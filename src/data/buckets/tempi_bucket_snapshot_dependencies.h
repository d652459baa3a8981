// The cached days that something was derived from, to learn later whether they are still the same.
#pragma once

#include "core/future.h"
#include "data/buckets/tempi_five_minute_bucket_cache.h"

#include <QHash>
#include <QList>

namespace tempi {

class TempiBucketSnapshotDependencies {
public:
    /// Days after today are left out: they have no buckets yet.
    static TempiBucketSnapshotDependencies capture(TempiBucketDays days);
    /// The same, a few members in each turn of the event loop, for a calendar whose capture would pause the window.
    /// A day evicted meanwhile is taken as it is after its eviction, so it is only fit for what reads the days later.
    static Future<TempiBucketSnapshotDependencies> captureInTurns(TempiBucketDays days);
    /// The same as `capture(days)`, for one that captured some of these members over the same days before: their keys
    /// are kept, and their revisions read again only when something has changed since.
    static TempiBucketSnapshotDependencies recapture(const TempiBucketSnapshotDependencies& earlier,
                                                     TempiBucketDays days);
    /// How many of these days `recapture` would have to make keys for.
    qsizetype uncapturedDays(const TempiBucketDays& days) const;

    int generation() const { return generation_; }
    bool isCurrent() const;
    /// The captured state as a text for cache keys.
    QString token() const;
    /// Accepts what has happened to one day. Nothing when anything else has changed as well.
    std::optional<TempiBucketSnapshotDependencies> replacingDay(QDate day) const;

    bool operator==(const TempiBucketSnapshotDependencies& other) const {
        return generation_ == other.generation_ && days_ == other.days_;
    }

private:
    /// Adds the days up to today, with their revisions as they stand.
    void add(const TempiBucketDays& days);
    /// Where each member's days begin among those captured, when the same days were captured for each.
    QHash<QString, qsizetype> membersOver(const TempiBucketDays& days) const;

    struct Day {
        QString key;
        QDate day;
        int epoch = 0;

        bool operator==(const Day&) const = default;
    };

    int generation_ = 0;
    /// What was captured, up to today. Its members' days follow one another in `days_`, in the same order.
    TempiBucketDays captured_;
    /// In the order of capture. A calendar has thousands, so they are only sorted for the token.
    QList<Day> days_;
    /// The cache's change count when the days were last found unchanged.
    mutable std::optional<qint64> verifiedAt_;
};

} // namespace tempi
