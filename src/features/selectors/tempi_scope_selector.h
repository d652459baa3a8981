// The controls that say whom the dashboard is about. They keep no copy of the filters.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/selectors/tempi_scope_options.h"

namespace tempi {

/// A team and a member, side by side. Choosing a team clears the member; choosing a member keeps the team.
struct TempiScopeSelector {
    TempiScopeDialogData data;
    /// Names a filtered member whom the directory lacks.
    std::optional<TempiMemberProfile> selectedMemberProfile;
    Callback<TempiScopeSelection> onChanged;

    static std::shared_ptr<ViewState> createState();
};

/// The whole team's screenshots, or the user's own.
struct TempiCaptureScopeToggle {
    OptionalText ownUserId;
    TempiScopeSelection selection;
    bool isOwnWorkspace = true;
    Callback<TempiScopeSelection> onChanged;

    View build(Context) const;
};

} // namespace tempi
