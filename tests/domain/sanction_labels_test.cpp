/*
 * Fixes the French wording of sanctions and the small decisions that go with it: whether one is
 * shown, may be cancelled or may be authorized. Most tests run a table of inputs and expected
 * texts through free functions that read a sanction's type, status and flags. Matching is not
 * uniform: some functions ignore letter case and others need the exact text, so the odd spellings
 * in the tables are part of the rules.
 */
#include "domain/sanctions/tempi_sanction_labels.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

// The flags and the optional texts keep their defaults, so a test that needs one sets it by hand
// or builds the sanction directly.
TempiAttendanceSanction sanction(const QString& type, const QString& status = u"pending"_s) {
    return {.type = type, .status = status};
}

TEST(SanctionLabels, NameEveryKindAndStatus) {
    // Types are matched exactly. A capital letter is enough to fall through to the general label,
    // as is an empty type.
    const std::pair<QString, QString> kinds[] = {
        {u"lateness"_s, u"Retard"_s},
        {u"early_departure"_s, u"Départ anticipé"_s},
        {u"unauthorized_absence"_s, u"Absence"_s},
        {u"fraud"_s, u"Fraude"_s},
        {u"website_usage"_s, u"Usage site sanctionné"_s},
        {u"crewpod_no_reply"_s, u"Sanction Crewpod"_s},
        {u"manual"_s, u"Ajustement"_s},
        {u"Lateness"_s, u"Ajustement"_s},
        {u""_s, u"Ajustement"_s},
    };
    for (const auto& [type, label] : kinds) EXPECT_EQ(tempiSanctionTypeLabel(type), label) << type.toStdString();

    // Statuses, unlike types, are matched without regard to case. Whatever is not recognised reads
    // as waiting, so an unknown status is never presented as applied.
    const std::pair<QString, QString> statuses[] = {
        {u"validated"_s, u"Appliquée"_s}, {u"Validated"_s, u"Appliquée"_s}, {u"APPLIED"_s, u"Appliquée"_s},
        {u"cancelled"_s, u"Annulée"_s},   {u"contested"_s, u"Contestée"_s}, {u"draft"_s, u"En attente"_s},
        {u"pending"_s, u"En attente"_s},  {u""_s, u"En attente"_s},         {u"refused"_s, u"En attente"_s},
    };
    for (const auto& [status, label] : statuses)
        EXPECT_EQ(tempiSanctionStatusLabel(status), label) << status.toStdString();
}

TEST(SanctionLabels, ATeamInboxSanctionAlwaysShowsItsOwnLabelAndAReason) {
    TempiAttendanceSanction inbox = sanction(u"crewpod_no_reply"_s);
    inbox.typeLabelFr = u"Délai dépassé"_s;
    inbox.reason = u"  "_s;
    // The stored label is ignored for this type, whereas the lateness sanction further down
    // prefers its stored label and falls back to the type only when there is none.
    EXPECT_EQ(displayTypeLabel(inbox), u"Sanction Crewpod"_s);
    // A reason made only of blanks counts as missing and gets the standard sentence; a real one is
    // shown trimmed.
    EXPECT_EQ(crewpodReason(inbox), u"Client resté sans réponse dans Crewpod"_s);
    inbox.reason = u" Trois clients "_s;
    EXPECT_EQ(crewpodReason(inbox), u"Trois clients"_s);
    // This type has its own way of being cancelled and is kept out of the attendance
    // authorization. Once cancelled, it cannot be cancelled again.
    EXPECT_TRUE(canCancelCrewpodSanction(inbox));
    EXPECT_FALSE(canAuthorizeAttendance(inbox));
    inbox.isCancelled = true;
    EXPECT_FALSE(canCancelCrewpodSanction(inbox));

    TempiAttendanceSanction late = sanction(u"lateness"_s);
    EXPECT_EQ(displayTypeLabel(late), u"Retard"_s);
    late.typeLabelFr = u"Retard matinal"_s;
    EXPECT_EQ(displayTypeLabel(late), u"Retard matinal"_s);
    EXPECT_FALSE(isCrewpodSanction(late));
    EXPECT_FALSE(canCancelCrewpodSanction(late));
}

