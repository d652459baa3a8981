/*
 * Checks what a signed-in user sees when the backend stops accepting the session. A single refusal
 * must be mended by renewing the token unseen, while a backend that has lost its sessions must
 * lead to the sign-in page once and then be left alone.
 */
#include "sandbox/frame/tokens.h"
#include "support/app/driver.h"

namespace tempi {
namespace {

constexpr QStringView kDashboard = u"tempi-dashboard";
constexpr QStringView kSignIn = u"tempi-sign-in";
constexpr QStringView kExpired = u"Votre session a expiré. Reconnectez-vous puis actualisez.";
constexpr const char* kAccess = "rpc_product_access_v1";

TEST(Session, ATokenRefusedBeforeItsTimeIsRenewedWithoutTheScreenNoticing) {
    Driver app;
    app.signInAs(Account::owner);
    ASSERT_TRUE(app.shows(kDashboard));
    app.sandbox().forgetRequests();

    // One refusal only: the access check fails, the token is renewed once, and the check is sent
    // again, hence two requests.
    app.faults().fail(kAccess, "PGRST301", "Invalid JWT");
    advance(31s);
    EXPECT_EQ(app.requestCount(kAccess), 2);
    EXPECT_EQ(app.requestCount("auth/token"), 1);
    EXPECT_TRUE(app.shows(kDashboard));
    EXPECT_FALSE(app.shows(kSignIn));
}

TEST(Session, PicturesOfTheSignInPageThatABackendWithoutItsSessionsLeadsToOnce) {
    Driver app;
    app.signInAs(Account::owner);
    app.openSection(TempiUnifiedSection::overview);
    ASSERT_TRUE(app.shows(kDashboard));

    // It was restarted: another signing key, and no session.
    app.sandbox().state<sandbox::Tokens>() = {};
    app.sandbox().forgetRequests();
    EXPECT_TRUE(app.waitFor(kExpired, 61s));
    EXPECT_TRUE(app.shows(kSignIn));
    EXPECT_FALSE(app.shows(kDashboard));
    EXPECT_FALSE(app.showsPart(u"indisponibles"));
    EXPECT_EQ(app.requestCount("auth/token"), 1);
    takePictures(app, u"session-expired"_s);

    app.sandbox().forgetRequests();
    // A program that kept trying after the session ended would show up here.
    advance(5min);
    EXPECT_TRUE(app.sandbox().requests().isEmpty());

    app.signInAs(Account::owner);
    EXPECT_TRUE(app.shows(kDashboard));
    app.logOut();
    EXPECT_TRUE(app.shows(u"Connexion à Tempiro"));
}

} // namespace
} // namespace tempi
