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
    captured.captured_ = days.untilToday();
    captured.add(captured.captured_);
    captured.verifiedAt_ = Days::changeCount();
    return captured;
}

Future<TempiBucketSnapshotDependencies> TempiBucketSnapshotDependencies::captureInTurns(TempiBucketDays days) {
    TempiBucketSnapshotDependencies captured;
    captured.generation_ = Days::generation();
    // Whatever changes during the capture makes the first check look at every day.
    const qint64 changesBefore = Days::changeCount();
    const TempiBucketDays kept = days.untilToday();
    captured.captured_ = kept;
    const qsizetype membersPerTurn =
        std::max<qsizetype>(1, kDaysCapturedPerTurn / std::max<qsizetype>(1, kept.range.days().size()));
    for (qsizetype first = 0; first < kept.userUids.size(); first += membersPerTurn) {
        if (first > 0) co_await delay(0s);
        captured.add({kept.range, kept.scope, kept.timezone, kept.userUids.mid(first, membersPerTurn)});
    }
    captured.verifiedAt_ = changesBefore;
    co_return captured;
}

/// A member whose days were captured before has had each key registered then, which nothing but a clear of the cache,
/// raising its generation, undoes: only the new members' keys are made and registered.
TempiBucketSnapshotDependencies
TempiBucketSnapshotDependencies::recapture(const TempiBucketSnapshotDependencies& earlier, TempiBucketDays days) {
    const TempiBucketDays kept = days.untilToday();
    const QHash<QString, qsizetype> before = earlier.membersOver(kept);
    if (before.isEmpty()) return capture(days);
    const bool unchanged = earlier.isCurrent();
    if (unchanged && kept.userUids == earlier.captured_.userUids) return earlier;

    TempiBucketSnapshotDependencies captured;
    captured.generation_ = earlier.generation_;
    captured.captured_ = kept;
    const qsizetype perMember = kept.range.days().size();
    captured.days_.reserve(kept.userUids.size() * perMember);
    QStringList newcomers;
    const auto addNewcomers = [&] {
        if (!newcomers.isEmpty()) captured.add({kept.range, kept.scope, kept.timezone, std::exchange(newcomers, {})});
    };
    for (const QString& userUid : kept.userUids) {
        const auto found = before.constFind(userUid);
        if (found == before.constEnd()) {
            newcomers.append(userUid);
            continue;
        }
        addNewcomers();
        for (qsizetype index = *found; index < *found + perMember; ++index) {
            Day day = earlier.days_[index];
            if (!unchanged) day.epoch = Days::revisionFor(day.key);
            captured.days_.append(std::move(day));
        }
    }
    addNewcomers();
    captured.verifiedAt_ = Days::changeCount();
    return captured;
}

qsizetype TempiBucketSnapshotDependencies::uncapturedDays(const TempiBucketDays& days) const {
    const TempiBucketDays kept = days.untilToday();
    const QHash<QString, qsizetype> before = membersOver(kept);
    const auto isNew = [&](const QString& userUid) { return !before.contains(userUid); };
    return std::ranges::count_if(kept.userUids, isNew) * kept.range.days().size();
}

QHash<QString, qsizetype> TempiBucketSnapshotDependencies::membersOver(const TempiBucketDays& days) const {
    QHash<QString, qsizetype> members;
    const qsizetype perMember = captured_.range.days().size();
    if (generation_ != Days::generation() || captured_.range != days.range || captured_.scope != days.scope ||
        captured_.timezone != days.timezone || days_.size() != captured_.userUids.size() * perMember)
        return members;
    members.reserve(captured_.userUids.size());
    for (qsizetype member = 0; member < captured_.userUids.size(); ++member)
        members.insert(captured_.userUids[member], member * perMember);
    return members;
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
