// The workspace's limited collaborators: people whose access is limited to their team, each known by the request
// with which they joined. A manager mails them, moves them to another team, archives or reactivates them.
#pragma once

#include "domain/people/tempi_scoped_access.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiWorkspaceMembersPanel {
    OptionalText workspaceId;

    static std::shared_ptr<ViewState> createState();
};

/// One collaborator, and the menu of what may be done, disabled while `busy`. The action is one of "mail", "guide",
/// "delete", "team" and "lifecycle".
struct TempiLimitedMemberCard {
    QString key;
    TempiScopedCollaborator collaborator;
    std::optional<TempiWorkspaceTeam> team;
    bool busy = false;
    Callback<QString, TempiScopedCollaborator> onAction;

    View build(Context context) const;
};

} // namespace tempi
