// Turns a confirmed manual adjustment into exactly one write.
#pragma once

#include "domain/activity/tempi_timeline_adjustment.h"
#include "domain/timeline/tempi_adjustment_draft.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiTimelineAdjustmentSaveOutcome {
    /// Ascending.
    QList<QDate> affectedLocalDays;
};

/// The selected workspace, else the one that a profile of the draft's member names.
OptionalText workspaceIdForDraft(const AdminTempiroVm& vm, const TempiTimelineAdjustmentDraft& draft);

/// None when nothing was saved.
Future<std::optional<TempiTimelineAdjustmentSaveOutcome>>
persistTimelineAdjustment(std::shared_ptr<TempiApi> api, TempiTimelineAdjustmentDraft draft, QString workspaceId);

using TempiTimelineBatchAttempt =
    std::function<Future<std::optional<TempiTimelineBatchSaveResult>>(const QString& operationId)>;

/// Tries twice under one operation id, so that a batch whose answer was lost is not added again.
Future<std::optional<TempiTimelineBatchSaveResult>>
tempiSaveTimelineBatchIdempotently(TempiTimelineBatchAttempt attempt);

} // namespace tempi
