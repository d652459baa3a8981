// Who appears in the planning: the active employees, each once, under a tidy name.
#pragma once

#include "domain/schedule/tempi_schedule_matrix.h"

namespace tempi {

bool tempiIsPlanningOwnerRole(const QString& roleCode);
QString tempiCompactScheduleAgentLabel(const TempiScheduleAgent& agent);

/// Leaves out the owners and the people that the deployment excludes, unless that would leave no row at all.
TempiTeamScheduleMatrix tempiPlanningEmployeesOnly(const TempiTeamScheduleMatrix& matrix);

} // namespace tempi
