/*
 * Drives the password form, the emailed code, the sign-up and the recovery mail through the
 * running app, and checks the screen together with the requests that reach the sandbox. GoogleTest
 * builds a new SignIn for each test, so each has its own Driver and no session carries over. A
 * fault has to be set before the action whose request it changes. Request counts and parameters
 * are read after that action.
 */
#include "support/app/driver.h"

namespace tempi {
namespace {

constexpr QStringView kDashboard = u"tempi-dashboard";
constexpr QStringView kNotConfirmed =
    u"Cette opération n’a pas pu être confirmée. Vérifiez les informations puis réessayez.";

struct SignIn : testing::Test {
    // Expects the code form to be on screen already. It checks nothing itself, so the caller
    // states whether the code should be accepted.
    void enterCode(const QString& code) {
        app.fill(u"account-code", code);
        app.tap(u"Vérifier le code");
    }

    // The address carries a capital and a trailing space, the password a space at each end. Only
    // the confirmation varies, so the caller decides whether the two passwords match.
    void signUp(const QString& confirmation) {
        app.fill(u"account-email", u"Nouvelle@demo.test "_s);
        app.fill(u"account-password", u" secret long "_s);
        app.fill(u"account-password-confirmation", confirmation);
        app.tap(u"Créer mon compte");
    }

