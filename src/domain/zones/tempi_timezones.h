// Stored zone names, and the clocks of the zones they stand for.
#pragma once

#include "core/clock.h"
#include "core/date_time.h"
#include "core/text.h"

namespace tempi {

// The stored name that stands for the computer's own zone.
inline const QString kTempiAutoTimezone = u"auto_system"_s;
inline const QString kTempiDefaultTimezone = u"Africa/Douala"_s;

// True for the automatic zone and for IANA names.
bool tempiIsValidTimezone(const OptionalText& name);
// The trimmed name when it is valid, else the automatic zone.
QString tempiNormalizeTimezone(const OptionalText& name);
// Always an IANA name: the automatic zone becomes one that has the computer's offset at `instant`.
QString tempiResolveTimezone(const OptionalText& name, Instant instant = now());
QStringList tempiAvailableTimezoneNames();

Duration tempiTimezoneOffset(const OptionalText& name, Instant instant = now());
WallClock tempiNowForTimezone(const OptionalText& name, Instant instant = now());
QDate tempiTodayForTimezone(const OptionalText& name, Instant instant = now());
// A reading that the zone shows twice gives the later instant.
Instant tempiWallClockToUtc(WallClock reading, const OptionalText& name);
int tempiTimesShown(WallClock reading, const OptionalText& name);

// On a timeline, a time that came without a zone is a reading of the timeline's zone, not of the computer's.
WallClock tempiTimelineWallClock(const DateTime& time, const OptionalText& name);
Instant tempiTimelineUtcInstant(const DateTime& time, const OptionalText& name);

// 23:59:59 of the day.
WallClock tempiDayEnd(QDate day);

} // namespace tempi
