// The workspaces that the selector offers, and which of them it shows as chosen.
#pragma once

#include "domain/workspace/tempi_workspace.h"

namespace tempi {

struct TempiWorkspaceChoices {
    QList<TempiWorkspaceOption> available;
    /// The user's current workspace, else the first, when the chosen one is not available.
    std::optional<TempiWorkspaceOption> selected;
    /// The user's own workspace, to which support returns.
    std::optional<TempiWorkspaceOption> home;

    /// Outside support mode, the workspaces that are open only to support are left out.
    static TempiWorkspaceChoices of(QList<TempiWorkspaceOption> workspaces, const OptionalText& selectedId,
                                    bool supportMode);

    OptionalText selectedId() const { return selected ? OptionalText(selected->workspaceId) : std::nullopt; }
    bool isAwayFromHome() const { return selected && !selected->isCurrent; }
};

QString tempiWorkspaceAccessLabel(const TempiWorkspaceOption& workspace);

/// Those whose name as shown, role or access label holds the query.
QList<TempiWorkspaceOption> tempiSearchWorkspaces(QList<TempiWorkspaceOption> workspaces, const QString& query);

/// The user's current workspace, else the first one.
OptionalText tempiDefaultWorkspaceId(const QList<TempiWorkspaceOption>& options);

} // namespace tempi
