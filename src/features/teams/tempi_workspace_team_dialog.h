// The one editor of a team: name, description, icon, colour and allowed applications. It only returns what was typed.
#pragma once

#include "backend/backend_client.h"
#include "core/future.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiWorkspaceTeamDraft {
    QString name;
    OptionalText description;
    QStringList applicationKeys; // sorted
    QString iconKey;
    QString colorHex;

    bool operator==(const TempiWorkspaceTeamDraft&) const = default;
};

/// Creates a team without one, else edits it. Opened through `show`.
struct TempiWorkspaceTeamDialog {
    std::optional<TempiWorkspaceTeam> team;
    /// Reads the catalogue of applications.
    std::shared_ptr<BackendClient> client;
    Callback<TempiWorkspaceTeamDraft> onDone;
    Callback<> onCancel;

    static std::shared_ptr<ViewState> createState();

    /// Nothing when it is cancelled or dismissed.
    static Future<std::optional<TempiWorkspaceTeamDraft>> show(Context opener, std::shared_ptr<BackendClient> client,
                                                               std::optional<TempiWorkspaceTeam> team = {});
};

/// Asks for a team and creates it in the workspace, unless the caller no longer wants it. Failures of the creation
/// reach the caller.
Future<std::optional<TempiWorkspaceTeam>> tempiCreateMemberTeam(Context context, std::function<bool()> isCurrent,
                                                                std::shared_ptr<BackendClient> client,
                                                                QString workspaceId);

} // namespace tempi
