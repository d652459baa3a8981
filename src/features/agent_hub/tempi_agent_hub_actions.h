// The figures of the productive session, and the buttons that start it, stop it and open the agent.
#pragma once

#include "core/date_time.h"
#include "core/future.h"
#include "domain/policy/tempi_agent_status.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiAgentHubActions {
    /// None while it is unknown, which offers neither to start nor to stop a session.
    std::optional<TempiProductivitySessionStatus> sessionStatus;
    /// The status could not be read: the actions say so.
    bool sessionStatusUnreadable = false;
    /// Says whose status it is in place of the buttons.
    bool readOnly = false;
    OptionalText selectedMemberLabel;
    std::optional<Instant> lastActivityAt;
    /// The dashboard's zone, in which the last activity is read like the arrival and departure beside it.
    OptionalText timezone;
    QString connectionLabel;
    Callback<> onActivate;
    Callback<> onDeactivate;
    Task<std::optional<TempiAgentAuthTicket>> onIssueTicket;

    View build(Context context) const;
};

} // namespace tempi
