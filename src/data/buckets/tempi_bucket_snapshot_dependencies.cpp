#include "data/buckets/tempi_bucket_snapshot_dependencies.h"

#include "domain/zones/tempi_timezones.h"

namespace tempi {

namespace Days = TempiFiveMinuteBucketCache;

TempiBucketSnapshotDependencies TempiBucketSnapshotDependencies::capture(TempiBucketDays days) {
    days.range.end = std::min(days.range.end, tempiTodayForTimezone(days.timezone));
    TempiBucketSnapshotDependencies captured;
    captured.generation_ = Days::generation();
    for (const TempiBucketDay& day : days.each()) {
        const QString key = Days::dayKey(day);
        captured.days_.insert(key, {day.day, Days::revisionFor(key)});
    }
    return captured;
}

bool TempiBucketSnapshotDependencies::isCurrent() const {
    if (generation_ != Days::generation()) return false;
    for (const auto& [key, captured] : days_.asKeyValueRange())
        if (captured.epoch != Days::revisionFor(key)) return false;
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
