#include "domain/policy/tempi_agent_status.h"

namespace tempi {

TempiRuntimeStatus TempiRuntimeStatus::fromMap(const Json& row) {
    const TempiRuntimeStatus usual;
    return {
        .blocked = row["blocked"].flag(),
        .runtimeStatus = row["runtime_status"].text(usual.runtimeStatus),
        .blockMessageFr = row["block_message_fr"].optText(),
        .latestVersion = row["latest_version"].optText(),
        .versionStatus = row["version_status"].text(usual.versionStatus),
        .activeProductivitySession = row["active_productivity_session"].flag(),
    };
}

TempiProductivitySessionStatus TempiProductivitySessionStatus::fromMap(const Json& row) {
    const TempiProductivitySessionStatus usual;
    return {
        .activeSession = row["active_session"].flag(),
        .activationsToday = row["activations_today"].integer(),
        .idleCutoffMinutes = row["idle_cutoff_minutes"].integer(usual.idleCutoffMinutes),
        .canActivate = row["can_activate"].flag(),
        .blocked = row["blocked"].flag(),
    };
}

TempiAgentAuthTicket TempiAgentAuthTicket::fromMap(const Json& row) {
    return {
        .ticket = row["ticket"].optText(),
        .launchUrl = row["launch_url"].optText(),
        .blockMessageFr = row["block_message_fr"].optText(),
        .downloadUrl = row["download_url"].optText(),
    };
}

} // namespace tempi