TEST(SanctionLabels, OnlyAttendanceThatFraudReviewLeavesAloneMayBeAuthorized) {
    // A cancelled lateness stays authorizable because the same action then restores it, and only
    // its button text changes. Either the fraud review flag or the schedule source is enough to
    // block the action, whatever the type. The texts are produced for blocked sanctions as well,
    // so they say nothing about permission: canAuthorizeAttendance has to be asked separately.
    const struct {
        TempiAttendanceSanction sanction;
        bool authorizable;
        QString action;
        QString authorizing;
        QString restoring;
    } cases[] = {
        {sanction(u"lateness"_s), true, u"Annuler le retard"_s, u"Autorisation du responsable : retard"_s,
         u"Sanction rétablie par le responsable : retard"_s},
        {sanction(u"early_departure"_s), true, u"Annuler le départ anticipé"_s,
         u"Autorisation du responsable : départ anticipé"_s,
         u"Sanction rétablie par le responsable : départ anticipé"_s},
        {sanction(u"unauthorized_absence"_s), true, u"Autoriser l’absence"_s,
         u"Autorisation du responsable : absence"_s, u"Sanction rétablie par le responsable : absence"_s},
        {{.type = u"lateness"_s, .isCancelled = true},
         true,
         u"Rétablir"_s,
         u"Autorisation du responsable : retard"_s,
         u"Sanction rétablie par le responsable : retard"_s},
        {{.type = u"lateness"_s, .status = u"validated"_s, .managedByFraudReview = true},
         false,
         u"Annuler le retard"_s,
         u"Autorisation du responsable : retard"_s,
         u"Sanction rétablie par le responsable : retard"_s},
        {{.type = u"unauthorized_absence"_s, .scheduleSource = u"fraud_human_review_v1"_s},
         false,
         u"Autoriser l’absence"_s,
         u"Autorisation du responsable : absence"_s,
         u"Sanction rétablie par le responsable : absence"_s},
        {sanction(u"fraud"_s), false, u"Annuler le absence"_s, u"Autorisation du responsable : absence"_s,
         u"Sanction rétablie par le responsable : absence"_s},
    };
    for (const auto& [given, authorizable, action, authorizing, restoring] : cases) {
        const std::string type = given.type.toStdString();
        EXPECT_EQ(canAuthorizeAttendance(given), authorizable) << type;
        EXPECT_EQ(authorizationAction(given), action) << type;
        // True gives the reason for granting the authorization and false the one for taking it
        // back. Both depend on the type alone, not on whether the sanction is cancelled at the
        // moment.
        EXPECT_EQ(authorizationReason(given, true), authorizing) << type;
        EXPECT_EQ(authorizationReason(given, false), restoring) << type;
    }
}

TEST(SanctionLabels, AFraudSanctionIsShownOnlyOnceApplied) {
    // A fraud sanction needs the exact status validated or applied, or the isApplied flag, and a
    // cancellation hides it in spite of both. Here a capital or a leading blank is not forgiven,
    // although the status label accepts capitals. The other types shown stay visible while pending
    // or even cancelled.
    const std::pair<TempiAttendanceSanction, bool> cases[] = {
        {sanction(u"fraud"_s, u"pending"_s), false},
        {sanction(u"fraud"_s, u"validated"_s), true},
        {sanction(u"fraud"_s, u"applied"_s), true},
        {sanction(u"fraud"_s, u"Validated"_s), false},
        {sanction(u"fraud"_s, u" applied"_s), false},
        {{.type = u"fraud"_s, .status = u"pending"_s, .isApplied = true}, true},
        {{.type = u"fraud"_s, .status = u"applied"_s, .isApplied = true, .isCancelled = true}, false},
        {sanction(u"lateness"_s, u"pending"_s), true},
        {{.type = u"website_usage"_s, .isCancelled = true}, true},
    };
    for (const auto& [given, visible] : cases)
        EXPECT_EQ(tempiSanctionIsVisible(given), visible) << given.type.toStdString() << given.status.toStdString();
}

TEST(SanctionLabels, AnAmountAlwaysReadsAsADeduction) {
    // The sign of the input is dropped, so 200 owed and -200 stored read alike. Rounding comes
    // before the minus is added: 12 345.5 becomes 12 346, while 0.4 becomes 0 and must not read as
    // -0.
    const std::pair<double, QString> cases[] = {
        {12'345.5, u"-12 346 FCFA"_s}, {-200, u"-200 FCFA"_s}, {0, u"0 FCFA"_s},
        {-0.0, u"0 FCFA"_s},           {0.4, u"0 FCFA"_s},     {2500, u"-2 500 FCFA"_s},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(tempiSanctionDeduction(amount), text) << amount;
}

} // namespace
} // namespace tempi
