/*
 * Builds the lines of a team filter from the workspace's groups, and narrows a set of users to the
 * chosen team. Loading the groups turns an error into a message the page can show.
 */
#include "viewmodel/tempi_planning_team_catalog.h"

#include "backend/write_outcome.h"
#include "data/tempi_team_directory.h"
#include "domain/people/tempi_privacy.h"

namespace tempi {

QString TempiRoleFilter::displayLabel() const {
    if (!memberCount) return label;
    // Both values are filled in by one arg call, so a "%2" within a team's name is not taken for a
    // placeholder.
    return u"%1 (%2)"_s.arg(tempiPrivateIdentity(label, {u"Équipe"_s}), QString::number(*memberCount));
}

QList<TempiRoleFilter> tempiWorkspaceTeamFilters(const QList<TempiWorkspaceTeam>& teams) {
    QList<TempiRoleFilter> filters{{.label = u"Tous"_s}};
    // The values are given by position and must follow the order of the fields in TempiRoleFilter.
    for (const TempiWorkspaceTeam& team : teams)
        filters.append({team.name, team.id, team.iconKey, team.colorHex, team.memberCount});
    return filters;
}

QList<TempiRoleFilter> tempiPlanningTeamFilters(const QList<TempiGroupProfile>& groups) {
    QList<TempiWorkspaceTeam> teams;
    for (const TempiGroupProfile& group : groups)
        if (group.teamGroup) teams.append(group.teamGroup->team);
    return tempiWorkspaceTeamFilters(teams);
}

std::optional<QSet<QString>> tempiPlanningTeamUsers(const QList<TempiGroupProfile>& groups,
                                                    const OptionalText& chosenTeamId,
                                                    const std::optional<QSet<QString>>& users) {
    const auto team = tempiSelectedWorkspaceTeam(groups, chosenTeamId);
    // No choice leaves users as they came, while a choice that matches no team gives the empty
    // set, not everybody.
    if (!team) return chosenTeamId ? QSet<QString>() : users;
    // A team of {a, b} and users {b, c} leave {b}; without users the whole team is left.
    return users ? team->userUids & *users : team->userUids;
}

Future<TempiPlanningTeams> tempiLoadPlanningTeams(std::shared_ptr<TempiService> service, QString workspaceId) {
    try {
        co_return TempiPlanningTeams{.groups = co_await tempiLoadWorkspaceTeamGroups(service->client(), workspaceId)};
    } catch (const Error&) {
        // Failure::current() reads the exception being handled, so it has to be called inside this
        // handler.
        co_return TempiPlanningTeams{.error = u"Impossible de charger les filtres des équipes."_s,
                                     .transient = !isRefusal(Failure::current())};
    }
}

} // namespace tempi
