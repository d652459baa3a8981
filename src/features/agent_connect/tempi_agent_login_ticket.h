// Turns the agent's parameters into a one-time ticket for its device, and the addresses that carry it back.
#pragma once

#include <functional>

#include "access/tempi_employee_otp_session.h"
#include "backend/backend_client.h"
#include "core/future.h"
#include "core/uri.h"

namespace tempi {

/// Read in this order: an employee whose dashboard opens, a French failure, else a ticket. The ticket itself is only
/// inside the two addresses, and never shown.
struct TempiAgentLoginTicketResult {
    std::optional<TempiEmployeeOtpResolution> employeeResolution;
    OptionalText message;
    std::optional<Uri> nativeUri;
    std::optional<Uri> callbackUri;
    /// SHA-256 of the ticket, in lower-case hexadecimal.
    OptionalText ticketHash;
    OptionalText platform;

    static TempiAgentLoginTicketResult ticket(Uri callbackUri, QString platform, Uri nativeUri, QString ticketHash);
    static TempiAgentLoginTicketResult failure(QString message);
    static TempiAgentLoginTicketResult employeeDashboard(TempiEmployeeOtpResolution resolution);

    bool isTicket() const { return !employeeResolution && !message; }
    bool operator==(const TempiAgentLoginTicketResult&) const = default;
};

/// Confirms the employee's session for the route, telling the user itself why when it cannot.
using TempiEmployeeSessionAction =
    std::function<Future<std::optional<TempiEmployeeOtpResolution>>(std::shared_ptr<BackendClient>)>;

struct TempiAgentTicketRequest {
    std::shared_ptr<BackendClient> client;
    TempiEmployeeSessionAction employeeSession;
    /// Its query carries the agent's parameters.
    Uri routeUri;
    /// The canonical connect route of the same address.
    QString route;
};

/// None only on an employee route whose session could not be confirmed.
Future<std::optional<TempiAgentLoginTicketResult>> tempiCreateAgentLoginTicket(TempiAgentTicketRequest request);

/// The address to open first: the loopback callback with its ticket, else the agent's own address.
std::optional<Uri> tempiPreferredAutomaticAgentOpenUri(const TempiAgentLoginTicketResult& result);

} // namespace tempi
