// Which of the addresses that the backend gives for the agent may be handed to the system.
#pragma once

#include "core/uri.h"

namespace tempi {

/// An https address with a host.
std::optional<Uri> tempiAgentDownloadAddress(const QString& text);
/// As above, or an address in one of the agent's own schemes.
std::optional<Uri> tempiAgentLaunchAddress(const QString& text);

} // namespace tempi
