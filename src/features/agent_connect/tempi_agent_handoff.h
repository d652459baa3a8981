// Brings the ticket to the agent without ever showing it, and watches for the agent's receipt.
#pragma once

#include <functional>

#include "backend/backend_client.h"
#include "core/future.h"
#include "core/uri.h"
#include "features/agent_connect/tempi_agent_login_ticket.h"

namespace tempi {

enum class TempiAgentHandoffOutcome {
    acknowledged,      ///< the Windows agent confirmed the ticket through the backend
    androidDispatched, ///< the Android callback was opened; Android confirms nothing
    failed,
};

/// Opens the address in an external application; the launcher's errors pass through.
Future<bool> tempiLaunchExternalUri(Uri address);
/// The same, any error being false.
Future<bool> tempiTryAutoLaunchExternalUriWithResult(Uri address);

struct TempiAgentHandoffWait {
    int attempts = 0;
    std::shared_ptr<BackendClient> client;
    QString deviceIdentifier;
    QString deviceNonce;
    QString ticketHash;
};

/// Checks every 250 ms, at most `attempts` times, whether the agent has confirmed its ticket.
Future<bool> tempiWaitForAgentHandoffReceipt(TempiAgentHandoffWait wait);

/// Answers whether the address opened.
using TempiAgentLaunchAction =
    std::function<Future<bool>(const Uri& primaryUri, const std::optional<Uri>& nativeFallbackUri)>;

struct TempiAgentHandoff {
    Uri primaryUri;
    std::shared_ptr<BackendClient> client;
    QString deviceIdentifier;
    QString deviceNonce;
    TempiAgentLaunchAction launch;
    /// A ticket, with its platform and hash.
    TempiAgentLoginTicketResult ticket;
};

/// Opens the primary address and waits for the receipt; without one, opens the agent's own address and waits again.
Future<TempiAgentHandoffOutcome> tempiCompleteAutomaticAgentHandoff(TempiAgentHandoff handoff);

/// The addresses offered once the agent has its ticket.
namespace TempiAgentSuccessActionsContract {

inline const QString kWindowsReturn = u"tempiro-agent://open?source=web_success"_s;

/// Back into the agent's application: Windows's own address, or the safe Android return that the route names.
std::optional<Uri> nativeReturnUriFor(const Uri& routeUri, const OptionalText& userAgent = {},
                                      const std::optional<Uri>& ambientUri = {});
bool isAndroidContext(const Uri& routeUri, const std::optional<Uri>& ambientUri, const OptionalText& userAgent);
/// The web dashboard, with the time in its query so that each address is new; none when the deployment names none.
std::optional<Uri> dashboardUri();

} // namespace TempiAgentSuccessActionsContract
} // namespace tempi
