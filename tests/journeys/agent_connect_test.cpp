#include "access/corvana_explicit_logout_marker.h"
#include "access/supabase_ready.h"
#include "sandbox/procedures/agent_runtime.h"
#include "sandbox/procedures/employee_codes.h"
#include "support/app/driver.h"
#include "support/backend/stand_in_agent.h"

namespace tempi {
namespace {

constexpr const char* kIssue = "rpc_issue_agent_auth_ticket_v17b";
const QString kContinue = u"Continuer vers l’application"_s;
const QString kConfirmed = u"Connexion confirmée par l’agent."_s;
const QString kOwnerChoice = u"Non, je suis propriétaire ou propriétaire client"_s;

struct Connect : testing::Test {
    Connect() { fakePlatform().urlLauncher.receiver = agent.receiver(); }

    /// The connect address with which a Windows agent listening on the loopback address starts the console.
    QString windowsRoute(const QString& extra = {}) const {
        return u"/agent/connect?device_id=PC-7&nonce=n-1&state=s-9&callback_url="_s +
               encodeUriComponent(agent.callbackUrl()) + extra;
    }

    /// As the agent starts the console; the restart leaves the platform's fakes new, so the agent is put back.
    void start(const QString& route) {
        app.restart(route);
        fakePlatform().urlLauncher.receiver = agent.receiver();
    }

    void signInOnThePage() {
        ASSERT_TRUE(app.waitFor(kOwnerChoice));
        app.tap(kOwnerChoice);
        app.signInAs(Account::owner);
    }

    QStringList launched() const { return fakePlatform().urlLauncher.launched; }

