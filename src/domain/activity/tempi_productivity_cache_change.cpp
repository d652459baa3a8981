#include "domain/activity/tempi_productivity_cache_change.h"

#include "core/process_wide.h"

namespace tempi {
namespace {

/// A shift that seems to span more dates than this is not believed.
constexpr int kMostShiftDays = 3;

} // namespace

TempiProductivityCacheChange TempiProductivityCacheChange::fromCase(const QString& workspaceId, const Json& fraudCase) {
    return {
        .workspaceId = workspaceId,
        .userUid = fraudCase["user_uid"].text(),
        .timezone = fraudCase["timezone"].text(kTempiDefaultTimezone),
        .serviceDate = fraudCase["service_date"].optDate(),
        .expectedStart = fraudCase["expected_start"].optDateTime(),
        .expectedEnd = fraudCase["expected_end"].optDateTime(),
    };
}

QSet<QDate> TempiProductivityCacheChange::daysFor(const QString& zone) const {
    QSet<QDate> days;
    if (expectedStart && expectedEnd > expectedStart) {
        const DateRange shift{tempiTimelineWallClock(*expectedStart, zone).date(),
                              tempiTimelineWallClock(*expectedEnd - 1us, zone).date()};
        if (shift.dayCount() <= kMostShiftDays) days = toSet(shift.days());
    }
    if (serviceDate) days.insert(*serviceDate);
    return days;
}

bool TempiProductivityCacheChange::matches(const TempiProductivityCacheSubject& subject) const {
    if (subject.workspaceId != workspaceId) return false;
    const QString& scope = subject.subjectScope;
    if (!userUid.isEmpty() && scope.startsWith(u"member:") && scope != u"member:" + userUid) return false;
    const QSet<QDate> days = daysFor(subject.timezone);
    const DateRange period{subject.start, subject.end};
    return days.isEmpty() || std::ranges::any_of(days, [&](QDate day) { return period.contains(day); });
}

const Stream<TempiProductivityCacheChange>& TempiProductivityCacheChanges::stream() {
    return processWide<Stream<TempiProductivityCacheChange>>();
}

void TempiProductivityCacheChanges::publish(const TempiProductivityCacheChange& change) {
    stream().publish(change);
}

} // namespace tempi
