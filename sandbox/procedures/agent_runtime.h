// What the sandbox knows of the monitoring agents. None runs against it, so a test confirms a ticket in its place.
#pragma once

#include <QList>
#include <QString>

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

} // namespace tempi::sandbox
