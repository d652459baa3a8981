// The team that the planning was last filtered by, for each view of a workspace.
#pragma once

#include "core/text.h"

namespace tempi {

/// Without a workspace there are no teams, and only one of the old role keys is an answer.
OptionalText tempiLoadSavedScheduleRoleFilter(const QString& scope, const OptionalText& workspaceId);

} // namespace tempi
