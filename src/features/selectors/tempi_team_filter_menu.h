// The floating list in which a team filter is chosen, and a field that opens it.
#pragma once

#include "core/future.h"
#include "ui/view/view.h"
#include "viewmodel/tempi_planning_team_catalog.h"

namespace tempi {

/// Opens under `anchor`, in the window's coordinates. A click beside it, or Escape, answers nothing.
Future<std::optional<TempiRoleFilter>> tempiShowTeamFilterMenu(const Context& opener, QRect anchor,
                                                               const OptionalText& selectedTeamId,
                                                               const QList<TempiRoleFilter>& options);

struct TempiTeamFilterDropdown {
    OptionalText selectedTeamId;
    QList<TempiRoleFilter> options;
    /// Given nothing for "Tous".
    Callback<OptionalText> onChanged;

    View build(Context context) const;
};

} // namespace tempi
