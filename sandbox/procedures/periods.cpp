/*
 * Turns the raw parameters of a call into a zone, a span of seconds, a range of dates, a
 * platform's segments or a list of members. zoneOf settles the zone first, and periodOf uses it
 * for each time that has no offset of its own. Bad values end in refuse, and a member out of the
 * caller's reach in deny.
 */
#include "sandbox/procedures/periods.h"

#include "core/text.h"

namespace tempi::sandbox {
namespace {

constexpr int kLongestRangeInDays = 3660;

} // namespace

QString zoneOf(const Call& call) {
    const QString zone = call["p_timezone"].text();
    if (zone.isEmpty() || zone == u"auto_system") return call.workspace().timezone;
    if (!isKnownZone(zone)) refuse("22023", "invalid_timezone");
    return zone;
}

Epoch epochOf(const DateTime& time, const QString& zone) {
    return time.isUtc() ? epochOf(time.instant()) : spanOf(time.date(), zone).begin + time.fields().secondOfDay();
}

Span periodOf(const Call& call, JsonKey start, JsonKey end) {
    const QString zone = zoneOf(call);
    Span period{epochOf(call[start].asDateTime(), zone), epochOf(call[end].asDateTime(), zone)};
    // An end at second 59 moves to the next full minute, so 00:00:00 to 23:59:59 becomes a whole
    // day of 86400 seconds instead of 86399.
    if (period.end % kMinute == kMinute - 1) ++period.end;
    if (period.end < period.begin || period.seconds() / kDay > kLongestRangeInDays) refuse("22023", "invalid_period");
    return period;
}

DateRange daysOf(Span period, const QString& zone) {
    // The end is exclusive: a period that ends at midnight does not touch the day that starts
    // there. The max keeps an empty period on its starting day instead of the day before.
    return {dayOf(period.begin, zone), dayOf(std::max(period.begin, period.end - 1), zone)};
}

DateRange datesOf(const Call& call, JsonKey start, JsonKey end) {
    const DateRange range{call[start].asDate(), call[end].asDate()};
    if (range.end < range.start || range.dayCount() > kLongestRangeInDays) refuse("22023", "invalid_period");
    return range;
}

QList<Segment> activityOn(const Company& company, const Member& member, Span span, const QString& platform) {
    if (platform == u"all") return company.activity(member, span);
    for (const Platform known : {Platform::windows, Platform::android}) {
        if (platform == nameOf(known)) return company.activity(member, span, known);
    }
    // "other" is a valid name that matches no segments, while an unknown name is refused.
    if (platform != u"other") refuse("22023", "invalid_platform");
    return {};
}

QList<const Member*> namedMembers(const Call& call) {
    const QStringList references = call["p_user_uids"].texts();
    if (references.isEmpty()) return call.company().visibleMembers(call.user(), call.workspace());

    QList<const Member*> members;
    for (const QString& reference : references) {
        const Member* member = call.company().findMember(reference);
        // The caller's own day, where he is not tracked, holds nothing.
        if (!member && reference == call.user().uid) continue;
        // An unknown member, one of another workspace and a hidden one all get the same answer, so
        // the caller cannot tell which it was.
        if (!member || member->workspaceId != call.workspace().id || !call.company().maySee(call.user(), *member)) {
            deny("member_access_denied");
        }
        members.append(member);
    }
    return distinct(members);
}

} // namespace tempi::sandbox
