// How one month's payroll line of an agent follows from the month's performance, its sanctions and its recall bonus.
#pragma once

#include "domain/pay/tempi_payroll.h"
#include "domain/pay/tempi_performance_row.h"
#include "domain/pay/tempi_recalls_bonus.h"
#include "domain/pay/tempi_sanctions.h"

#include <QHash>

namespace tempi {

/// Whether a ledger row is taken off the pay: not cancelled, not a fraud alert that the ledger hides, and not a
/// website sanction still awaiting its validation.
bool tempiSanctionIsDeducted(const TempiAttendanceSanction& sanction);

/// The deductions of each agent, always counted as positive whatever the stored sign.
QHash<QString, double> tempiPayrollLedgerSums(const QList<TempiAttendanceSanction>& items);

/// Throws a FormatError for a recall row of another agent, a negative recall bonus or a negative sales or performance
/// bonus. `ledgerSanctions` is none when the ledger could not be read.
TempiStatTeamRow tempiPayrollPreviewRow(const TempiPerformanceRow& row,
                                        const std::optional<TempiRecallsBonusRow>& recall,
                                        std::optional<double> ledgerSanctions);

/// The row of `recalls` for the agent, if any.
std::optional<TempiRecallsBonusRow> tempiRecallRowOf(const TempiRecallsBonus& recalls, const QString& agentProfileId);

} // namespace tempi
