/*
 * Drives the whole application against a sandbox backend to check who gets in, who is turned away
 * and how a session ends. Tests sign in through Driver, bring about a failure with faults(),
 * fakePlatform() or a change of the sandbox user, and then look for the page that should follow. A
 * restart begins again from what was stored, so several tests check what survives it.
 */
#include "support/app/driver.h"

#include "core/process_wide.h"
#include "platform/web_storage.h"
#include "ui/kit/messages.h"
#include "ui/view/app_lifecycle.h"

namespace tempi {
namespace {

constexpr QStringView kDashboard = u"tempi-dashboard";
constexpr QStringView kSignIn = u"tempi-sign-in";
constexpr QStringView kRefused = u"tempi-access-refused";
constexpr QStringView kHome = u"Ouvrir mon espace Tempiro";
constexpr const char* kAccess = "rpc_product_access_v1";
const QString kSessionKey = u"tempi.native.supabase.session.v1"_s;

struct Access : testing::Test {
    // The account must be one of the company's users. The result is a reference, so a change to it
    // alters what the backend answers from then on.
    sandbox::User& user(Account account) {
        return *std::ranges::find(app.company().users, account, &sandbox::User::account);
    }

    Driver app;
};

TEST_F(Access, TheSessionAndTheThemeSurviveARestartAndNothingShowsBeforeTheDecision) {
    app.signInAs(Account::owner);
    app.tap(u"tempi-theme-menu");
    app.tap(u"Clair");

    // Holds the access decision back so that the time before it can be observed: neither page may
    // show meanwhile.
    app.faults().delay(kAccess, 2s);
    app.restart();
    EXPECT_FALSE(app.shows(kDashboard));
    EXPECT_FALSE(app.shows(kSignIn));
    EXPECT_TRUE(app.waitFor(kDashboard));
    EXPECT_EQ(processWide<TempiThemeChoice>().value(), TempiThemeMode::light);
}

TEST_F(Access, ADamagedSessionLeadsToTheSignInPage) {
    fakePlatform().secureStorage.values[kSessionKey] = u"{\"access_token\":"_s;
    app.restart();
    EXPECT_TRUE(app.shows(kSignIn));
}

TEST_F(Access, AnUnreachableBackendCanBeTriedAgainAtEachStep) {
    app.faults().drop("corvana-runtime-config").always();
    app.restart();
    EXPECT_TRUE(app.shows(u"Connexion Tempiro temporairement indisponible."));
    app.faults().clear();
    app.tap(u"Réessayer la connexion");

    // Without always() the fault meets one request, so the retry below succeeds with nothing
    // cleared.
    app.faults().drop(kAccess);
    app.signInAs(Account::owner);
    EXPECT_TRUE(app.shows(u"tempi-access-unavailable"));
    app.tap(u"Réessayer");
    EXPECT_TRUE(app.shows(kDashboard));
}

TEST_F(Access, AConfigurationThatNamesNoBackendToContactSaysWhichKeyAndOffersNoRetry) {
    app.faults()
        .answer("corvana-runtime-config",
                JsonObject{{"SUPABASE_URL", "http://backend.test"}, {"SUPABASE_ANON_KEY", "k"}})
        .always();
    app.restart();
    EXPECT_TRUE(app.shows(u"Tempiro ne peut pas démarrer."));
    EXPECT_TRUE(app.showsPart(u"SUPABASE_URL"));
    EXPECT_FALSE(app.shows(u"Réessayer la connexion"));
    takePictures(app, u"start-configuration-refused"_s);
    // Counted again a minute later, to prove that no retry runs in the background either.
    const int asked = app.requestCount("corvana-runtime-config");
    advance(1min);
    EXPECT_EQ(app.requestCount("corvana-runtime-config"), asked);
}

TEST_F(Access, ASessionReadThatOutlastsTwoStartsAsksForARestart) {
    app.signInAs(Account::owner);
    // Keeps the start busy long enough for the slow storage to be set before the session is read.
    app.faults().delay("corvana-runtime-config", 1s);
    app.restart();
    fakePlatform().secureStorage.latency = 40s;
    // This wait and the next take at most 14 + 13 = 27 seconds, less than the read's 40, so the
    // read is still running when a restart is asked for.
    ASSERT_TRUE(app.waitFor(u"Réessayer la connexion", 14s));
    app.tap(u"Réessayer la connexion");
    advance(13s);
    EXPECT_TRUE(app.showsPart(u"Fermez puis rouvrez l’application"));
    EXPECT_FALSE(app.shows(u"Réessayer la connexion"));
    advance(20s);

    app.restart();
    EXPECT_TRUE(app.shows(kDashboard));
}

TEST_F(Access, AnOutsiderIsRefusedAndCanChangeAccount) {
    app.signInAs(Account::outsider);
    EXPECT_TRUE(app.shows(kRefused));
    app.tap(u"Changer de compte");
    app.signInAs(Account::employee);
    EXPECT_TRUE(app.shows(kDashboard));
}

TEST_F(Access, RevokingItClosesThePageWithItsMenusAndMessages) {
    app.signInAs(Account::teamManager);
    // Persistent, so that its disappearance is due to the page closing and not to its own time
    // running out.
    showMessage(app.find(kDashboard).element->context(), {.text = u"Confidentiel"_s, .persistent = true});
    app.tap(u"tempi-account-menu");
    // Changed at the backend alone; the application has to find out by itself within 30 seconds.
    user(Account::teamManager).visibility = sandbox::Visibility::none;

    EXPECT_TRUE(app.waitFor(kRefused, 30s));
    for (const QStringView gone : {kDashboard, QStringView(u"Se déconnecter"), QStringView(u"Confidentiel")})
        EXPECT_FALSE(app.shows(gone)) << gone.toString().toStdString();
}

TEST_F(Access, ThePageIsMadeAnewOnlyForAnotherScope) {
    app.signInAs(Account::teamManager);
    // Kept to tell the same page from a new one that looks alike: mounted() turns false once this
    // page is replaced.
    const Context page = app.find(kDashboard).element->context();
    app.faults().drop(kAccess);
    advance(61s);
    EXPECT_TRUE(page.mounted());

    user(Account::teamManager).role = u"employee"_s;
    // Going to the back and returning to the front makes the application check access again, and
    // the changed role gives another scope.
    for (const bool inFront : {false, true}) processWide<AppLifecycle>().inFront.set(inFront);
    pump();
    EXPECT_FALSE(page.mounted());
    EXPECT_TRUE(app.shows(kDashboard));
}

TEST_F(Access, ASessionThatTheBackendEndsLeadsToTheSignInPage) {
    app.signInAs(Account::owner);
    app.faults().fail("auth/token", "refresh_token_not_found").always();
    setNow(now() + 2h);
    EXPECT_TRUE(app.waitFor(kSignIn));
    app.faults().clear();
    app.signInAs(Account::owner);
    EXPECT_TRUE(app.shows(kDashboard));
}

TEST_F(Access, LogoutHoldsWithTheBackendDown) {
    app.signInAs(Account::owner);
    app.navigate(u"/planning"_s);
    WebStorage::setItem(u"tempi.draft"_s, u"x"_s);
    // The request fails, yet the local session and the draft must go; the marker of the explicit
    // logout is the one key left.
    app.faults().drop("auth/logout");
    app.logOut();

    EXPECT_TRUE(app.shows(kSignIn));
    EXPECT_EQ(app.address(), u"/my"_s);
    EXPECT_EQ(WebStorage::localKeys(), QStringList{u"corvana.explicit_logout.v1"_s});
    app.restart();
    EXPECT_TRUE(app.shows(kSignIn));
}

TEST_F(Access, ALogoutLinkWorksOnlyTowardsAnAllowedAddress) {
    app.signInAs(Account::owner);
    app.restart(u"/logout?continue_to=https://evil.test/login"_s);
    EXPECT_TRUE(app.shows(u"Déconnexion bloquée"));
    app.tap(kHome);
    EXPECT_TRUE(app.shows(kDashboard));

    // An allowed address must end the session even with the logout request lost and the
    // configuration late.
    app.faults().drop("auth/logout");
    app.faults().delay("corvana-runtime-config", 1s);
    app.restart(u"https://tempiro.demo.test/#/auth/logout?continue_to=https://app.demo.test/login"_s);
    EXPECT_TRUE(app.waitFor(u"Déconnexion Tempi terminée"));
    EXPECT_EQ(fakePlatform().urlLauncher.launched, QStringList{u"https://app.demo.test/login"_s});
    EXPECT_FALSE(fakePlatform().secureStorage.values.contains(kSessionKey));
    app.tap(kHome);
    EXPECT_TRUE(app.shows(kSignIn));
}

TEST_F(Access, ALinkOpensItsPageAfterSignInAndAHostileOneOpensNothing) {
    // Opened while signed out: the page must be remembered through the sign-in, and the capital
    // letter must not matter.
    app.restart(u"https://tempiro.demo.test/#/Planning"_s);
    app.signInAs(Account::owner);
    EXPECT_EQ(app.host().windowTitle(), u"Planning"_s);

    app.restart(u"/agent/login?mode=employee"_s);
    EXPECT_TRUE(app.shows(kDashboard));

    for (const QString& link : {u"https://evil.test/#/planning"_s, u"file:///my"_s, u"/my/../admin"_s}) {
        app.restart(link);
        EXPECT_TRUE(app.shows(u"Page introuvable")) << link.toStdString();
    }
    app.tap(kHome);
    EXPECT_TRUE(app.shows(kDashboard));
}

TEST_F(Access, MaskingHidesTheAddressUntilTheAccountChanges) {
    app.signInAs(Account::owner);
    app.tap(u"tempi-privacy-toggle");
    EXPECT_FALSE(app.showsPart(u"owner@demo.test"));
    // The mask goes with the account: the next user's address is readable although nobody switched
    // it off.
    app.logOut();
    app.signInAs(Account::outsider);
    EXPECT_TRUE(app.shows(u"outsider@demo.test"));
}

TEST_F(Access, Pictures) {
    app.signInAs(Account::outsider);
    takePictures(app, u"access-refused"_s);
    app.tap(u"tempi-account-menu");
    takePictures(app, u"account-menu"_s);
    app.restart(u"/logout?continue_to=https://app.demo.test/"_s);
    takePictures(app, u"logout"_s);
    app.faults().drop(kAnyRequest).always();
    app.restart();
    takePictures(app, u"start-failed"_s);
}

} // namespace
} // namespace tempi
