#include "access/corvana_sso_handoff.h"
#include "access/supabase_ready.h"
#include "sandbox/procedures/identity_handoff.h"
#include "support/app/driver.h"

namespace tempi {
namespace {

constexpr QStringView kDashboard = u"tempi-dashboard";
const QString kState = u"state-from-the-account-platform"_s;

struct SignOn : testing::Test {
    /// A code that the account platform issued for `account`, back to this product's callback for `next`.
    QString callbackFor(Account account, const QString& next = u"/planning"_s) {
        const Uri returnTo = CorvanaSsoHandoff::callbackUri(next);
        const QString code = app.sandbox().state<sandbox::SsoHandoffs>().issue(
            {app.company().user(account).uid, u"tempi"_s, returnTo.toString(), kState});
        return u"/auth/sso/callback?"_s +
               UriQuery{{u"next"_s, next}, {u"code"_s, code}, {u"state"_s, kState}}.toString();
    }

    OptionalText signedInUser() const { return SupabaseReady::client()->userId(); }

    Driver app;
};

TEST_F(SignOn, ACallbackThatTheUserStartedIsExchangedWithoutAQuestion) {
    app.restart(u"/auth/sso/callback?next=/planning"_s);
    EXPECT_TRUE(app.shows(u"Code SSO absent ou expiré"));
    app.tap(u"Réessayer la connexion");
    const Uri start = Uri::parse(fakePlatform().urlLauncher.launched.last());
    EXPECT_EQ(start.origin(), u"https://auth.demo.test"_s);
    EXPECT_EQ(start.queryValue(u"return_to"_s), CorvanaSsoHandoff::callbackUri(u"/planning"_s).toString());

    app.navigate(callbackFor(Account::owner));
    EXPECT_TRUE(app.waitFor(kDashboard));
    EXPECT_TRUE(app.address().startsWith(u"/planning"));
    EXPECT_EQ(signedInUser(), app.company().user(Account::owner).uid);
    const auto sent = app.sandbox().requests("corvana-sso-handoff/exchange");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().parameters["return_to"], CorvanaSsoHandoff::callbackUri(u"/planning"_s).toString());
}

TEST_F(SignOn, AForeignCallbackAsksFirst) {
    app.restart(callbackFor(Account::employee));
    EXPECT_TRUE(app.shows(u"Confirmer la connexion"));
    EXPECT_EQ(app.requestCount("corvana-sso-handoff/exchange"), 0);
    app.tap(u"Continuer la connexion");
    EXPECT_TRUE(app.waitFor(kDashboard));
    EXPECT_EQ(signedInUser(), app.company().user(Account::employee).uid);

    app.navigate(callbackFor(Account::owner));
    app.tap(u"Retourner vers Tempi");
    EXPECT_EQ(app.requestCount("corvana-sso-handoff/exchange"), 1);
    EXPECT_EQ(signedInUser(), app.company().user(Account::employee).uid);
}

TEST_F(SignOn, ARefusedExchangeChangesNothing) {
    app.signInAs(Account::owner);
    app.faults().fail("corvana-sso-handoff/exchange", " Invalid_Code ", "refused", 400);
    app.navigate(callbackFor(Account::employee));
    app.tap(u"Continuer la connexion");
    EXPECT_TRUE(app.waitFor(u"Échange SSO refusé"));
    EXPECT_TRUE(app.showsPart(u"invalid_code : ouvrez une session Corvana valide"));
    EXPECT_EQ(signedInUser(), app.company().user(Account::owner).uid);
}

TEST_F(SignOn, ATimedOutExchangeOffersItsWaysOut) {
    app.faults().delay("corvana-sso-handoff/exchange", 2min);
    app.restart(callbackFor(Account::owner));
    app.tap(u"Continuer la connexion");
    EXPECT_TRUE(app.shows(u"Vérification Tempi"));
    EXPECT_TRUE(app.waitFor(u"Réessayer la connexion", 30s));
    EXPECT_TRUE(app.showsPart(u"exchange_failed : "));
    app.tap(u"Se connecter par mot de passe");
    EXPECT_TRUE(app.waitFor(u"login-email"));
}

TEST_F(SignOn, CallbackAddressesThatAreRefused) {
    const QString code(40, u'c');
    const QString valid = u"code="_s + code + u"&state="_s + kState;
    const struct {
        QString link;
        QStringView shown;
    } cases[] = {
        {u"/auth/sso/callback?"_s + valid + u"&Access_Token=x"_s, u"Retour SSO refusé"},
        {u"/auth/callback?next=/my&"_s + valid + u"&session=1"_s, u"Retour SSO refusé"},
        {u"https://tempiro.demo.test/#/auth/sso/callback?"_s + valid + u"&jwt=x"_s, u"Retour SSO refusé"},
        {u"https://tempiro.demo.test/auth/sso/callback?"_s + valid + u"#refresh_token=x"_s,
         u"Ce lien ne mène à aucune page de Tempiro."},
        {u"/auth/sso/callback?code=" + code + u"&state=my-session-state-long-enough"_s, u"Code SSO absent ou expiré"},
        {u"/auth/sso/callback?state="_s + kState, u"Code SSO absent ou expiré"},
        {u"/auth/sso/callback?code=short&state="_s + kState + u"&next=%2F%2Fevil.test"_s,
         u"expired_handoff : ouvrez une session Corvana valide ou utilisez une des options de récupération ci-dessous."},
        {u"https://127.1/auth/sso/callback?"_s + valid, u"Ce lien ne mène à aucune page de Tempiro."},
        {u"https://tempiro.demo.test.evil.test/auth/sso/callback?"_s + valid, u"Ce lien ne mène à aucune page de Tempiro."},
    };
    for (const auto& [link, shown] : cases) {
        SCOPED_TRACE(link.toStdString());
        app.restart(link);
        if (app.shows(u"Continuer la connexion")) app.tap(u"Continuer la connexion");
        EXPECT_TRUE(app.waitFor(shown));
    }
    EXPECT_EQ(app.requestCount("corvana-sso-handoff/exchange"), 0);
}

TEST_F(SignOn, TheAgentsHandOffEndsInterruptedHere) {
    const QString nonce(43, u'n');
    for (const QString& query : {u"agent=1&next=/my&code="_s + nonce + u"&state="_s + nonce,
                                 u"agent=1&next=/planning&code="_s + nonce + u"&state="_s + nonce}) {
        app.restart(u"/auth/sso/callback?"_s + query);
        EXPECT_TRUE(app.waitFor(u"Connexion interrompue"));
    }
    app.tap(u"Retour à Tempiro");
    EXPECT_TRUE(app.shows(u"login-email"));
    EXPECT_EQ(app.requestCount("corvana-sso-handoff/exchange"), 0);
}

TEST_F(SignOn, Pictures) {
    app.restart(callbackFor(Account::owner));
    takePictures(app, u"sso-confirm"_s);
    app.restart(u"/auth/sso/callback"_s);
    takePictures(app, u"sso-refused"_s);
}

} // namespace
} // namespace tempi
