// Shows its child only while the backend confirms, again and again, which teams and people the user may see.
#pragma once

#include "core/future.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiTeamReadBoundary {
    /// Names the user and the workspace: another one starts from nothing.
    QString key;
    Task<TempiVisibleTeamDirectory> read;
    /// Called before the child is shown for a new directory, and when the one it was shown for can no longer be read.
    Callback<> onScopeChanged;
    /// Made anew for each revision of the directory.
    View child;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