    Driver app;
    StandInAgent agent{app.sandbox()};
};

TEST_F(Connect, AnOwnerHandsTheTicketToTheListeningAgentPicture) {
    ASSERT_TRUE(agent.isListening());
    start(windowsRoute());
    EXPECT_TRUE(app.shows(u"Recherche de votre session Tempiro."));
    signInOnThePage();
    ASSERT_TRUE(app.waitFor(u"Votre session Tempiro est active."));
    takePictures(app, u"agent-connect-ready"_s);

    app.tap(kContinue);
    ASSERT_TRUE(app.waitFor(kConfirmed));
    ASSERT_EQ(agent.received.size(), 1);
    const Uri delivered = Uri::parse(agent.received.first());
    EXPECT_EQ(delivered.queryValue(u"state"_s), u"s-9"_s);
    EXPECT_TRUE(delivered.queryValue(u"ticket"_s));
    EXPECT_FALSE(app.showsPart(*delivered.queryValue(u"ticket"_s)));
    EXPECT_TRUE(app.shows(u"L’application native est prête."));
    takePictures(app, u"agent-connect-confirmed"_s);

    app.tap(u"Retourner dans l'application");
    EXPECT_EQ(launched().last(), u"tempiro-agent://open?source=web_success"_s);
    app.tap(u"Continuer sur le web");
    EXPECT_TRUE(launched().last().startsWith(u"https://"));
    EXPECT_TRUE(launched().last().endsWith(u"#/my"));
}

TEST_F(Connect, AnUnconfirmedHandOffIsRetriedThroughTheAgentItselfPicture) {
    agent.options = {.confirms = false, .ownsScheme = false};
    start(windowsRoute());
    signInOnThePage();
    app.tap(kContinue);
    ASSERT_TRUE(app.waitFor(u"L’Agent n’a pas confirmé la connexion. Utilisez le bouton pour ouvrir Tempiro Agent."));
    EXPECT_TRUE(app.shows(u"Action requise pour connecter Tempiro Agent."));
    takePictures(app, u"agent-connect-unconfirmed"_s);
    EXPECT_EQ(app.requestCount(kIssue), 1);

    agent.options = {.confirms = true, .ownsScheme = true};
    app.tap(u"Ouvrir Tempiro Agent");
    EXPECT_FALSE(app.shows(u"L’Agent n’a pas confirmé la connexion. Utilisez le bouton pour ouvrir Tempiro Agent."));
    ASSERT_TRUE(app.waitFor(kConfirmed));
    EXPECT_TRUE(agent.received.last().startsWith(u"tempiro-agent://auth?ticket="));
    EXPECT_EQ(app.requestCount(kIssue), 1);
}

TEST_F(Connect, WithNobodyListeningTheAgentsOwnAddressIsOffered) {
    const QString silent = u"/agent/connect?device_id=PC-7&nonce=n-1&callback_url="_s +
                           encodeUriComponent(u"http://127.0.0.1:43828/callback"_s);
    start(silent);
    fakePlatform().urlLauncher.receiver = nullptr;
    signInOnThePage();
    app.tap(kContinue);
    ASSERT_TRUE(app.waitFor(u"Ouvrir Tempiro Agent"));
    EXPECT_TRUE(launched().last().startsWith(u"tempiro-agent://auth?ticket="));
    // The button is the way to the agent: its address holds the ticket, which the page never shows.
    EXPECT_FALSE(app.showsPart(u"ticket="));
    app.tap(u"Ouvrir Tempiro Agent");
    EXPECT_TRUE(app.waitFor(u"L’Agent n’a pas confirmé la connexion. Utilisez le bouton pour ouvrir Tempiro Agent."));
    EXPECT_TRUE(launched().last().startsWith(u"tempiro-agent://auth?ticket="));
}

TEST_F(Connect, AnAndroidAgentIsSentBackToItsOwnReturnAddress) {
    const QString callback = u"tempiro-android://auth/callback?lang=fr"_s;
    start(u"/agent/connect?platform=android&device_id=P-1&nonce=n-1&callback_url="_s + encodeUriComponent(callback) +
          u"&return_to="_s +
          encodeUriComponent(u"tempiro-android://auth/callback?screen=home&state=s&refresh_token=x"_s));
    signInOnThePage();
    app.tap(kContinue);
    ASSERT_TRUE(app.waitFor(u"Retour envoyé vers l’application Android."));
    const Uri opened = Uri::parse(launched().last());
    EXPECT_EQ(opened.query().keys(), (QStringList{u"lang"_s, u"ticket"_s, u"state"_s}));
    EXPECT_EQ(app.sandbox().count("rpc_agent_auth_handoff_acknowledged_r20e"), 0);
    app.tap(u"Retourner dans l'application");
    EXPECT_EQ(launched().last(), u"tempiro-android://auth/callback?screen=home"_s);
}

TEST_F(Connect, AfterALogoutOnPurposeTheRouteAsksForASignIn) {
    app.signInAs(Account::owner);
    ASSERT_TRUE(app.waitFor(u"tempi-dashboard"));
    app.logOut();
    app.navigate(windowsRoute());
    ASSERT_TRUE(app.waitFor(kOwnerChoice));

    // Even a session left in memory does not count until the user signs in here.
    wait(SupabaseReady::client()->auth().signInWithPassword(app.company().user(Account::owner).email,
                                                            sandbox::kDemoPassword));
    CorvanaExplicitLogoutMarker::mark();
    app.navigate(windowsRoute(u"&app_version=2.4.1"_s));
    ASSERT_TRUE(app.waitFor(kOwnerChoice));
    EXPECT_FALSE(app.shows(kContinue));
    app.tap(kOwnerChoice);
    app.signInAs(Account::owner);
    EXPECT_TRUE(app.waitFor(kContinue));
    EXPECT_FALSE(CorvanaExplicitLogoutMarker::isMarked());
}

TEST_F(Connect, RefusesAgentAddressesItCannotTrust) {
    struct Case {
        QString query;
        QString message;
    };
    const QString device = u"device_id=PC-7&nonce=n-1&"_s;
    const QString loopback = encodeUriComponent(agent.callbackUrl());
    const Case cases[] = {
        {u"nonce=n-1&callback_url="_s + loopback, u"Paramètres de connexion de l'Agent incomplets."_s},
        {u"device_id=PC-7&callback_url="_s + loopback, u"Paramètres de connexion de l'Agent incomplets."_s},
        {device, u"Paramètres de connexion de l'Agent incomplets."_s},
        {device + u"platform=macos&callback_url="_s + loopback, u"Plateforme de l'Agent non autorisée."_s},
        {device + u"callback_url=http%3A%2F%2Fevil.test%3A43821%2Fcallback"_s, u"Callback de l'Agent invalide."_s},
        {device + u"callback_url=http%3A%2F%2F127.0.0.1%3A8080%2Fcallback"_s, u"Callback de l'Agent invalide."_s},
        {device + u"callback_url=http%3A%2F%2Fme%40127.0.0.1%3A43821%2Fcallback"_s, u"Callback de l'Agent invalide."_s},
        {device + u"callback_url=%25%25%3A%2F%2F"_s, u"Callback de l'Agent invalide."_s},
        {device + u"callback_url="_s + loopback + u"%3Fticket%3Dforged"_s, u"Callback de l'Agent invalide."_s},
        {device + u"platform=android&callback_url=tempiro-android%3A%2F%2Fother%2Fcallback"_s,
         u"Callback de l'Agent invalide."_s},
        // A repeated key counts once, by its last value; the credential keys are dropped from the route.
        {u"device_id=PC-7&nonce=n-2&nonce=&access_token=t&callback_url="_s + loopback,
         u"Paramètres de connexion de l'Agent incomplets."_s},
    };
    app.signInAs(Account::owner);
    ASSERT_TRUE(app.waitFor(u"tempi-dashboard"));
    for (const Case& each : cases) {
        SCOPED_TRACE(each.query.toStdString());
        app.navigate(u"/agent/connect?"_s + each.query);
        ASSERT_TRUE(app.waitFor(kContinue));
        app.tap(kContinue);
        EXPECT_TRUE(app.waitFor(each.message));
        EXPECT_TRUE(app.shows(kContinue));
    }
    EXPECT_EQ(app.requestCount(kIssue), 0);
}

struct EmployeeConnect : Connect {
    QString employeeRoute() const { return windowsRoute(u"&mode=employee&invite="_s + sandbox::kEmployeeInvite); }

