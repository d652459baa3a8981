// Who may use a workspace's sensitive applications right now, and the owner's exceptions. Failures reach the caller.
#pragma once

#include "backend/backend_client.h"
#include "core/text.h"

namespace tempi {

struct TempiOfficeAccessEmployee {
    QString userUid;
    QString name;
    bool inSlot = false;
    /// Why the monitoring agent does not count as connected.
    OptionalText reason;
    OptionalText seatHostname;
    std::optional<WallClock> unlockedUntil;
    std::optional<WallClock> extendedUntil;

    /// None for a row without its user.
    static std::optional<TempiOfficeAccessEmployee> decode(const Json& row);

    bool operator==(const TempiOfficeAccessEmployee&) const = default;
};

struct TempiOfficeAccessEvent {
    WallClock at;
    QString event;
    OptionalText userUid;

    bool operator==(const TempiOfficeAccessEvent&) const = default;
};

/// Its times are those of this computer's zone.
struct TempiOfficeAccessOverview {
    /// "off", "observe" or "enforce".
    QString mode;
    QList<TempiOfficeAccessEmployee> employees;
    int blockedNow = 0;
    QList<TempiOfficeAccessEvent> journal;

    /// A FormatError for an answer about another workspace. Malformed rows are left out.
    static TempiOfficeAccessOverview decode(const Json& answer, const QString& workspaceId);

    bool operator==(const TempiOfficeAccessOverview&) const = default;
};

struct TempiOfficeAccessApi {
    struct Action {
        QString userUid;
        /// "unlock" and "extend" take minutes, "release_seat" and "revoke" none.
        QString action;
        std::optional<int> minutes;
    };

    std::shared_ptr<BackendClient> client;
    QString workspaceId;

    Future<TempiOfficeAccessOverview> load() const;
    Future<> act(const Action& action) const;
    Future<> setMode(const QString& mode) const;

    bool operator==(const TempiOfficeAccessApi&) const = default;
};

} // namespace tempi
