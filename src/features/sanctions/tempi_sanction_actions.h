// The dialogs through which a manager adds a manual sanction, authorizes or restores one, and cancels a team-inbox
// sanction, and the writes that follow them.
#pragma once

#include "data/tempi_api.h"
#include "domain/pay/tempi_sanctions.h"
#include "domain/people/tempi_agent_profile.h"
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

/// Without `agents`, reads the active ones of the workspace.
Future<std::optional<TempiManualSanctionFormResult>>
showTempiManualSanctionDialog(std::optional<QList<TempiAgentProfile>> agents, Context context,
                              std::shared_ptr<TempiService> service, QString workspaceId);

Future<bool> saveTempiManualSanction(TempiManualSanctionFormResult result, std::shared_ptr<TempiService> service,
                                     QString workspaceId);

/// True only when confirmed.
Future<bool> showTempiAbsenceAuthorizationDialog(bool authorize, Context context, TempiAttendanceSanction sanction);

/// The trimmed reason, or none.
Future<std::optional<QString>> showTempiCrewpodSanctionCancelDialog(Context context, TempiAttendanceSanction sanction);

struct TempiSanctionAgentPicker {
    QList<TempiAgentProfile> agents;
    OptionalText selectedId;
    Callback<QString> onChanged;

    View build(Context context) const;
};

} // namespace tempi
