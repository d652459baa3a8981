// How a team shows where members, invitations and teams are listed or picked, and the list of applications that a
// team may be allowed.
#pragma once

#include "domain/people/tempi_scoped_access.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

namespace tempi {

/// The team's icon on a wash of its colour; the default team's look without a team.
struct TempiTeamAvatar {
    std::optional<TempiWorkspaceTeam> team;
    int radius = 18;

    View build(Context context) const;
};

/// One line to pick a team by: its avatar, its name, its applications and its number of members.
struct TempiTeamOption {
    TempiWorkspaceTeam team;

    View build(Context context) const;
};

/// Whether a logo may be fetched: https, from the configured host of the application pictures, under its fixed path.
bool tempiTeamApplicationLogoAllowed(const QString& address);

/// The application's logo, or a generic icon while it loads, when it fails and when its address is not allowed.
struct TempiTeamApplicationLogo {
    QString address;
    int size = 32;

    View build(Context context) const;
};

/// The applications of the catalogue, each ticked or not, with one row that ticks or unticks them all.
struct TempiTeamApplicationChoices {
    QList<TempiTeamApplication> catalogue;
    bool locked = false;
    QStringList selected;
    Callback<QString, bool> onChanged;
    Callback<bool> onSelectAll;

    View build(Context context) const;
};

} // namespace tempi
