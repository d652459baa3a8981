#include "domain/sanctions/tempi_sanction_labels.h"

#include "domain/format/tempi_code_table.h"
#include "domain/performance/tempi_v32e_formatters.h"

#include <cmath>

namespace tempi {

namespace {

const QString kCrewpodType = u"crewpod_no_reply"_s;
const QString kFraudType = u"fraud"_s;

// How a reason or a title names the kind of an attendance sanction.
QString kindWord(const QString& type) {
    if (type == u"lateness") return u"retard"_s;
    if (type == u"early_departure") return u"départ anticipé"_s;
    return u"absence"_s;
}

} // namespace

QString tempiSanctionTypeLabel(const QString& type) {
    static const TempiCodeEntry<QString> kLabels[] = {
        {u"lateness", u"Retard"_s},
        {u"early_departure", u"Départ anticipé"_s},
        {u"unauthorized_absence", u"Absence"_s},
        {u"fraud", u"Fraude"_s},
        {u"website_usage", u"Usage site sanctionné"_s},
        {u"crewpod_no_reply", u"Sanction Crewpod"_s},
    };
    return tempiValueForCode(type, kLabels, u"Ajustement"_s);
}

QString tempiSanctionStatusLabel(const QString& status) {
    const QString lower = status.toLower();
    if (lower == u"validated" || lower == u"applied") return u"Appliquée"_s;
    if (lower == u"cancelled") return u"Annulée"_s;
    if (lower == u"contested") return u"Contestée"_s;
    return u"En attente"_s;
}

bool isCrewpodSanction(const TempiAttendanceSanction& sanction) {
    return sanction.type == kCrewpodType;
}

bool canCancelCrewpodSanction(const TempiAttendanceSanction& sanction) {
    return isCrewpodSanction(sanction) && !sanction.isCancelled;
}

QString crewpodReason(const TempiAttendanceSanction& sanction) {
    const QString reason = trimmed(sanction.reason);
    return reason.isEmpty() ? u"Client resté sans réponse dans Crewpod"_s : reason;
}

QString displayTypeLabel(const TempiAttendanceSanction& sanction) {
    if (!isCrewpodSanction(sanction) && sanction.typeLabelFr) return *sanction.typeLabelFr;
    return tempiSanctionTypeLabel(sanction.type);
}

bool canAuthorizeAttendance(const TempiAttendanceSanction& sanction) {
    // Fraud review marks the rows that it decides with a flag, or only with their schedule source.
    if (sanction.managedByFraudReview || sanction.scheduleSource == u"fraud_human_review_v1") return false;
    return isOneOf(sanction.type, {u"unauthorized_absence", u"lateness", u"early_departure"});
}

QString authorizationAction(const TempiAttendanceSanction& sanction) {
    if (sanction.isCancelled) return u"Rétablir"_s;
    if (sanction.type == u"unauthorized_absence") return u"Autoriser l’absence"_s;
    return u"Annuler le " + kindWord(sanction.type);
}

QString authorizationReason(const TempiAttendanceSanction& sanction, bool authorize) {
    const QString prefix =
        authorize ? u"Autorisation du responsable : "_s : u"Sanction rétablie par le responsable : "_s;
    return prefix + kindWord(sanction.type);
}

bool tempiSanctionIsVisible(const TempiAttendanceSanction& sanction) {
    if (sanction.type != kFraudType) return true;
    if (sanction.isCancelled) return false;
    return sanction.isApplied || sanction.status == u"validated" || sanction.status == u"applied";
}

QString tempiSanctionDeduction(double amountFcfa) {
    return performance::tempiFormatFcfa(amountFcfa == 0 ? 0 : -std::abs(amountFcfa));
}

} // namespace tempi
