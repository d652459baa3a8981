// The dashboard's filters in a few words, for a header too narrow for its controls. Masking applies.
#pragma once

#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

namespace TempiFilterSummary {
QString workspaceLabel(const AdminTempiroVm& vm);
QString scopeLabel(const AdminTempiroVm& vm);
/// One date for one day, else "01/03/2026 - 07/03/2026".
QString dateLabel(DateRange range);
} // namespace TempiFilterSummary

} // namespace tempi
