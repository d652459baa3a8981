// Whether a user's monitoring agent may run, and the ticket that signs it in.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiRuntimeStatus {
    bool blocked = false;
    QString runtimeStatus = u"ok"_s;
    OptionalText blockMessageFr;
    OptionalText latestVersion;
    QString versionStatus = u"unknown"_s;
    bool activeProductivitySession = false;

    static TempiRuntimeStatus fromMap(const Json& row);
    bool operator==(const TempiRuntimeStatus&) const = default;
};

struct TempiProductivitySessionStatus {
    bool activeSession = false;
    int activationsToday = 0;
    int idleCutoffMinutes = 60;
    bool canActivate = false;
    bool blocked = false;

    static TempiProductivitySessionStatus fromMap(const Json& row);
    bool operator==(const TempiProductivitySessionStatus&) const = default;
};

struct TempiAgentAuthTicket {
    OptionalText ticket;
    OptionalText launchUrl;
    OptionalText blockMessageFr;
    OptionalText downloadUrl;

    static TempiAgentAuthTicket fromMap(const Json& row);
    bool canLaunch() const { return ticket && !isBlank(launchUrl); }
    bool operator==(const TempiAgentAuthTicket&) const = default;
};

// A workspace for which an agent may record.
struct TempiAgentTrackingScope {
    QString workspaceId;

    static TempiAgentTrackingScope fromMap(const Json& row) { return {.workspaceId = row["workspace_id"].text()}; }
    bool operator==(const TempiAgentTrackingScope&) const = default;
};

} // namespace tempi
