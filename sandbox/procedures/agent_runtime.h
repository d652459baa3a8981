// What the sandbox knows of the monitoring agents. None runs against it, so a test confirms a ticket in its place.
#pragma once

#include <QList>
#include <QString>

#include "core/json.h"
#include "sandbox/company/people.h"

namespace tempi::sandbox {

struct AgentTicket {
    QString fingerprint; // the ticket's SHA-256 digest, in hexadecimal
    QString deviceIdentifier;
    QString deviceNonce;
    bool acknowledged = false;
};

struct AgentTickets {
    QList<AgentTicket> issued;
};

/// The row of `app_versions` for that platform's agent.
JsonObject agentVersionOf(Platform platform);

} // namespace tempi::sandbox
