// Reads the period, the zone and the platform out of a call's parameters, refusing what makes no sense.
#pragma once

#include "core/date_time.h"
#include "sandbox/company/calendar.h"
#include "sandbox/frame/call.h"

namespace tempi::sandbox {

/// `p_timezone`, else the workspace's zone.
QString zoneOf(const Call& call);

/// A time without an offset is read in `zone`.
Epoch epochOf(const DateTime& time, const QString& zone);

/// Between two times. An end such as 23:59:59 is taken to include its last second.
Span periodOf(const Call& call, JsonKey start = "p_start", JsonKey end = "p_end");

/// The days that `periodOf` touches.
DateRange daysOf(Span period, const QString& zone);

/// Between two dates, both included.
DateRange datesOf(const Call& call, JsonKey start = "p_start", JsonKey end = "p_end");

/// The member's segments on the devices that a name such as "all" or "android" stands for.
QList<Segment> activityOn(const Company& company, const Member& member, Span span, const QString& platform);

/// The members of `p_user_uids`, all of whom the caller must be able to see; without any, everyone they may see. The
/// caller himself, where he is not tracked, stands for nobody.
QList<const Member*> namedMembers(const Call& call);

} // namespace tempi::sandbox