    QString lastCode() const { return app.sandbox().mails().last().code; }
};

TEST_F(EmployeeConnect, AnEmployeeSignsInByCodeAndLinksTheAgentPicture) {
    start(employeeRoute());
    ASSERT_TRUE(app.waitFor(u"Envoyer le code OTP"));
    EXPECT_TRUE(app.shows(u"Lien employé Tempiro validé par invitation"));
    EXPECT_FALSE(app.shows(u"Modifier l’adresse e-mail"));
    takePictures(app, u"agent-connect-employee"_s);

    app.tap(u"Envoyer le code OTP");
    ASSERT_TRUE(app.waitFor(u"Renvoyer dans 60 s"));
    EXPECT_EQ(app.sandbox().mails().last().to, app.company().user(Account::employee).email);
    advance(1s);
    EXPECT_TRUE(app.waitFor(u"Renvoyer dans 59 s"));
    takePictures(app, u"agent-connect-employee-code"_s);

    app.fill(u"tempi-employee-code", u"000 000"_s);
    ASSERT_TRUE(app.waitFor(u"Code OTP invalide ou expiré."));
    // Back in the emptied field, ready for another try.
    EXPECT_TRUE(app.hasFocus(u"tempi-employee-code"));
    EXPECT_TRUE(app.fieldText(u"tempi-employee-code").isEmpty());
    advance(60s);
    ASSERT_TRUE(app.waitFor(u"Renvoyer le code"));
    app.tap(u"Renvoyer le code");
    ASSERT_TRUE(app.waitFor(u"Renvoyer dans 60 s"));
    EXPECT_TRUE(app.hasFocus(u"tempi-employee-code"));

    app.fill(u"tempi-employee-code", lastCode().left(3) + u" - "_s + lastCode().mid(3));
    ASSERT_TRUE(app.waitFor(u"Votre session Tempiro est active."));
    app.tap(kContinue);
    ASSERT_TRUE(app.waitFor(kConfirmed));
    EXPECT_EQ(agent.received.size(), 1);
}

TEST_F(EmployeeConnect, AnExpiredCodeIsRefused) {
    start(employeeRoute());
    ASSERT_TRUE(app.waitFor(u"Envoyer le code OTP"));
    app.tap(u"Envoyer le code OTP");
    ASSERT_TRUE(app.waitFor(u"Renvoyer dans 60 s"));
    advance(2h);
    app.fill(u"tempi-employee-code", lastCode());
    EXPECT_TRUE(app.waitFor(u"Code OTP invalide ou expiré."));
    EXPECT_TRUE(app.shows(u"Se connecter avec le code OTP"));
}

TEST_F(EmployeeConnect, AServiceThatDidNotAnswerKeepsTheCodeForAnotherTry) {
    const QString unanswered = u"Le service de connexion n’a pas répondu"_s;
    const std::function<void()> mishaps[] = {
        [&] { app.faults().fail("auth/verify", "unavailable", "unavailable", 503).times(2); },
        [&] { app.faults().fail("auth/verify", "unexpected_failure", "failure", 500).times(2); },
        [&] { app.faults().fail("auth/verify", "over_request_rate_limit", "slow down", 429).times(2); },
        [&] {
            app.faults()
                .reply("auth/verify", {.status = 502,
                                       .headers = {{"content-type", "text/html"}},
                                       .body = "<html><body>502 Bad Gateway</body></html>"})
                .times(2);
        },
        [&] { app.faults().drop("auth/verify").times(2); },
    };
    start(employeeRoute());
    ASSERT_TRUE(app.waitFor(u"Envoyer le code OTP"));
    app.tap(u"Envoyer le code OTP");
    ASSERT_TRUE(app.waitFor(u"Renvoyer dans 60 s"));
    const QString code = lastCode();
    for (const auto& mishap : mishaps) {
        mishap();
        if (app.fieldText(u"tempi-employee-code").isEmpty())
            app.fill(u"tempi-employee-code", code);
        else
            app.tap(u"Se connecter avec le code OTP");
        ASSERT_TRUE(advanceUntil([&] { return app.showsPart(unanswered); }, 3min));
        EXPECT_FALSE(app.shows(u"Code OTP invalide ou expiré."));
        EXPECT_EQ(app.fieldText(u"tempi-employee-code"), code);
        EXPECT_TRUE(app.shows(u"Se connecter avec le code OTP"));
    }
    app.tap(u"Se connecter avec le code OTP");
    EXPECT_TRUE(app.waitFor(u"Votre session Tempiro est active."));
}

TEST_F(EmployeeConnect, AnotherAccountIsNotTheInvitedEmployee) {
    app.signInAs(Account::owner);
    ASSERT_TRUE(app.waitFor(u"tempi-dashboard"));
    app.navigate(employeeRoute());
    ASSERT_TRUE(app.waitFor(u"Réessayer la connexion"));
    EXPECT_TRUE(app.showsPart(u"employé invité"));
}

TEST_F(EmployeeConnect, TheChoiceLeadsAnEmployeeToTheCodeSignIn) {
    start(windowsRoute());
    ASSERT_TRUE(app.waitFor(u"Oui, je suis employé"));
    app.tap(u"Oui, je suis employé");
    ASSERT_TRUE(app.waitFor(u"Invitation employé Tempiro requise."));
    app.fill(u"tempi-agent-invite", u"https://tempiro.demo.test/#/i/"_s + sandbox::kEmployeeInvite);
    app.tap(u"Oui, je suis employé");
    ASSERT_TRUE(app.waitFor(u"Envoyer le code OTP"));
    EXPECT_TRUE(app.address().contains(u"mode=employee"));
    EXPECT_TRUE(app.address().contains(sandbox::kEmployeeInvite));
}

} // namespace
} // namespace tempi
