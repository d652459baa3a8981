/*
 * Tests single sign-on in both directions: SignOn brings a code into the app through the callback
 * address, and HandOff leaves the app for a sibling product through the account menu or an export
 * route. The sandbox plays the backend that issues and exchanges codes, and a fake launcher
 * records the addresses that would open outside. The tests compare the screen with the number of
 * handoff requests, the signed-in user and the launched addresses. SignOn begins without a
 * session, while HandOff signs the owner in first.
 */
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
        // The code is issued for one user, one return address and one state. `next` goes into both
        // the return address and the link below, so the two agree when the app rebuilds the return
        // address for the exchange.
        const QString code = app.sandbox().state<sandbox::SsoHandoffs>().issue(
            {app.company().user(account).uid, u"tempi"_s, returnTo.toString(), kState});
        return u"/auth/sso/callback?"_s +
               UriQuery{{u"next"_s, next}, {u"code"_s, code}, {u"state"_s, kState}}.toString();
    }

    // Asks the client rather than the screen, so a session that changed behind an unchanged page
    // is noticed.
    OptionalText signedInUser() const { return SupabaseReady::client()->userId(); }

    Driver app;
};

TEST_F(SignOn, ACallbackThatTheUserStartedIsExchangedWithoutAQuestion) {
    // A callback without a code leads to the page whose retry button opens the account platform.
    // That tap is the start by the user which lets the next callback through without a question.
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

    app.tap(u"tempi-account-menu");
    app.tap(u"Ouvrir un lien…");
    // The start above covers one callback. This second one, for another user, must stop at the
    // question, so the count of exchanges below stays at one.
    app.fill(u"tempi-link-address", u"https://tempiro.demo.test"_s + callbackFor(Account::employee));
    app.tap(u"Ouvrir");
    EXPECT_TRUE(app.shows(u"Confirmer la connexion"));
    const auto sent = app.sandbox().requests("corvana-sso-handoff/exchange");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().parameters["return_to"], CorvanaSsoHandoff::callbackUri(u"/planning"_s).toString());
}

TEST_F(SignOn, AForeignCallbackAsksFirst) {
    app.restart(callbackFor(Account::employee));
    EXPECT_TRUE(app.shows(u"Confirmer la connexion"));
    // Showing the question must not spend the code: the exchange waits for the tap on the next
    // line.
    EXPECT_EQ(app.requestCount("corvana-sso-handoff/exchange"), 0);
    app.tap(u"Continuer la connexion");
    EXPECT_TRUE(app.waitFor(kDashboard));
    EXPECT_EQ(signedInUser(), app.company().user(Account::employee).uid);

    // With the employee signed in, a callback for the owner is declined. The count stays at the
    // one exchange made before, and the session stays the employee's.
    app.navigate(callbackFor(Account::owner));
    app.tap(u"Retourner vers Tempi");
    EXPECT_EQ(app.requestCount("corvana-sso-handoff/exchange"), 1);
    EXPECT_EQ(signedInUser(), app.company().user(Account::employee).uid);
}

TEST_F(SignOn, ARefusedExchangeChangesNothing) {
    app.signInAs(Account::owner);
    // The error code comes with spaces and capitals, and the page must show it trimmed and in
    // lower case, as "invalid_code".
    app.faults().fail("corvana-sso-handoff/exchange", " Invalid_Code ", "refused", 400);
    app.navigate(callbackFor(Account::employee));
    app.tap(u"Continuer la connexion");
    EXPECT_TRUE(app.waitFor(u"Échange SSO refusé"));
    EXPECT_TRUE(app.showsPart(u"invalid_code : ouvrez une session Corvana valide"));
    EXPECT_EQ(signedInUser(), app.company().user(Account::owner).uid);
}

TEST_F(SignOn, ATimedOutExchangeOffersItsWaysOut) {
    // Two minutes are longer than the thirty seconds waited below, so the retry button must come
    // from the app's own time limit and not from the answer.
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
    // A code and a state in their usual form. The rows that add to this pair are refused for what
    // surrounds it: a token or session parameter, in whatever case, a fragment, or a host that is
    // not the app's.
    const QString valid = u"code="_s + code + u"&state="_s + kState;
    const struct {
        // The link is put together at run time and owns its text, whereas `shown` can be a view
        // because it points at literals.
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
        {u"https://tempiro.demo.test.evil.test/auth/sso/callback?"_s + valid,
         u"Ce lien ne mène à aucune page de Tempiro."},
    };
    for (const auto& [link, shown] : cases) {
        SCOPED_TRACE(link.toStdString());
        app.restart(link);
        // A link may be refused at once or only after the question is confirmed. Confirming it
        // where it appears takes each row to its final message, and the count after the loop shows
        // that even then no exchange was sent.
        if (app.shows(u"Continuer la connexion")) app.tap(u"Continuer la connexion");
        EXPECT_TRUE(app.waitFor(shown));
    }
    EXPECT_EQ(app.requestCount("corvana-sso-handoff/exchange"), 0);
}

