// Which members of the directory are listed: all of them, the active ones or the inactive ones.
#pragma once

#include "core/literals.h"

namespace tempi {

enum class TempiMemberStatusFilter { all, active, inactive };

/// The stored form: "all", "active" or "inactive".
QString tempiMemberStatusFilterName(TempiMemberStatusFilter filter);
/// The filter of that name; any other text gives all.
TempiMemberStatusFilter tempiMemberStatusFilterNamed(QStringView name);

} // namespace tempi
