// Asks the backend which days have changed since it was last asked, so that only those are fetched again.
#pragma once

#include "backend/backend_client.h"

#include <QSet>

namespace tempi {

struct TempiRemoteCacheCheck {
    std::shared_ptr<BackendClient> client;
    QString actorUid;
    QString workspaceId;
    QStringList userUids;
    QDate start;
    QDate end;
    QString timezone;
    /// Whether the caller still wants the answer.
    std::function<bool()> isCurrent;
    /// Called before the answer, when there are changed days.
    Callback<const QSet<QDate>&> onChanged;
};

/// The days whose revision is new; a first check thus reports every day. A check that was overtaken, by another of
/// the same members or by a removal from the record store, reports none and remembers nothing.
Future<QSet<QDate>> tempiRevalidateRemoteCache(TempiRemoteCacheCheck check);

} // namespace tempi
