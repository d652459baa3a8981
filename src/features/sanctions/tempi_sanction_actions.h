// The dialogs through which a manager adds a manual sanction, authorizes or restores one, and cancels a team-inbox
// sanction, and the writes that follow them.
#pragma once

#include "data/tempi_api.h"
#include "domain/pay/tempi_sanctions.h"
#include "domain/people/tempi_agent_profile.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/view/overlay.h"

namespace tempi {

struct TempiManualSanctionFormResult {
    QString agentProfileId;
    QDate date;
    double amountFcfa = 0;
    QString reason;
};

/// The amount typed in the manual dialog, when it is a number above 0: blanks dropped, a comma for the point.
std::optional<double> tempiManualSanctionAmount(const QString& text);

/// The agent's label and code, or "Membre" while identities are masked.
QString tempiSanctionAgentLabel(const TempiAgentProfile& agent);

/// What the amount and the reason of the manual dialog say at their field when they cannot be saved.
std::optional<QString> tempiCheckManualSanctionAmount(const QString& text);
std::optional<QString> tempiCheckManualSanctionReason(const QString& text);

/// Saves a manual sanction from inside its dialog, which stays open and busy until it is applied.
struct TempiManualSanctionSave {
    std::function<Future<>(TempiManualSanctionFormResult)> write;
    /// Read again after a lost answer: whether the sanction is found saved.
    std::function<Future<bool>(TempiManualSanctionFormResult)> landed;
};

/// The save of the page: into `workspaceId` while `allowed` holds, the sanctions of its day counted before and after
/// so that one whose answer was lost is found rather than sent again.
TempiManualSanctionSave tempiManualSanctionSave(std::shared_ptr<TempiService> service, QString workspaceId,
                                                std::function<bool()> allowed);

/// Without `agents`, reads the active ones of the workspace. With `save`, the result once saved.
Future<std::optional<TempiManualSanctionFormResult>>
showTempiManualSanctionDialog(std::optional<QList<TempiAgentProfile>> agents, Context context,
                              std::shared_ptr<TempiService> service, QString workspaceId,
                              std::optional<TempiManualSanctionSave> save = {});

Future<> saveTempiManualSanction(TempiManualSanctionFormResult result, std::shared_ptr<TempiService> service,
                                 QString workspaceId);

/// The manual sanctions of the result's day that hold all its values, as the backend lists them.
Future<int> tempiCountManualSanctions(TempiManualSanctionFormResult result, std::shared_ptr<TempiService> service,
                                      QString workspaceId);

/// True only when confirmed.
Future<bool> showTempiAbsenceAuthorizationDialog(bool authorize, Context context, TempiAttendanceSanction sanction);

/// Cancels a team-inbox sanction from inside its dialog, which stays open and busy until it is applied.
struct TempiCrewpodCancelSave {
    std::function<Future<>(QString reason)> write;
    /// Read again after a lost answer: whether the sanction is found cancelled.
    Task<bool> landed;
};

/// The cancellation of the page: in `workspaceId` while `allowed` holds, checked after a lost answer against the
/// ledger of the sanction's day.
TempiCrewpodCancelSave tempiCrewpodCancelSave(std::shared_ptr<TempiService> service, QString workspaceId,
                                              TempiAttendanceSanction sanction, std::function<bool()> allowed);

/// The trimmed reason, or none. With `save`, once the sanction is cancelled.
Future<std::optional<QString>> showTempiCrewpodSanctionCancelDialog(Context context, TempiAttendanceSanction sanction,
                                                                    std::optional<TempiCrewpodCancelSave> save = {});

struct TempiSanctionAgentPicker {
    QList<TempiAgentProfile> agents;
    OptionalText selectedId;
    Callback<QString> onChanged;
    bool enabled = true;

    View build(Context context) const;
};

} // namespace tempi
