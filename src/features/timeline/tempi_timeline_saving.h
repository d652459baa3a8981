// Saves an adjustment for a view, and offers to retry whatever could not be refreshed afterwards.
#pragma once

#include "ui/view/context.h"
#include "viewmodel/timeline/tempi_timeline_saver.h"

namespace tempi {

Future<bool> tempiSaveTimelineAdjustmentWithUi(const Context& context, const TempiAdjustedOverview& overview,
                                               const TempiTimelineAdjustmentDraft& draft);

} // namespace tempi
