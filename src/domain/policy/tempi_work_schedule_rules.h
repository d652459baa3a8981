// How the work-schedule editor reads what is typed, checks it and previews when lateness begins.
#pragma once

#include "domain/people/tempi_member_profile.h"
#include "domain/schedule/tempi_schedule_policy.h"

namespace tempi {

/// A leading "H:MM" or "HH:MM" of a real time as "HH:MM"; any other text as typed, trimmed; none when empty.
OptionalText tempiScheduleCleanTime(const QString& text);
/// The whole number typed, of any sign; none when empty or no number.
std::optional<int> tempiScheduleToInt(const QString& text);
/// The time `minutes` later (or earlier), around the clock: "23:50" and 16 give "00:06".
QString tempiScheduleAddMinutes(const QString& time, int minutes);
/// When lateness begins: past the grace of the start. "--:--" without either.
QString tempiScheduleLateFrom(const OptionalText& start, const std::optional<int>& graceMinutes);
/// The one line that the editor previews.
QString tempiSchedulePreviewText(const TempiWorkspaceSchedulePolicy& policy);
/// The first message of a policy that cannot be saved.
OptionalText tempiValidateSchedulePolicy(const TempiWorkspaceSchedulePolicy& policy);

/// The weekdays of a list typed as "1, 3,5": from 1 to 7, once each, in order; none when there is none.
std::optional<QList<int>> tempiScheduleTypedDays(const QString& text);
/// The day of an ISO date or date and time; none otherwise.
std::optional<QDate> tempiScheduleTypedDate(const QString& text);

/// Whether the member is found by the search, which matches name, address, id and team, in any case.
bool tempiScheduleMemberMatches(const TempiMemberProfile& member, const QString& search);
/// The first `limit` of the members that the search finds, in their order.
QList<TempiMemberProfile> tempiScheduleMembersFound(const QList<TempiMemberProfile>& members, const QString& search,
                                                    int limit);
/// `saved` in place of any exception of the same employee, after the others.
QList<TempiEmployeeScheduleOverride> tempiScheduleOverridesWith(const QList<TempiEmployeeScheduleOverride>& overrides,
                                                                const TempiEmployeeScheduleOverride& saved);

} // namespace tempi
