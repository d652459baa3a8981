// Shows which workspace is read, and switches to another: from a menu, or for support from a search.
#pragma once

#include "domain/workspace/tempi_workspace.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiWorkspaceSelector {
    QList<TempiWorkspaceOption> workspaces;
    OptionalText selectedId;
    bool busy = false;
    bool supportMode = false;
    /// One line, for the header.
    bool compact = false;
    Callback<QString> onChanged;

    View build(Context context) const;
};

} // namespace tempi
