// The teams of the selected workspace, which an owner creates, edits, archives and reactivates.
#pragma once

#include "domain/people/tempi_scoped_access.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiWorkspaceTeamsPanel {
    OptionalText workspaceId;

    static std::shared_ptr<ViewState> createState();
};

/// A team with its allowed applications. Without a callback its button is disabled.
struct TempiTeamManagementCard {
    QString key;
    TempiWorkspaceTeam team;
    QList<TempiTeamApplication> catalogue;
    Callback<> onEdit;
    Callback<> onToggleArchived;

    View build(Context context) const;
};

} // namespace tempi
