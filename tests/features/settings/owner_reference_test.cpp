/*
 * Drives the owner's daily work reference card in a test window against the test backend, checking
 * both what the card shows and what its save sends. Each test mounts the card through one fixture
 * helper, and most then type a duration, tap a button and read the recorded call parameters, the
 * call count or the refresh counter. Faults and delays are armed before the step that should meet
 * them. A save carries the minutes and the revision it was based on, which is how an outdated card
 * gets refused.
 */
#include <gtest/gtest.h>

#include "features/settings/tempi_owner_reference_card.h"
#include "features/settings/typed_text.h"
#include "support/data/test_api.h"
#include "support/ui/pictures.h"
#include "ui/kit/surfaces.h"

namespace tempi {
namespace {

constexpr const char* kLoad = "rpc_owner_work_reference_r32i";
constexpr const char* kSave = "rpc_save_owner_work_reference_r32i";

struct OwnerReference : ApiTest {
    View card(const QString& workspaceId, std::function<Future<void>()> onSaved = {}) {
        // Without a callback of its own, a test gets one that counts refreshes and succeeds at
        // once. A test that passes its own callback leaves the counter at 0.
        if (!onSaved)
            onSaved = [this] {
                ++refreshes;
                return Future<void>::ready();
            };
        // The scope key joins workspace and user, so showing the card for another workspace
        // changes the key together with the API.
        return TempiOwnerReferenceCard{.referenceApi = {api, workspaceId},
                                       .scopeKey = workspaceId + u':' + client()->userId().value_or(QString()),
                                       .onSaved = onSaved};
    }

    void type(ViewDriver& window, const QString& hours, const QString& minutes) {
        window.fill(u"tempi-owner-reference-hours", hours);
        window.fill(u"tempi-owner-reference-minutes", minutes);
    }

