// The icon of each kind of sanction, so that the seven kinds can be told apart at a glance.
#pragma once

#include "ui/kit/icon.h"

namespace tempi {

/// Tuning sliders for a manual adjustment, and for any kind that is not known.
Icons tempiSanctionTypeIcon(const QString& type);

} // namespace tempi
