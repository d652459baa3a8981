// Names what the overview shows, for the keys of views whose state must start again only when that changes.
#pragma once

#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

/// Whose workspace, on which platform and in which zone, as seen by whom. Neither the team nor the member chosen, nor
/// their members: the views beneath start their own state again when those change, and keep their widgets, since
/// building the calendar and the cards anew for it cost most of a frame.
QString tempiOverviewShownScope(const AdminTempiroVm& vm);

} // namespace tempi
