// Drops what is cached about days whose figures have changed, at every level that holds them.
#pragma once

#include "backend/backend_client.h"
#include "data/projection/tempi_current_request.h"
#include "domain/activity/tempi_productivity_cache_change.h"
#include "viewmodel/tempi_dashboard_snapshot_cache.h"

namespace tempi {

/// Whose history is concerned, and as seen by whom.
struct TempiHistorySubject {
    QString actorUid;
    QString workspaceId;
    QStringList userUids;
    QString timezone;
};

/// Snapshots, daily projections, bucket days and month history.
void tempiInvalidateDashboardHistory(TempiDashboardSnapshotCache& cache, const TempiHistorySubject& subject,
                                     const QSet<QDate>& days);

struct TempiHistoryRevalidation {
    std::shared_ptr<BackendClient> client;
    std::shared_ptr<TempiDashboardSnapshotCache> cache;
    TempiHistorySubject subject;
    DateRange range;
    TempiCurrentTest isCurrent;
};

/// Asks which days of the period's months have changed, invalidates them and answers them. A failure answers none.
Future<QSet<QDate>> tempiRevalidateDashboardHistory(TempiHistoryRevalidation check);

/// After manual time changes. True when one of the days lies in the range that is shown.
bool tempiInvalidateTimelineSnapshots(TempiDashboardSnapshotCache& cache, const QString& dashboardCacheKey,
                                      DateRange shown, const QList<QDate>& days);
/// After a fraud decision, whose shift may touch other days in the dashboard's zone than in its own.
void tempiInvalidateFraudSnapshots(TempiDashboardSnapshotCache& cache, const QString& actorUid,
                                   const TempiProductivityCacheChange& change, const QString& zone);

} // namespace tempi
