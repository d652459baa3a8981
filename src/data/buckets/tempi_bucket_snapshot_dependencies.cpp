#include "data/buckets/tempi_bucket_snapshot_dependencies.h"

namespace tempi {

namespace Days = TempiFiveMinuteBucketCache;

TempiBucketSnapshotDependencies TempiBucketSnapshotDependencies::capture(TempiBucketDays days) {
    TempiBucketSnapshotDependencies captured;
    captured.generation_ = Days::generation();
    const QList<TempiBucketDay> each = days.untilToday().each();
    captured.days_.reserve(each.size());
    for (const TempiBucketDay& day : each) {
        QString key = Days::dayKey(day);
        const int epoch = Days::revisionFor(key);
        captured.days_.append({std::move(key), day.day, epoch});
    }
    captured.verifiedAt_ = Days::changeCount();
    return captured;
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
