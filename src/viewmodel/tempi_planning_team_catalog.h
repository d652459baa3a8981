// The teams that a page can be filtered by, and the members that such a filter leaves.
#pragma once

#include "data/tempi_api.h"
#include "domain/people/tempi_teams.h"

namespace tempi {

/// One line of a team filter. That of everybody has nothing but its label.
struct TempiRoleFilter {
    QString label;
    OptionalText teamId;
    OptionalText iconKey;
    OptionalText colorHex;
    std::optional<int> memberCount;

    /// "Vente (12)", under identity masking.
    QString displayLabel() const;
    bool operator==(const TempiRoleFilter&) const = default;
};

/// "Tous", then each team.
QList<TempiRoleFilter> tempiWorkspaceTeamFilters(const QList<TempiWorkspaceTeam>& teams);
/// The same, of those groups that are workspace teams.
QList<TempiRoleFilter> tempiPlanningTeamFilters(const QList<TempiGroupProfile>& groups);

/// Those of `users` (nothing means everybody) who are in the chosen team. A team that is gone has nobody.
std::optional<QSet<QString>> tempiPlanningTeamUsers(const QList<TempiGroupProfile>& groups,
                                                    const OptionalText& chosenTeamId,
                                                    const std::optional<QSet<QString>>& users = {});

struct TempiPlanningTeams {
    QList<TempiGroupProfile> groups;
    OptionalText error;
    /// The teams were not read as they should: that says nothing of those already known.
    bool transient = false;
};

/// Never fails.
Future<TempiPlanningTeams> tempiLoadPlanningTeams(std::shared_ptr<TempiService> service, QString workspaceId);

} // namespace tempi