    int refreshes = 0;
};

TEST_F(OwnerReference, SavesAPersonalReferenceAndReturnsToTheDefaultPicture) {
    ViewDriver window(Page{.children = {card(workspaceId())}});
    EXPECT_TRUE(window.shows(u"Mode automatique"));
    EXPECT_TRUE(window.showsPart(u"Par défaut : maximum des heures nettes planifiées des employés pour la journée. "
                                 u"Valeur du jour : "));
    takePictures(window, u"settings-owner-reference"_s);

    type(window, u"8"_s, u"30"_s);
    window.tap(u"Enregistrer ma référence");
    EXPECT_TRUE(window.shows(u"Référence enregistrée pour les calculs actuels et historiques."));
    EXPECT_TRUE(window.shows(u"Référence personnalisée"));
    // 8 h 30 is sent as 8 * 60 + 30 = 510 minutes. The first save goes out with revision 0 and the
    // next one below with revision 1.
    EXPECT_EQ(lastParameters(kSave)["p_custom_minutes"], Json(510));
    EXPECT_EQ(lastParameters(kSave)["p_revision"], Json(0));
    EXPECT_EQ(refreshes, 1);

    // A new card reads back what was saved.
    ViewDriver again(card(workspaceId()));
    EXPECT_TRUE(again.shows(u"Référence personnalisée"));
    EXPECT_EQ(typedIn(again, u"tempi-owner-reference-hours"), u"8"_s);
    EXPECT_EQ(typedIn(again, u"tempi-owner-reference-minutes"), u"30"_s);

    // Typed values that could not be saved must not block the return to the default, which ignores
    // both fields.
    type(again, u"99"_s, u"99"_s);
    again.tap(u"Valeur par défaut");
    EXPECT_TRUE(again.shows(u"Mode automatique"));
    // The null has to be sent as a parameter and not left out, hence the check for its presence
    // before the check of its value.
    EXPECT_TRUE(lastParameters(kSave).contains("p_custom_minutes"));
    EXPECT_EQ(lastParameters(kSave)["p_custom_minutes"], Json());
    EXPECT_EQ(lastParameters(kSave)["p_revision"], Json(1));
}

TEST_F(OwnerReference, RefusesADurationOutsideTheDayInPlace) {
    ViewDriver window(card(workspaceId()));
    // Each pair breaks one bound: no duration at all, 1441 minutes in a day of 1440, a minutes
    // field above 59, and hours left empty.
    for (const auto& [hours, minutes] :
         QList<std::pair<QString, QString>>{{u"0"_s, u"0"_s}, {u"24"_s, u"1"_s}, {u"1"_s, u"60"_s}, {u""_s, u"5"_s}}) {
        type(window, hours, minutes);
        window.tap(u"Enregistrer ma référence");
        EXPECT_TRUE(window.shows(u"Saisis une durée entre 0 h 01 et 24 h 00."));
    }
    EXPECT_EQ(count(kSave), 0);
}

TEST_F(OwnerReference, ClaimsNoSaveThatWasNotConfirmedEvenWhenNothingCanBeReadBack) {
    ViewDriver window(card(workspaceId()));
    // Both faults are armed after the card has loaded, so they hit its save and the read that
    // follows it.
    faults().fail(kSave, "57014");
    faults().fail(kLoad, "57014");
    type(window, u"7"_s, u"0"_s);
    window.tap(u"Enregistrer ma référence");
    EXPECT_TRUE(window.shows(u"Enregistrement non confirmé. Vérifie la valeur rechargée avant de réessayer."));
    EXPECT_FALSE(window.showsPart(u"Référence enregistrée"));
    EXPECT_EQ(refreshes, 0);

    // A save from an outdated reference is refused by the backend, and the reloaded value shown.
    ViewDriver other(card(workspaceId()));
    // This save goes past the open card and stores 600 minutes, which is 10 h. The card still
    // holds the earlier revision, so its own 7 h is refused and the field ends at 10.
    wait(TempiOwnerReferenceApi{api, workspaceId()}.save(600, 0));
    type(other, u"7"_s, u"0"_s);
    other.tap(u"Enregistrer ma référence");
    EXPECT_TRUE(other.shows(u"Enregistrement non confirmé. Vérifie la valeur rechargée avant de réessayer."));
    EXPECT_EQ(typedIn(other, u"tempi-owner-reference-hours"), u"10"_s);
}

TEST_F(OwnerReference, SaysTheTablesFollowLaterWhenTheirRefreshFails) {
    // The save itself succeeds and only the refresh afterwards fails, so the message must still
    // confirm the save.
    ViewDriver window(card(workspaceId(), [] { return Future<void>::failed(NetworkError()); }));
    type(window, u"9"_s, u"15"_s);
    window.tap(u"Enregistrer ma référence");
    EXPECT_TRUE(window.shows(u"Référence enregistrée. Les tableaux vont s’actualiser en arrière-plan."));
}

TEST_F(OwnerReference, DropsASaveWhoseWorkspaceWasLeftAndShowsTheNewOne) {
    const QString second = company().workspaces[1].id;
    // The second workspace gets 300 minutes, so the 5 read at the end can only come from its own
    // reference.
    wait(TempiOwnerReferenceApi{api, second}.save(300, 0));
    ViewDriver window(card(workspaceId()));
    // The delay keeps the save in flight while the card changes workspace; advancing 5 s then lets
    // the late answer arrive, and it must neither show a confirmation nor call the refresh.
    faults().delay(kSave, 3s);
    type(window, u"9"_s, u"0"_s);
    window.tap(u"Enregistrer ma référence");
    window.show(card(second));
    advance(5s);
    EXPECT_FALSE(window.showsPart(u"Référence enregistrée"));
    EXPECT_EQ(typedIn(window, u"tempi-owner-reference-hours"), u"5"_s);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(OwnerReference, TakesNoRoomWithoutAReference) {
    faults().fail(kLoad, "42501");
    ViewDriver window(card(workspaceId()));
    EXPECT_FALSE(window.shows(u"Mon temps de travail de référence"));
}

} // namespace
} // namespace tempi
