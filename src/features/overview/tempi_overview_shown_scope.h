// Names what the overview shows, for the keys of views whose state must start again only when that changes.
#pragma once

#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

/// Whose figures, on which platform and in which zone, as seen by whom. Not the members: their arrival only fills the
/// views, whose loads follow them, and building those views anew for it would cost a frame.
QString tempiOverviewShownScope(const AdminTempiroVm& vm);

} // namespace tempi