    Driver app;
};

TEST_F(SignIn, WithAPasswordFromTheKeyboardAlone) {
    EXPECT_EQ(app.host().windowTitle(), u"Connexion"_s);
    app.type(u"owner@demo.test"_s);
    app.press(Qt::Key_Tab);
    app.type(sandbox::kDemoPassword);
    // Nothing is tapped or filled by name up to here, so the email field must have the focus at
    // the start and Tab must lead to the password.
    app.press(Qt::Key_Return);

    EXPECT_TRUE(app.shows(kDashboard));
    EXPECT_TRUE(app.shows(u"owner@demo.test"));
    EXPECT_EQ(app.host().windowTitle(), u"Mon Tempiro"_s);
    EXPECT_FALSE(logged(sandbox::kDemoPassword));
}

TEST_F(SignIn, SaysWhatWentWrongAndLetsTheUserTryAgain) {
    app.tap(u"Se connecter");
    EXPECT_TRUE(app.shows(u"Email et mot de passe requis."));
    EXPECT_EQ(app.requestCount("auth/token"), 0);

    app.signIn(u"owner@demo.test"_s, u"wrong"_s);
    EXPECT_TRUE(app.shows(u"Connexion impossible. Vérifiez les identifiants."));
    EXPECT_TRUE(app.hasFocus(u"login-password"));

    app.faults().drop("auth/token");
    app.signInAs(Account::owner);
    EXPECT_TRUE(app.showsPart(u"Le service de connexion ne répond pas."));

    app.faults().delay("auth/token", 3s);
    // Clears the earlier attempts from the count. While the answer is held back for three seconds,
    // two presses of Return and a tap on another link must still add up to one request and end on
    // the dashboard.
    app.sandbox().forgetRequests();
    app.press(Qt::Key_Return);
    app.press(Qt::Key_Return);
    app.tap(u"Mot de passe oublié");
    EXPECT_TRUE(app.waitFor(kDashboard));
    EXPECT_EQ(app.requestCount("auth/token"), 1);
}

TEST_F(SignIn, WithACodeEvenAfterALogout) {
    app.signInAs(Account::owner);
    app.logOut();
    app.tap(u"Me connecter avec un code email");
    app.fill(u"account-email", u"Manager@demo.test "_s);
    app.tap(u"Recevoir un code");
    EXPECT_EQ(app.lastParameters("auth/otp")["create_user"], false);
    EXPECT_TRUE(app.hasFocus(u"account-code"));

    // A wrong code must leave the form in place, because the next line fills the same field again.
    enterCode(u"1"_s);
    EXPECT_TRUE(app.shows(kNotConfirmed));
    enterCode(app.sandbox().mails().last().code);
    EXPECT_TRUE(app.shows(kDashboard));
}

TEST_F(SignIn, ACodeThatSignsInAnotherOrAnUnconfirmedAddressSignsNobodyIn) {
    // Turns a change of the user object into a change of the whole answer: the members are copied,
    // "user" is replaced and the rest stays as sent. `change` is captured by value because the
    // returned lambda outlives this call.
    const auto withUser = [](auto change) {
        return [change](const Json& answer) {
            return JsonObject(answer.members()).set("user", change(JsonObject(answer["user"].members())));
        };
    };
    const std::function<Json(const Json&)> tampers[] = {
        withUser([](JsonObject user) { return user.set("email", "x@y.z"); }),
        withUser([](JsonObject user) { return user.set("email_confirmed_at", nullptr); }),
    };
    for (const auto& tamper : tampers) {
        app.restart();
        app.faults().tamper("auth/verify", tamper);
        app.tap(u"Me connecter avec un code email");
        app.fill(u"account-email", u"manager@demo.test"_s);
        app.tap(u"Recevoir un code");
        enterCode(app.sandbox().mails().last().code);
        advance(1s);
        EXPECT_TRUE(app.shows(u"Code invalide ou expiré. Réessayez."));
        EXPECT_TRUE(app.shows(u"account-code"));
        // Starting again shows that no session was kept: a stored one would open the app under
        // another title.
        app.restart();
        EXPECT_EQ(app.host().windowTitle(), u"Connexion"_s);
    }
}

TEST_F(SignIn, OnlyARefusalOfTheCredentialsBlamesThem) {
    const QString kCredentials = u"Connexion impossible. Vérifiez les identifiants."_s;
    app.faults().fail("auth/token", "over_request_rate_limit", "Request rate limit reached", 429);
    app.signInAs(Account::owner);
    EXPECT_TRUE(app.showsPart(u"Trop de tentatives"));
    EXPECT_FALSE(app.shows(kCredentials));

    app.faults().reply("auth/token", {.status = 403, .body = "<html><body>Forbidden</body></html>"});
    app.signInAs(Account::owner);
    EXPECT_TRUE(app.showsPart(u"Le service de connexion ne répond pas."));

    // A 401 alone does not count as wrong credentials. This one concerns the API key, so the user
    // must read that the service is not answering.
    app.faults().reply("auth/token", sandbox::Reply::json(JsonObject{{"message", "Invalid API key"}}, 401));
    app.signInAs(Account::owner);
    EXPECT_TRUE(app.showsPart(u"Le service de connexion ne répond pas."));
    EXPECT_FALSE(app.shows(kCredentials));
}

TEST_F(SignIn, ANewAccountIsConfirmedAndLedToItsAccountPage) {
    app.tap(u"Créer mon compte Tempiro");
    // Differs from the password only in its capital S, so the comparison must respect case.
    signUp(u" Secret long "_s);
    EXPECT_TRUE(app.shows(u"Les mots de passe doivent être identiques."));

    signUp(u" secret long "_s);
    EXPECT_EQ(app.lastParameters("auth/signup")["password"], " secret long ");
    EXPECT_FALSE(app.shows(u"account-password"));

    // The session is announced before it is stored; the form must outlast that gap.
    fakePlatform().secureStorage.latency = 100ms;
    // Both delays, 100 ms and 300 ms, fit in the second that is advanced below.
    app.faults().delay("rpc_product_access_v1", 300ms);
    enterCode(app.sandbox().mails().last().code);
    advance(1s);
    EXPECT_EQ(app.address(), u"/account"_s);
}

TEST_F(SignIn, RecoveryInstructionsCanBeSentAgain) {
    app.tap(u"Mot de passe oublié");
    app.fill(u"account-email", u"owner@demo"_s);
    app.tap(u"Recevoir les instructions");
    EXPECT_TRUE(app.shows(u"Saisissez une adresse email valide."));

    app.fill(u"account-email", u"owner@demo.test"_s);
    app.tap(u"Recevoir les instructions");
    app.tap(u"Renvoyer les instructions");
    // One mail for the first valid request and one for the repeat. The malformed address above
    // must have sent none.
    EXPECT_EQ(app.sandbox().mails().size(), 2);

    app.tap(u"Retour à la connexion");
    EXPECT_TRUE(app.shows(u"login-password"));
}

TEST_F(SignIn, OffersOnlyThePasswordWhenTheContractComesLate) {
    // Set before the restart, so that the new start meets the delay. The ten seconds advanced
    // outlast the nine of the delay, so a late answer must not bring the recovery link back.
    app.faults().delay("cv_identity_auth_contract_v2", 9s);
    app.restart();
    advance(10s);
    EXPECT_TRUE(app.shows(u"login-password"));
    EXPECT_FALSE(app.shows(u"Mot de passe oublié"));
}

TEST_F(SignIn, Pictures) {
    takePictures(app, u"sign-in"_s);
    app.signIn(u"owner@demo.test"_s, u"wrong"_s);
    takePictures(app, u"sign-in-refused"_s);
    app.tap(u"Créer mon compte Tempiro");
    takePictures(app, u"sign-up"_s);
    signUp(u" secret long "_s);
    takePictures(app, u"sign-up-code"_s);
}

} // namespace
} // namespace tempi
