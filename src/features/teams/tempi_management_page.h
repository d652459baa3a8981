// What the management pages of a workspace decide alike: the workspace they are for, and whether they may write.
#pragma once

#include "core/future.h"
#include "core/text.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/view/state.h"
#include "ui/view/view.h"

#include <functional>

namespace tempi {

/// Trimmed; empty when absent.
QString tempiTrimmedWorkspaceId(const OptionalText& workspaceId);

/// An owner's page writes only once a read for the very workspace now selected has come back.
bool tempiManagementPageMayWrite(const Context& context, const OptionalText& loadedWorkspaceId,
                                 const QString& selectedWorkspaceId);

} // namespace tempi
