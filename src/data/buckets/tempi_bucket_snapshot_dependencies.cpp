#include "data/buckets/tempi_bucket_snapshot_dependencies.h"

#include "core/clock.h"

namespace tempi {

namespace Days = TempiFiveMinuteBucketCache;

namespace {

/// Some thousands of days take a frame to capture.
constexpr qsizetype kDaysCapturedPerTurn = 2000;

} // namespace

TempiBucketSnapshotDependencies TempiBucketSnapshotDependencies::capture(TempiBucketDays days) {
    TempiBucketSnapshotDependencies captured;
    captured.generation_ = Days::generation();
    captured.add(days.untilToday());
    captured.verifiedAt_ = Days::changeCount();
    return captured;
}

Future<TempiBucketSnapshotDependencies> TempiBucketSnapshotDependencies::captureInTurns(TempiBucketDays days) {
    TempiBucketSnapshotDependencies captured;
    captured.generation_ = Days::generation();
    // Whatever changes during the capture makes the first check look at every day.
    const qint64 changesBefore = Days::changeCount();
    const TempiBucketDays kept = days.untilToday();
    const qsizetype membersPerTurn =
        std::max<qsizetype>(1, kDaysCapturedPerTurn / std::max<qsizetype>(1, kept.range.days().size()));
    for (qsizetype first = 0; first < kept.userUids.size(); first += membersPerTurn) {
        if (first > 0) co_await delay(0s);
        captured.add({kept.range, kept.scope, kept.timezone, kept.userUids.mid(first, membersPerTurn)});
    }
    captured.verifiedAt_ = changesBefore;
    co_return captured;
}

void TempiBucketSnapshotDependencies::add(const TempiBucketDays& days) {
    const QList<QDate> dates = days.range.days();
    QStringList keys = Days::dayKeys(days);
    const QList<int> revisions = Days::revisionsFor(keys);
    days_.reserve(days_.size() + keys.size());
    for (qsizetype index = 0; index < keys.size(); ++index)
        days_.append({std::move(keys[index]), dates[index % dates.size()], revisions[index]});
}

bool TempiBucketSnapshotDependencies::isCurrent() const {
    if (verifiedAt_ == Days::changeCount()) return true;
    if (generation_ != Days::generation()) return false;
    for (const Day& captured : days_)
        if (captured.epoch != Days::revisionFor(captured.key)) return false;
    verifiedAt_ = Days::changeCount();
    return true;
}

QString TempiBucketSnapshotDependencies::token() const {
    QStringList revised;
    for (const Day& captured : days_)
        if (captured.epoch != 0) revised.append(captured.key + u'=' + QString::number(captured.epoch));
    revised.sort();
    return QString::number(generation_) + u':' + revised.join(u';');
}

std::optional<TempiBucketSnapshotDependencies> TempiBucketSnapshotDependencies::replacingDay(QDate day) const {
    TempiBucketSnapshotDependencies advanced = *this;
    for (Day& captured : advanced.days_)
        if (captured.day == day) captured.epoch = Days::revisionFor(captured.key);
    return advanced.isCurrent() ? std::optional(advanced) : std::nullopt;
}

} // namespace tempi
