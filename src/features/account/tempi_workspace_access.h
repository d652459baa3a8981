// The workspaces of an account as cards to pick from, and what the account may do in the one picked.
#pragma once

#include "access/identity/tempi_identity_api.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiWorkspacePicker {
    QList<TempiWorkspaceChoice> choices;
    OptionalText selectedId;
    bool busy = false;
    Callback<QString> onSelect;
    /// Each is offered only when given.
    Callback<> onCreate;
    Callback<> onLoadMore;

    View build(Context context) const;
};

struct TempiWorkspaceAccessPanel {
    QString key;
    std::shared_ptr<TempiIdentityApi> api;
    TempiIdentityWorkspace workspace;
    TempiIdentityAccount account;

    static std::shared_ptr<ViewState> createState();
};

/// What the panel shows of the account's rights in one workspace.
struct TempiWorkspaceAccess {
    QString stateText;
    /// Empty when they are hidden.
    QStringList permissions;

    /// Throws a FormatError when the account holds two memberships of the workspace.
    static TempiWorkspaceAccess of(const TempiWorkspaceCapabilities& capabilities, const TempiIdentityAccount& account,
                                   const QString& workspaceId);
};

} // namespace tempi
