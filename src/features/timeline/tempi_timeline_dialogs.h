// The dialogs of a manual adjustment. They only collect it; whoever opens them saves it.
#pragma once

#include "core/future.h"
#include "domain/timeline/tempi_adjustment_draft.h"
#include "domain/timeline/tempi_timeline_intervals.h"
#include "ui/view/view.h"

namespace tempi {

/// `existing` is what the new time may not collide with, and gives its platform and zone.
Future<std::optional<TempiTimelineAdjustmentDraft>> showTempiTimelineAddDialog(const Context& context,
                                                                               const QString& userUid,
                                                                               TempiTimelineAdjustmentRange range,
                                                                               const TempiTimelineRows& existing);

Future<std::optional<TempiTimelineAdjustmentDraft>>
showTempiTimelineEditDialog(const Context& context, const TempiActivityRow& row, const QString& timezone);

Future<bool> showTempiTimelineDeleteConfirmation(const Context& context);
Future<void> showTempiTimelineReadonlyDetailsDialog(Context context, TempiSelectableTimelineInterval interval);

} // namespace tempi
