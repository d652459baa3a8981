/*
 * Runs the auth client against a sandbox backend, with a store in memory and a clock that the
 * tests move themselves. The fixture gives each test a client that has already tried to restore a
 * session, and further clients started on the same store stand for a restart of the app. Faults
 * set on the backend delay, drop or spoil answers, and request counts, events and the stored text
 * show how the client coped.
 */
#include "sandbox/frame/tokens.h"
#include "support/backend/memory_auth_store.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

const QString kOwner = u"owner@demo.test"_s;

/// Holds each write until the test lets it through.
struct SlowStore : MemoryAuthStore {
    // The memory store gets the secret first, and the gate then holds back just the completion
    // that the client waits for. Without a gate the write is done at once.
    Future<void> write(QString secret) override {
        MemoryAuthStore::write(secret);
        return gate ? gate->future() : Future<void>::ready();
    }

    std::optional<Completer<void>> gate;
};

/// Refuses every write, as a locked keyring would.
struct LockedStore : MemoryAuthStore {
    Future<void> write(QString) override { return Future<void>::failed(StateError(u"locked"_s)); }
};

struct Auth : testing::Test {
    // Restoring is waited for, so a test sees the outcome of the stored session and not a client
    // still starting up.
    std::shared_ptr<AuthClient> start() {
        auto client = std::make_shared<AuthClient>(configOf(backend.sandbox()), memoryAuthStores(store));
        wait(client->restoreSession());
        return client;
    }

    // Forgets the requests of the sign-in, which also goes through auth/token, so that the counts
    // in a test start at zero.
    void signIn() {
        wait(auth->signInWithPassword(kOwner, sandbox::kDemoPassword));
        backend.sandbox().forgetRequests();
    }

    // A failure that is no AuthError gives its text instead of a code, so a failed comparison
    // shows what really happened.
    template <class T>
    static QString refusalOf(const Future<T>& future) {
        const Failure failure = failureOf(future);
        return failure.is<AuthError>() ? failure.as<AuthError>()->code : failure.text();
    }

    sandbox::Mail lastMail() { return backend.sandbox().mails().last(); }

    // The order matters: start() uses both the backend and the store, and members are initialised
    // in the order they are declared.
    TestBackend backend;
    std::shared_ptr<SlowStore> store = std::make_shared<SlowStore>();
    std::shared_ptr<AuthClient> auth = start();
};

TEST_F(Auth, APasswordSessionSurvivesARestartUntilSignOut) {
    QList<AuthEvent> events;
    const auto listening =
        auth->onAuthStateChange().listen([&](const AuthState& state) { events.append(state.event); });
    EXPECT_EQ(refusalOf(auth->signInWithPassword(kOwner, u"wrong"_s)), u"invalid_credentials"_s);
    signIn();
    EXPECT_EQ(auth->currentUserId(), backend.company().user(Account::owner).uid);
    EXPECT_EQ(start()->currentSession(), auth->currentSession());

    // Kept from before the sign-out to show that the backend has dropped the session too, not just
    // this client.
    const QString refreshToken = auth->currentSession()->refreshToken;
    wait(auth->signOut());
    EXPECT_FALSE(start()->currentSession());
    EXPECT_EQ(refusalOf(auth->setSession(refreshToken)), u"refresh_token_not_found"_s);
    // The wrong password and the refused refresh token leave no event behind.
    EXPECT_EQ(events, (QList{AuthEvent::signedIn, AuthEvent::signedOut}));
}

TEST_F(Auth, ADamagedStoredSessionIsDiscarded) {
    // JSON cut short, JSON of the wrong kind, and an object with both tokens but nothing else.
    // Restoring must also empty the store, or the next start would meet the same text again.
    for (const QString& damaged :
         {u"{\"access_tok"_s, u"[]"_s, u"{\"access_token\":\"a\",\"refresh_token\":\"r\"}"_s}) {
        store->write(damaged);
        EXPECT_FALSE(start()->currentSession());
        EXPECT_FALSE(wait(store->read()));
    }
}

