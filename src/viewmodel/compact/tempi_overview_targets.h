// The members whom the overview's period reads are about, which several of its views need at each build.
#pragma once

#include "domain/activity/tempi_timeline_request_scope.h"

namespace tempi {

/// `tempiPlatformTimelineTargetUserUids`, sorted and without repeats. It is worked out again only when the filters
/// change, and stays the very same list, which compares at no cost, until then. For the UI thread.
QStringList tempiSortedTargetUserUids(const TempiTimelineFilters& filters);

} // namespace tempi
