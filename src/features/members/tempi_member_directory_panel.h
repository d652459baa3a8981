// The members of the selected workspace, filtered by team, state and a search, whom a manager switches on or off and
// assigns to teams.
#pragma once

#include "domain/people/tempi_member_status_filter.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiWorkspaceMemberDirectoryPanel {
    OptionalText workspaceId;

    static std::shared_ptr<ViewState> createState();
};

/// The members a directory shows: those of the team, in the state, whose name, address or teams hold the query.
struct TempiMemberDirectoryFilter {
    OptionalText teamId;
    TempiMemberStatusFilter status = TempiMemberStatusFilter::all;
    /// Lower case, not trimmed.
    QString query;
};

/// In the order of the list.
QList<TempiWorkspaceMember> tempiMembersInTeam(const QList<TempiWorkspaceMember>& members, const OptionalText& teamId);
QList<TempiWorkspaceMember> tempiShownMembers(const QList<TempiWorkspaceMember>& members,
                                              const TempiMemberDirectoryFilter& filter);

struct TempiMemberDirectoryToolbar {
    QString key;
    TempiMemberStatusFilter status = TempiMemberStatusFilter::all;
    bool mosaic = false;
    int activeCount = 0;
    int inactiveCount = 0;
    QList<TempiWorkspaceTeam> teams;
    OptionalText selectedTeamId;
    Callback<QString> onQueryChanged;
    Callback<TempiMemberStatusFilter> onStatusChanged;
    Callback<bool> onMosaicChanged;
    Callback<OptionalText> onTeamChanged;
    Callback<> onRefresh;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
