// The one-page draft payslip of one agent's month: the payroll line's figures, and plainly that it is neither a
// validated payslip nor a proof of payment.
#pragma once

#include "core/future.h"
#include "domain/pay/tempi_payroll.h"

namespace tempi {

/// "bulletin-brouillon-2025-03.pdf" for any day of March 2025.
QString tempiPayslipFileName(QDate start);

/// The two typefaces that the deployment names, else the console's own (regular, then bold).
QStringList tempiPayslipFontFiles();

/// The lines of the table, label and amount, in their order.
QList<std::pair<QString, QString>> tempiPayslipLines(const TempiStatTeamRow& row);

/// Fails with the FormatError "Incomplete payslip." for a line whose figures are not all known, before any font is
/// read; with a StateError when a font cannot be read.
Future<QByteArray> tempiBuildPayslipDraft(TempiStatTeamRow row, QDate start, QDate end);

/// Builds the draft and offers to save it under its file name. A cancelled dialog is no failure.
Future<> tempiSharePayslipDraft(TempiStatTeamRow row, QDate start, QDate end);

} // namespace tempi
