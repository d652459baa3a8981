#include "domain/policy/tempi_agent_addresses.h"

#include "core/text.h"

namespace tempi {

std::optional<Uri> tempiAgentDownloadAddress(const QString& text) {
    const auto address = Uri::tryParse(text.trimmed());
    return address && address->scheme() == u"https" && !address->host().isEmpty() ? address : std::nullopt;
}

std::optional<Uri> tempiAgentLaunchAddress(const QString& text) {
    const auto address = Uri::tryParse(text.trimmed());
    const bool isAgents = address && isOneOf(address->scheme(), {u"tempiro-agent", u"tempiro-android"});
    return isAgents ? address : tempiAgentDownloadAddress(text);
}

} // namespace tempi
