// The choice of a member's teams. Several may be ticked, whose applications add up; the owners' team is never
// ticked or unticked by hand. It only returns the choice.
#pragma once

#include "core/future.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

namespace tempi {

/// Creates a team on request, or gives nothing when none was made.
using TempiMemberTeamCreation = std::function<Future<std::optional<TempiWorkspaceTeam>>()>;

struct TempiWorkspaceMemberTeamDialog {
    OptionalText currentTeamId;
    QStringList initialTeamIds;
    QString memberName;
    QList<TempiWorkspaceTeam> teams;
    /// Without it there is no button to create a team.
    TempiMemberTeamCreation onCreate;
    /// One team at most: ticking a team unticks the other.
    bool singleChoice = false;
    Callback<QStringList> onDone;
    Callback<> onCancel;

    static std::shared_ptr<ViewState> createState();

    /// The chosen ids, sorted; nothing when it is cancelled or dismissed.
    Future<std::optional<QStringList>> show(Context opener) const;
};

/// The initial and current ids that name an active team of the list, in their first order.
QStringList tempiMemberTeamInitialSelection(const QList<TempiWorkspaceTeam>& teams, const QStringList& initialIds,
                                            const OptionalText& currentId);

/// The active teams, without the owners' team unless it is selected.
QList<TempiWorkspaceTeam> tempiMemberTeamChoices(const QList<TempiWorkspaceTeam>& teams, const QStringList& selected);

} // namespace tempi
