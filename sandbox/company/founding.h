// Draws the workspaces, teams, members and accounts of a new company from its seed.
#pragma once

#include "sandbox/company/company.h"

namespace tempi::sandbox {

void found(Company& company, CompanyOptions options);

} // namespace tempi::sandbox
