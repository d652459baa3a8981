// The pieces of the member directory: the status filter with its counts, and the card of one member.
#pragma once

#include "domain/people/tempi_member_status_filter.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

namespace tempi {

/// Three chips, "Tous", the active and the inactive members, each with its count. A tap on a chip reports its
/// filter, even the one already chosen.
struct TempiMemberStatusSelector {
    QString name = u"tempi-member-status"_s;
    TempiMemberStatusFilter filter = TempiMemberStatusFilter::all;
    int activeCount = 0;
    int inactiveCount = 0;
    Callback<TempiMemberStatusFilter> onChanged;

    View build(Context) const;
};

/// A member, their teams and whether they are active. Without `onChangeTeams` the team controls are disabled, and
/// without `onActiveChanged` the switch is. It reads identity masking without following it: its page does.
struct TempiMemberManagementCard {
    /// The member's, so that a card keeps its place when the list changes.
    QString key;
    TempiWorkspaceMember member;
    bool mosaic = false;
    QList<TempiWorkspaceTeam> teams;
    Callback<> onChangeTeams;
    Callback<bool> onActiveChanged;

    View build(Context context) const;
};

} // namespace tempi
