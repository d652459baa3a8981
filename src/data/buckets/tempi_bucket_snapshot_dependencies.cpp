#include "data/buckets/tempi_bucket_snapshot_dependencies.h"

namespace tempi {

namespace Days = TempiFiveMinuteBucketCache;

TempiBucketSnapshotDependencies TempiBucketSnapshotDependencies::capture(TempiBucketDays days) {
    TempiBucketSnapshotDependencies captured;
    captured.generation_ = Days::generation();
    for (const TempiBucketDay& day : days.untilToday().each()) {
        const QString key = Days::dayKey(day);
        captured.days_.insert(key, {day.day, Days::revisionFor(key)});
    }
    captured.verifiedAt_ = Days::changeCount();
    return captured;
}

bool TempiBucketSnapshotDependencies::isCurrent() const {
    if (verifiedAt_ == Days::changeCount()) return true;
    if (generation_ != Days::generation()) return false;
    for (const auto& [key, captured] : days_.asKeyValueRange())
        if (captured.epoch != Days::revisionFor(key)) return false;
    verifiedAt_ = Days::changeCount();
    return true;
}

QString TempiBucketSnapshotDependencies::token() const {
    QStringList revised;
    for (const auto& [key, captured] : days_.asKeyValueRange())
        if (captured.epoch != 0) revised.append(key + u'=' + QString::number(captured.epoch));
    return QString::number(generation_) + u':' + revised.join(u';');
}

std::optional<TempiBucketSnapshotDependencies> TempiBucketSnapshotDependencies::replacingDay(QDate day) const {
    TempiBucketSnapshotDependencies advanced = *this;
    for (auto&& [key, captured] : advanced.days_.asKeyValueRange())
        if (captured.day == day) captured.epoch = Days::revisionFor(key);
    return advanced.isCurrent() ? std::optional(advanced) : std::nullopt;
}

} // namespace tempi