TEST_F(SignOn, TheAgentsHandOffEndsInterruptedHere) {
    // The same text serves as code and as state. Both destinations must end on the same page, and
    // without an exchange.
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

struct HandOff : testing::Test {
    // Runs after `app` is constructed and before each test body, so a test that needs no session
    // has to log out itself.
    void SetUp() override { app.signInAs(Account::owner); }

    QString owner() const { return app.company().user(Account::owner).uid; }
    // Addresses are in the order of opening, so last() is the newest. The list is returned by
    // value and does not change with later launches.
    QStringList launched() const { return fakePlatform().urlLauncher.launched; }
    // The workspace is the one open in the app. Only the user varies, which lets a test present
    // the context of somebody else.
    QString context(const QString& user) const {
        return u"workspace_id="_s + app.workspaceId() + u"&source_user_id="_s + user;
    }

    Driver app;
};

TEST_F(HandOff, OpensTheSiblingWithAOneTimeCodeAndNoCredential) {
    app.tap(u"tempi-account-menu");
    app.tap(u"Ouvrir Remindo");
    const auto sent = app.sandbox().requests("corvana-sso-handoff/create");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().userUid, owner());
    EXPECT_EQ(sent.first().parameters["return_to"], "https://remindo.demo.test/auth/sso/callback");
    // The app makes this state itself, unlike the one for Shipora, which arrives in the link and
    // is passed on.
    EXPECT_EQ(sent.first().parameters["state"].asString().size(), 43);
    EXPECT_EQ(sent.first().parameters["target"],
              Json(JsonObject{{"kind", "remindo_list"}, {"workspace_id", app.workspaceId()}}));

    const Uri opened = Uri::parse(launched().last());
    EXPECT_EQ(opened.origin() + opened.path(), u"https://remindo.demo.test/auth/sso/callback"_s);
    // Comparing the whole list of keys also rules out a further parameter, such as one that
    // carries a session.
    EXPECT_EQ(opened.query().keys(), (QStringList{u"code"_s, u"state"_s}));
    EXPECT_FALSE(CorvanaSsoHandoff::hasForbiddenTokenParameters(opened));
    EXPECT_TRUE(app.waitFor(kDashboard));

    app.tap(u"tempi-account-menu");
    app.tap(u"Ouvrir Shipora");
    // Shipora is opened at its start address, with the user named and no code. The code follows
    // when Shipora comes back through the export route, as the next test does.
    const Uri start = Uri::parse(launched().last());
    EXPECT_EQ(start.origin() + start.path(), u"https://shipora.demo.test/auth/sso/start"_s);
    EXPECT_EQ(start.queryValue(u"source_user_id"_s), owner());
}

TEST_F(HandOff, ShiporaComesBackWithItsOwnState) {
    const QString state(64, u'a');
    app.navigate(u"/auth/shipora/export?"_s + context(owner()) + u"&state="_s + state);
    EXPECT_EQ(app.lastParameters("corvana-sso-handoff/create")["state"], state);
    EXPECT_EQ(app.lastParameters("corvana-sso-handoff/create")["target"]["kind"], "shipora_workspace");
    EXPECT_TRUE(launched().last().startsWith(u"https://shipora.demo.test/auth/sso/callback?code="));

    // The same state in capitals is refused before a code is created, so the count stays at the
    // one request of the first visit.
    app.navigate(u"/auth/shipora/export?"_s + context(owner()) + u"&state="_s + state.toUpper());
    EXPECT_TRUE(app.shows(u"Réessayer"));
    EXPECT_FALSE(app.shows(u"Se connecter à Remindo"));
    EXPECT_EQ(app.requestCount("corvana-sso-handoff/create"), 1);
}

TEST_F(HandOff, WithoutASessionTheSiblingsOwnSignInOpens) {
    app.logOut();
    app.navigate(u"/auth/remindo/export"_s);
    // Without a session no code is asked for. The sibling gets its own callback address with an
    // error in place of the code.
    EXPECT_EQ(launched().last(), u"https://remindo.demo.test/auth/sso/callback?sso_error=login_required"_s);
    EXPECT_EQ(app.requestCount("corvana-sso-handoff/create"), 0);

    // Makes the launcher report that nothing opened. The app must then stay on a page that
    // explains this and offers the sign-in as a button.
    fakePlatform().urlLauncher.opens = false;
    app.navigate(u"/auth/remindo/export"_s);
    EXPECT_TRUE(app.shows(u"Connexion automatique indisponible. Vérifiez le compte et les accès à cet espace."));
    EXPECT_TRUE(app.shows(u"Se connecter à Remindo"));
}

