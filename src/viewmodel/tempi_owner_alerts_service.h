// What the backend finds wrong in a workspace's set-up, and which of it the owner has already seen on this computer.
#pragma once

#include "backend/backend_client.h"
#include "core/clock.h"
#include "core/text.h"

namespace tempi {

struct TempiOwnerAlert {
    QString code;
    QString key;
    QString title;
    QString detail;
    /// A sentence on what to do.
    QString action;
    QString target;
    /// As JSON text. An alert whose state has changed is a new one.
    QString state;
    OptionalText requestId;

    /// Throws `FormatError` for a request id that is not a text.
    static TempiOwnerAlert fromMap(const Json& item);
    QString fingerprint() const { return code + u'|' + key + u'|' + state; }

    bool operator==(const TempiOwnerAlert&) const = default;
};

/// Reach it through processWide<TempiOwnerAlertsService>().
class TempiOwnerAlertsService : public Shared {
public:
    using Alerts = QList<TempiOwnerAlert>;

    /// Remembered for a minute, for the user who asked. Failures reach the caller.
    Future<Alerts> alerts(std::shared_ptr<BackendClient> client, QString workspaceId);
    void invalidate(const QString& workspaceId) { memory_.remove(workspaceId); }

    // Neither fails: without the preferences, nothing has been seen.
    static Alerts unseen(const QString& userUid, const QString& workspaceId, Alerts alerts);

    /// Also forgets the marks of alerts that no longer exist.
    static void markSeen(const QString& userUid, const QString& workspaceId, const TempiOwnerAlert& alert,
                         const Alerts& currentAlerts);

private:
    struct Fetched {
        OptionalText userUid;
        Duration at;
        Alerts alerts;
    };

    QHash<QString, Fetched> memory_;
};

} // namespace tempi
