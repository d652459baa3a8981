// The one editor of a team: name, description, icon, colour and allowed applications. It returns what was typed, or,
// given the write that saves it, stays open and busy until that write is applied.
#pragma once

#include "backend/backend_client.h"
#include "core/future.h"
#include "domain/people/tempi_teams.h"
#include "ui/kit/tempi_form_write.h"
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

/// Saves a draft from inside the dialog.
struct TempiWorkspaceTeamSave {
    std::function<Future<>(TempiWorkspaceTeamDraft)> write;
    /// Read again after a lost answer: whether the draft is found saved.
    std::function<Future<bool>(TempiWorkspaceTeamDraft)> landed;
};

/// Creates a team without one, else edits it. Opened through `show`.
struct TempiWorkspaceTeamDialog {
    std::optional<TempiWorkspaceTeam> team;
    /// Reads the catalogue of applications.
    std::shared_ptr<BackendClient> client;
    /// Without it the dialog closes with the draft as soon as it is valid.
    std::optional<TempiWorkspaceTeamSave> save;
    Callback<TempiWorkspaceTeamDraft> onDone;
    Callback<> onCancel;

    static std::shared_ptr<ViewState> createState();

    /// Nothing when it is cancelled or dismissed; with `save`, the draft once saved.
    static Future<std::optional<TempiWorkspaceTeamDraft>> show(Context opener, std::shared_ptr<BackendClient> client,
                                                               std::optional<TempiWorkspaceTeam> team = {},
                                                               std::optional<TempiWorkspaceTeamSave> save = {});
};

/// What a team's creation or edition is called in what the dialog and the page say.
TempiWriteWords tempiTeamWriteWords(bool creating);

/// A creation found after a lost answer: a team of that name among `teams` whose id is not one of `before`.
std::optional<TempiWorkspaceTeam> tempiNewTeamNamed(const QList<TempiWorkspaceTeam>& teams, const QString& name,
                                                    const QSet<QString>& before);

/// What came of a team made from inside another form.
struct TempiInlineTeamCreation {
    /// Once created, or found created after a lost answer.
    std::optional<TempiWorkspaceTeam> team;
    /// The dialog was left while a creation's answer was lost and no read had told whether it was applied: the team
    /// may exist, and the teams are to be read again.
    bool unconfirmed = false;
};

/// Asks for a team and creates it in the workspace from the dialog, which tells its failures and stays open until the
/// team is created. Nothing when the caller no longer wants it.
Future<TempiInlineTeamCreation> tempiCreateMemberTeam(Context context, std::function<bool()> isCurrent,
                                                      std::shared_ptr<BackendClient> client, QString workspaceId);

} // namespace tempi