TEST_F(Auth, ASignUpIsConfirmedByItsCodeOnce) {
    const QString email = u"new@demo.test"_s;
    EXPECT_FALSE(wait(auth->signUp({.email = email, .password = u"long enough"_s})).session);
    EXPECT_EQ(refusalOf(auth->signInWithPassword(email, u"long enough"_s)), u"email_not_confirmed"_s);
    EXPECT_EQ(refusalOf(auth->verifyOtp(email, u"000000"_s, OtpType::signup)), u"otp_expired"_s);
    EXPECT_TRUE(wait(auth->verifyOtp(email, lastMail().code, OtpType::signup)).user->emailConfirmedAt);
    // A code already used gets the same answer as a wrong one.
    EXPECT_EQ(refusalOf(auth->verifyOtp(email, lastMail().code, OtpType::signup)), u"otp_expired"_s);
}

TEST_F(Auth, ALinkIsRedeemedOnlyWithItsVerifier) {
    EXPECT_EQ(refusalOf(auth->signInWithOtp({.email = u"new@demo.test"_s, .shouldCreateUser = false})),
              u"otp_disabled"_s);
    wait(auth->resetPasswordForEmail(kOwner));
    // Asking for the second link replaces the verifier that the client holds, so the code from the
    // first mail no longer fits. The failed try leaves the newer verifier usable.
    const QString overtaken = lastMail().linkCode;
    wait(auth->signInWithOtp({.email = u"manager@demo.test"_s}));
    EXPECT_EQ(refusalOf(auth->exchangeCodeForSession(overtaken)), u"bad_code_verifier"_s);
    EXPECT_EQ(wait(auth->exchangeCodeForSession(lastMail().linkCode)).user->email, u"manager@demo.test"_s);
}

TEST_F(Auth, RefreshesAheadOfExpiryAndSurvivesALostAnswer) {
    signIn();
    advance(57min);
    EXPECT_EQ(backend.count("auth/token"), 0);
    // The first request loses its answer and the second gets a 503, so the third is the one that
    // renews the session, all within 90 seconds.
    backend.faults().loseAnswer("auth/token");
    backend.faults().fail("auth/token", "unexpected_failure", "", 503).nth(2);
    advance(90s);
    EXPECT_EQ(backend.count("auth/token"), 3);
    // More than 59 minutes left shows that this is the renewed session.
    EXPECT_FALSE(auth->currentSession()->expiresWithin(59min));
}

TEST_F(Auth, RequestsShareOneRefreshWhichIsStoredBeforeItIsUsed) {
    signIn();
    const AuthSession old = *auth->currentSession();
    setNow(now() + 2h);
    // Holds the store's write open, so the moment between the backend's answer and the stored
    // session can be looked at.
    store->gate.emplace();
    const auto first = auth->accessToken();
    const auto second = auth->accessToken();
    pump();
    // Until the write is done both callers wait and the old session stays current. Were the new
    // one used first, a stop at this point could leave a spent refresh token in the store.
    EXPECT_FALSE(first.isDone());
    EXPECT_EQ(auth->currentSession(), old);

    store->gate->complete();
    EXPECT_NE(wait(first), old.accessToken);
    EXPECT_EQ(wait(second), first.result());
    EXPECT_EQ(backend.count("auth/token"), 1);
    EXPECT_TRUE(wait(store->read())->contains(auth->currentSession()->refreshToken));
}

TEST_F(Auth, OnlyARefusalEndsTheSessionAndOnlyOnceItHasExpired) {
    signIn();
    // With no answer at all the client can't know whether the session is still good, so it reports
    // the network error and keeps the session for a later try.
    backend.faults().drop("auth/token").always();
    advance(2h);
    EXPECT_TRUE(failureOf(auth->accessToken()).is<NetworkError>());
    backend.faults().clear();
    EXPECT_TRUE(wait(auth->accessToken()));

    // The backend now refuses a refresh, but the access token just renewed still has its time to
    // run: it is handed out after 59 minutes, and after 61 the session and its stored copy are
    // gone.
    backend.sandbox().state<sandbox::Tokens>().closeSessionsOf(*auth->currentUserId());
    advance(59min);
    EXPECT_TRUE(wait(auth->accessToken()));
    advance(2min);
    EXPECT_FALSE(auth->currentSession());
    EXPECT_FALSE(wait(store->read()));
}

