/*
 * Drives the owner's alert dialog from its first showing after sign-in to its dismissal, through a
 * resent invitation and the accounts that see none. The fixture alters two sandbox members before
 * anyone signs in. Each test then taps the dialog's own buttons and looks at what is shown, how
 * often the alerts were requested or which mails went out.
 */
#include "support/app/driver.h"

namespace tempi {
namespace {

constexpr const char* kAlerts = "tempi_owner_config_alerts_v1";
constexpr QStringView kDialog = u"tempi-owner-alerts";

struct OwnerAlerts : testing::Test {
    OwnerAlerts() {
        member(5).devices.clear();
        member(6).rotation = {};
    }

    // Returns a mutable reference although it is const, so a test can also change the sandbox's
    // data between two runs.
    sandbox::Member& member(int index) const { return app.company().members[index]; }

    Driver app;
};

TEST_F(OwnerAlerts, ShowOncePerRunUntilSeenAndAgainWhenTheyChange) {
    app.signInAs(Account::owner);
    // This settles the invitation alert, so the title counts 1 left, and the restart below must
    // not bring it back.
    app.tap(u"Vu");
    EXPECT_TRUE(app.shows(u"À corriger dans votre espace (1)"));
    app.tap(u"Ouvrir Planning");
    EXPECT_TRUE(app.showsSection(TempiUnifiedSection::planning));
    EXPECT_FALSE(app.shows(kDialog));
    EXPECT_EQ(app.requestCount(kAlerts), 1);

    app.restart();
    EXPECT_FALSE(app.shows(u"Invitation sans réponse"));
    app.tap(u"Vu");
    EXPECT_FALSE(app.shows(kDialog));
    app.restart();
    EXPECT_FALSE(app.shows(kDialog));

    member(5).email = u"nouvelle@demo.test"_s;
    app.restart();
    EXPECT_TRUE(app.shows(u"Invitation sans réponse"));
}

TEST_F(OwnerAlerts, AnInvitationIsResentOnceConfirmed) {
    app.signInAs(Account::owner);
    app.faults().drop("tempi-limited-invitation");
    // Cancelled, sent but dropped, then sent: the mailbox is checked before each turn, so the
    // first two must leave it empty.
    for (const QStringView answer : {u"Annuler", u"Envoyer", u"Envoyer"}) {
        EXPECT_TRUE(app.sandbox().mails().isEmpty());
        app.tap(u"Renvoyer l’invitation");
        app.tap(answer);
    }
    EXPECT_TRUE(app.shows(u"Envoi impossible. Réessayez depuis Agents > Membres."));
    EXPECT_TRUE(app.waitFor(u"Invitation prise en charge par le service email."));
    ASSERT_EQ(app.sandbox().mails().size(), 1);
    EXPECT_EQ(app.sandbox().mails().first().to, member(5).email);
    app.tap(u"Plus tard");
    EXPECT_FALSE(app.shows(kDialog));
}

TEST_F(OwnerAlerts, ReachNobodyButAnOwnerAndFailSilently) {
    // The owner's answer is still 5 s away when the team manager signs in, and must not show on
    // their screen.
    app.faults().delay(kAlerts, 5s);
    app.signInAs(Account::owner);
    app.logOut();
    app.signInAs(Account::teamManager);
    advance(6s);
    EXPECT_EQ(app.requestCount(kAlerts), 1);
    EXPECT_FALSE(app.shows(kDialog));

    app.logOut();
    app.faults().answer(kAlerts, Json::parse(R"({"items":[{"title":"x","request_id":7}]})"));
    app.signInAs(Account::internalOwner);
    EXPECT_EQ(app.requestCount(kAlerts), 2);
    EXPECT_FALSE(app.shows(kDialog));
}

TEST_F(OwnerAlerts, Picture) {
    app.signInAs(Account::owner);
    takePictures(app, u"owner-alerts"_s);
}

} // namespace

} // namespace tempi
