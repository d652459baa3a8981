/*
 * Chooses the French text for a failed change of a member. A backend refusal is matched by its
 * code, then by a reason named in its message; whatever is left gets the text that asks for a
 * refresh.
 */
#include "domain/people/tempi_member_management_error.h"

#include "core/text.h"

namespace tempi {

namespace {

// Claims neither success nor failure, since the change may have gone through before the failure.
const QString kUnconfirmed =
    u"La modification n’a pas pu être confirmée. Actualisez la liste pour vérifier le résultat."_s;

} // namespace

QString tempiMemberManagementError(const Failure& failure) {
    const auto* refusal = failure.as<BackendError>();
    // Must come before the code and message are read, as there is no refusal to read them from
    // otherwise.
    if (!refusal) return kUnconfirmed;
    // Codes come first: a conflict is a conflict whatever its message names.
    if (isOneOf(refusal->code, {u"40001", u"PT409", u"409"}))
        return u"Ce membre a été modifié ailleurs. Actualisez la liste avant de recommencer."_s;
    if (refusal->code == u"42501") return u"Votre compte ne peut pas gérer les membres de cet espace."_s;
    if (isOneOf(refusal->code, {u"57014", u"504"}))
        return u"Le service a mis trop de temps à répondre. Actualisez pour vérifier le résultat avant de réessayer."_s;
    static const std::pair<QStringView, QString> kReasons[] = {
        {u"active_team_required",
         u"Une équipe sélectionnée est inactive. Actualisez les équipes puis ajustez votre sélection."_s},
        {u"member_not_ready",
         u"Le profil du membre n’est pas encore validé. Vérifiez son inscription avant de changer ses équipes."_s},
        {u"identity_mismatch",
         u"Le profil du membre et son compte ne correspondent pas. Aucun changement n’a été appliqué."_s},
        {u"scoped_employee_reactivation_forbidden",
         u"Ce membre possède un autre accès. Sa réactivation nécessite de vérifier son profil existant."_s},
    };
    // The reason may stand anywhere in the message, in this exact case. The first one in the
    // table's order wins.
    for (const auto& [reason, text] : kReasons)
        if (refusal->message().contains(reason)) return text;
    return kUnconfirmed;
}

} // namespace tempi