TEST_F(HandOff, AnotherUsersContextIsRefusedWithTheBackendsExplanation) {
    app.navigate(u"/auth/crewpod/export?"_s + context(app.company().user(Account::employee).uid));
    // The app refuses the context itself, before a code is created, and asks the backend only for
    // the reason to show.
    EXPECT_EQ(app.requestCount("corvana-sso-handoff/create"), 0);
    EXPECT_TRUE(app.shows(u"Accès non attribué"));
    EXPECT_TRUE(app.shows(u"1. Demandez l’accès au propriétaire de l’espace."));
    EXPECT_TRUE(app.shows(u"2. Ouvrez de nouveau l’application depuis Tempiro."));
    EXPECT_FALSE(app.shows(u"3. Patientez."));
    EXPECT_EQ(app.lastParameters("rpc_sso_export_reason_v1")["p_app"], "crewpod");

    app.tap(u"Fermer");
    EXPECT_TRUE(app.shows(u"Marche à suivre"));
    app.tap(u"Réessayer");
    EXPECT_TRUE(app.shows(u"Accès non attribué"));
    // One request for the first visit and one for the retry: the explanation is fetched again and
    // not taken from the earlier answer.
    EXPECT_EQ(app.requestCount("rpc_sso_export_reason_v1"), 2);
}

TEST_F(HandOff, ContextsThatAreRefusedAskForNothing) {
    const QString ws = app.workspaceId();
    // In turn: a parameter given twice, one that the route does not take, a value that is no
    // workspace id, an encoded equals sign that leaves a name without a value, and a Shipora
    // context without its state. Unlike another user's context, these do not even ask for a
    // reason.
    for (const QString& route :
         {u"/auth/remindo/export?workspace_id="_s + ws + u"&workspace_id="_s + ws, u"/auth/crewpod/export?next=/my"_s,
          u"/auth/remindo/export?workspace_id=127.1"_s, u"/auth/remindo/export?workspace_id%3D"_s + ws,
          u"/auth/shipora/export?"_s + context(owner())}) {
        SCOPED_TRACE(route.toStdString());
        app.navigate(route);
        EXPECT_TRUE(app.shows(u"Réessayer"));
    }
    EXPECT_EQ(app.requestCount("corvana-sso-handoff/create"), 0);
    EXPECT_EQ(app.requestCount("rpc_sso_export_reason_v1"), 0);
}

TEST_F(HandOff, ARedirectOffTheSiblingsCallbackIsNotFollowed) {
    const int before = int(launched().size());
    const QString code(40, u'k');
    // Each address departs from the expected callback in one point: port, host, encoded slash,
    // additional token, repeated code, other state, fragment or user name. `%1` and `%2` are
    // filled in when the answer is made.
    for (const QString& redirect : {u"https://remindo.demo.test:8443/auth/sso/callback?code=%1&state=%2"_s,
                                    u"https://127.1/auth/sso/callback?code=%1&state=%2"_s,
                                    u"https://remindo.demo.test/auth/sso%2Fcallback?code=%1&state=%2"_s,
                                    u"https://remindo.demo.test/auth/sso/callback?code=%1&state=%2&access_token=x"_s,
                                    u"https://remindo.demo.test/auth/sso/callback?code=%1&code=%1&state=%2"_s,
                                    u"https://remindo.demo.test/auth/sso/callback?code=%1&state=other-state"_s,
                                    u"https://remindo.demo.test/auth/sso/callback?code=%1&state=%2#x"_s,
                                    u"https://user@remindo.demo.test/auth/sso/callback?code=%1&state=%2"_s}) {
        SCOPED_TRACE(redirect.toStdString());
        // The state is new for each request, so it is read from the request being answered. With
        // it in place, the row for port 8443 has a fitting code and state and can fail only for
        // its port. The text is captured by value and copied before replace(), which changes the
        // string it is called on.
        app.faults().tamper("corvana-sso-handoff/create", [redirect, code, this](const Json& answer) {
            const QString state = app.lastParameters("corvana-sso-handoff/create")["state"].asString();
            return JsonObject(answer.members())
                .set("redirect_to", QString(redirect).replace(u"%1"_s, code).replace(u"%2"_s, state));
        });
        app.navigate(u"/auth/remindo/export?"_s + context(owner()));
        EXPECT_TRUE(app.shows(u"Réessayer"));
    }
    // Compared with the count from before the loop, so a single launch in one of the rows would
    // show.
    EXPECT_EQ(launched().size(), before);
}

TEST_F(HandOff, Pictures) {
    app.navigate(u"/auth/crewpod/export?"_s + context(app.company().user(Account::employee).uid));
    takePictures(app, u"export-reason"_s);
    // Closing the explanation uncovers the refused page beneath it, so the two pictures must be
    // taken in this order.
    app.tap(u"Fermer");
    takePictures(app, u"export-refused"_s);
}

} // namespace
} // namespace tempi
