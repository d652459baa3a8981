// The searchable list of every workspace that support may open.
#pragma once

#include "domain/workspace/tempi_workspace.h"
#include "ui/kit/icon.h"
#include "ui/view/overlay.h"

namespace tempi {

Icons tempiWorkspaceIcon(const TempiWorkspaceOption& workspace);

struct TempiWorkspaceSearchDialog {
    QList<TempiWorkspaceOption> workspaces;
    OptionalText selectedId;
    /// With the chosen workspace's id.
    Close<QString> close;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
