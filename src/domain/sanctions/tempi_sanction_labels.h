// The words of the sanctions ledger: what each kind and status is called, which actions a sanction offers, which
// fraud sanctions may be shown, and how an amount reads as a deduction.
#pragma once

#include "domain/pay/tempi_sanctions.h"

namespace tempi {

/// The FCFA of one euro, for every euro estimate of the ledger.
inline constexpr double kTempiFcfaPerEuro = 655.957;

/// "Retard", "Départ anticipé", …; "Ajustement" for a manual or unknown kind.
QString tempiSanctionTypeLabel(const QString& type);
/// Whatever its case: "Appliquée", "Annulée", "Contestée", else "En attente".
QString tempiSanctionStatusLabel(const QString& status);

bool isCrewpodSanction(const TempiAttendanceSanction& sanction);
bool canCancelCrewpodSanction(const TempiAttendanceSanction& sanction);
/// Why a team-inbox sanction was given, never blank.
QString crewpodReason(const TempiAttendanceSanction& sanction);
/// The backend's own label, except for a team-inbox sanction, which always reads "Sanction Crewpod".
QString displayTypeLabel(const TempiAttendanceSanction& sanction);

/// Lateness, early departures and unauthorized absences may be authorized, unless fraud review decides them.
bool canAuthorizeAttendance(const TempiAttendanceSanction& sanction);
/// The label of the button that authorizes a sanction, or restores a cancelled one.
QString authorizationAction(const TempiAttendanceSanction& sanction);
/// The reason sent with that change of status.
QString authorizationReason(const TempiAttendanceSanction& sanction, bool authorize);

/// A fraud sanction is shown only once it is applied and not cancelled; every other kind always is.
bool tempiSanctionIsVisible(const TempiAttendanceSanction& sanction);

/// Always written as a deduction, whatever the stored sign: 12345.5 → "-12 346 FCFA"; 0 → "0 FCFA".
QString tempiSanctionDeduction(double amountFcfa);

} // namespace tempi
