// Manual changes to a member's timeline. An answer that does not echo what was sent counts as a failed write.
#pragma once

#include "core/text.h"
#include "data/tempi_api.h"
#include "domain/activity/tempi_timeline_adjustment.h"

namespace tempi {

namespace TempiTimelineAdjustmentApi {

struct Adjustment {
    /// "add", "edit" or "delete".
    QString action;
    OptionalText workspaceId;
    OptionalText segmentId;
    QString targetRef;
    /// A time without a zone is read in `timezone`.
    DateTime start;
    DateTime end;
    QString timezone;
    QString classification;
    OptionalText description;
    QString sourceType;
    QString sourcePlatform;
};

/// None when the write failed.
Future<std::optional<TempiTimelineAdjustmentSaveResult>> saveTimelineAdjustment(std::shared_ptr<TempiApi> api,
                                                                                Adjustment adjustment);

} // namespace TempiTimelineAdjustmentApi

namespace TempiTimelineAdjustmentBatchApi {

struct Batch {
    QString workspaceId;
    QString userUid;
    /// A UUID. Sending the same one again adds nothing twice.
    QString operationId;
    QList<TempiTimelineBatchInterval> intervals;
    QString classification;
    QString sourcePlatform;
    QString timezone;
    OptionalText description;
};

/// None when the write failed. An invalid batch fails with an ArgumentError before anything is sent.
Future<std::optional<TempiTimelineBatchSaveResult>> addTimelineAdjustmentBatch(std::shared_ptr<TempiApi> api,
                                                                               Batch batch);

} // namespace TempiTimelineAdjustmentBatchApi

namespace TempiTimelinePerformanceRefreshApi {

struct Refresh {
    OptionalText workspaceId;
    QList<QDate> affectedDays;
    QString timezone;
};

/// Has the months of those days computed again. A FormatError unless the backend confirms exactly those.
Future<> refreshPerformanceAfterTimeline(std::shared_ptr<TempiApi> api, Refresh refresh);

} // namespace TempiTimelinePerformanceRefreshApi

namespace TempiPerformanceRepository {
using namespace TempiTimelineAdjustmentApi;
}
namespace TempiTimelineAdjustmentBatchRepository = TempiTimelineAdjustmentBatchApi;
namespace TempiTimelinePerformanceRefreshRepository = TempiTimelinePerformanceRefreshApi;

} // namespace tempi