TEST_F(Auth, NothingInFlightUndoesASignOutEvenWithTheBackendDown) {
    signIn();
    // The delay keeps the refresh and the sign-in under way while the sign-out runs.
    backend.faults().delay("auth/token", 5s).always();
    backend.faults().drop("auth/logout");
    const auto refresh = auth->refreshSession();
    const auto signIn = auth->signInWithPassword(kOwner, sandbox::kDemoPassword);
    // The caller hears that the backend was not reached, yet the sign-out holds on this side: both
    // pending calls are refused and the store is empty.
    EXPECT_TRUE(failureOf(auth->signOut()).is<NetworkError>());
    EXPECT_EQ(refusalOf(refresh), u"session_missing"_s);
    EXPECT_EQ(refusalOf(signIn), u"session_missing"_s);
    EXPECT_FALSE(auth->currentSession());
    EXPECT_FALSE(wait(store->read()));
}

TEST_F(Auth, ALateAnswerToAnEarlierSignInDoesNotReplaceTheSessionOfALaterOne) {
    // Applies to one request, the first sign-in, so the second one overtakes it.
    backend.faults().delay("auth/token", 20s);
    const auto first = auth->signInWithPassword(kOwner, sandbox::kDemoPassword);
    advance(1s);
    const auto second = auth->signInWithPassword(u"viewer@demo.test"_s, sandbox::kDemoPassword);
    wait(second);
    EXPECT_EQ(refusalOf(first), u"session_missing"_s);
    EXPECT_EQ(auth->currentUserId(), backend.company().user(Account::selfViewer).uid);
}

TEST_F(Auth, ReusingAnOldRefreshTokenRevokesTheSession) {
    signIn();
    // Two hours of renewals have replaced this token by the time another client presents it. The
    // backend then closes the whole session, so even the client with the current token can't
    // refresh.
    const QString stolen = auth->currentSession()->refreshToken;
    advance(2h);
    EXPECT_EQ(refusalOf(backend.client()->auth().setSession(stolen)), u"refresh_token_already_used"_s);
    EXPECT_EQ(refusalOf(auth->refreshSession()), u"refresh_token_not_found"_s);
}

TEST_F(Auth, NoLogLineHoldsATokenOrAPassword) {
    const QString wrong = u"not-the-password"_s;
    store->write(u"{\"access_token\":\"stored-access\",\"refresh_token\":\"stored-refresh\"}"_s);
    start();
    // Nobody looks at this future, so its failure ends up in the log as an unhandled error.
    auth->signInWithPassword(kOwner, wrong);
    auto locked =
        std::make_shared<AuthClient>(configOf(backend.sandbox()), memoryAuthStores(std::make_shared<LockedStore>()));
    // The sign-in succeeds although the store refuses the write: the session lives in memory and
    // the log notes that it was not stored.
    wait(locked->signInWithPassword(kOwner, sandbox::kDemoPassword));
    const AuthSession first = *locked->currentSession();
    // The error for an unreadable answer must not quote it, as the answer to a refresh carries
    // tokens.
    backend.faults().garble("auth/token");
    EXPECT_TRUE(failureOf(locked->refreshSession()).is<FormatError>());
    advance(2h);
    const AuthSession second = *locked->currentSession();
    backend.faults().fail("auth/logout", "unexpected_failure", "", 500);
    locked->signOut();
    pump();

    // Shows that the risky lines were written at all; on an empty log the search below would prove
    // nothing.
    EXPECT_TRUE(logged(u"unhandled error"_s));
    EXPECT_TRUE(logged(u"session_not_stored"_s));
    EXPECT_TRUE(logged(u"stored_session_damaged"_s));
    for (const QString& secret : {wrong, sandbox::kDemoPassword, first.accessToken, first.refreshToken,
                                  second.accessToken, second.refreshToken, u"stored-access"_s, u"stored-refresh"_s})
        for (const QString& line : logLines()) EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

} // namespace
} // namespace tempi
