// What the planning page shows of a loaded matrix: the chosen team only, its hours read in the page's zone, each
// day's counts, and the narrowing to one member, the owner's fixed week and the people the user picked.
#pragma once

#include "domain/people/tempi_agent_profile.h"
#include "domain/schedule/tempi_planning_models.h"

#include <QSet>

namespace tempi {

// No set keeps everybody; an agent without a user is then dropped.
TempiTeamScheduleMatrix tempiScheduleDisplayScope(const TempiTeamScheduleMatrix& matrix,
                                                  const std::optional<QSet<QString>>& allowedUserUids,
                                                  const QString& timezone);

// "22:00 (-1 j)": a time of the schedule's zone on `date`, read in another. A text that is not "H:MM" stays.
QString tempiScheduleDisplayTime(const QString& time, QDate date, const QString& scheduleZone,
                                 const QString& displayZone);

struct TempiScheduleDayTotal {
    int dayCount = 0;
    int nightCount = 0;
    int restCount = 0;

    bool operator==(const TempiScheduleDayTotal&) const = default;
};

// Monday first. A code other than rest, day and night counts nowhere.
QList<TempiScheduleDayTotal> tempiScheduleDayTotals(const QList<TempiScheduleWeekRow>& rows);

bool tempiHasSelectedScheduleUser(const OptionalText& userUid);
// Only the rows of the agents of that user, compared without case or blanks.
std::optional<TempiTeamScheduleMatrix>
tempiScheduleForSelectedUser(const std::optional<TempiTeamScheduleMatrix>& matrix, const OptionalText& userUid);

// The owner's rows show the "day" template from Monday to Saturday and a rest on Sunday, none of it editable.
TempiTeamScheduleMatrix tempiScheduleWithOwnerWeeklyRest(const TempiTeamScheduleMatrix& matrix);

enum class TempiSchedulePeopleOrder { schedule, nameAscending, nameDescending };
QString tempiSchedulePeopleOrderLabel(TempiSchedulePeopleOrder order);

struct TempiSchedulePeopleFilter {
    // None is everybody, so that agents who appear later are shown too.
    std::optional<QSet<QString>> agentIds;
    TempiSchedulePeopleOrder order = TempiSchedulePeopleOrder::schedule;

    // A row whose agent the matrix lacks goes.
    TempiTeamScheduleMatrix apply(const TempiTeamScheduleMatrix& matrix) const;
    bool operator==(const TempiSchedulePeopleFilter&) const = default;
};

// Whether the agent's label or code contains the search, without case.
bool tempiSchedulePersonMatches(const TempiScheduleAgent& agent, const QString& search);

// Photo address by agent profile id, for the agents that exactly one profile of the workspace matches.
QHash<QString, QString> tempiPlanningAvatarUrls(const QList<TempiScheduleAgent>& agents,
                                                const TempiAgentProfilesResult& profiles);

} // namespace tempi
