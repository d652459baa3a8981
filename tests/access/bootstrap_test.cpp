/*
 * Starts the backend client in a world whose storage, deployment, clock and network can be made to
 * fail, and checks the code that each start returns. The fixture connects to one sandbox and keeps
 * it across restarts, so what the backend knows outlives the simulated application. Further tests
 * sign in and out through the session controller and look at what remains in storage, in the
 * caches and behind the logout marker. A start has to come before signing in, because the session
 * controller works on the client it sets up.
 */
#include "access/corvana_explicit_logout_marker.h"
#include "access/supabase_ready.h"
#include "access/tempi_access_caches.h"
#include "access/tempi_bootstrap.h"
#include "access/tempi_employee_otp_recovery.h"
#include "access/tempi_session_controller.h"
#include "platform/deployment.h"
#include "support/backend/sandbox_transport.h"
#include "support/platform/fake_platform.h"

namespace tempi {
namespace {

constexpr const char* kConfiguration = "corvana-runtime-config";

/// Answers so many reads, and leaves the next one waiting.
struct StallingStorage : FakeSecureStorage {
    explicit StallingStorage(int answered) : answered(answered) {}
    // Completing at destruction leaves no reader waiting on a storage that is gone.
    ~StallingStorage() override { stalled.complete(); }

    Future<std::optional<QString>> read(const QString& key) override {
        // The count is compared before it is lowered. With 1, the first read is answered, the
        // second stalls, and later ones are answered again because the count is then below zero.
        return answered-- == 0 ? stalled.future() : FakeSecureStorage::read(key);
    }

    int answered;
    Completer<std::optional<QString>> stalled;
};

struct Bootstrap : testing::Test {
    Bootstrap() { connectToSandbox(sandbox); }

    static QString start() { return wait(initializeTempiSupabase()).code; }

    // A fault has to be set before the start it should hit, so tests that need one repeat the
    // first two steps themselves instead of calling this.
    void restart() {
        restartWorld();
        connectToSandbox(sandbox);
        start();
    }

    void signIn() { wait(session->signInWithPassword(u" owner@demo.test "_s, sandbox::kDemoPassword)); }

    std::shared_ptr<sandbox::Sandbox> sandbox = std::make_shared<sandbox::Sandbox>();
    std::shared_ptr<TempiSupabaseSessionController> session = std::make_shared<TempiSupabaseSessionController>();
};

TEST_F(Bootstrap, NamesWhatFailedAndCanBeTriedAgain) {
    fakePlatform().secureStorage.failing = true;
    EXPECT_EQ(start(), u"session_storage_unavailable"_s);
    // One answered read gets past the check of the session storage, so the stall falls on the next
    // check and yields the other code.
    installProcessWide<SecureStorage>(std::make_shared<StallingStorage>(1));
    EXPECT_EQ(start(), u"pkce_storage_unavailable"_s);

    // The address is taken out for one start and put back below, because the deployment is
    // process-wide and the later starts need it.
    const auto address = std::exchange(processWide<Deployment>().runtimeConfigUrl, std::nullopt);
    EXPECT_EQ(start(), u"config_missing"_s);
    processWide<Deployment>().runtimeConfigUrl = address;
    sandbox->faults().delay(kConfiguration, 9s);
    EXPECT_EQ(start(), u"initialize_failed"_s);
    EXPECT_EQ(SupabaseReady::facts().lastFailureCode, u"tempi_initialize_failed"_s);
    EXPECT_FALSE(wait(SupabaseReady::waitForReady()));

    // Two calls made while a start is under way must return the same future, so concurrent callers
    // share one start. Its success also clears the failure code recorded earlier.
    EXPECT_EQ(initializeTempiSupabase(), initializeTempiSupabase());
    EXPECT_EQ(start(), u"initialized"_s);
    EXPECT_EQ(start(), u"already_ready"_s);
    EXPECT_FALSE(SupabaseReady::facts().lastFailureCode);
}

TEST_F(Bootstrap, ARefusedConfigurationNamesItsKeyAndIsNotTriedAgain) {
    // Each answer has one flaw: plain http, user information, a port above 65535, or a blank key.
    // The key at fault must show up in the log and in the failure detail.
    const std::pair<JsonObject, QString> refused[] = {
        {{{"SUPABASE_URL", "http://plain.test"}, {"SUPABASE_ANON_KEY", "k"}}, u"SUPABASE_URL"_s},
        {{{"SUPABASE_URL", "https://user:pw@backend.test"}, {"SUPABASE_ANON_KEY", "k"}}, u"SUPABASE_URL"_s},
        {{{"SUPABASE_URL", "https://backend.test:70000"}, {"SUPABASE_ANON_KEY", "k"}}, u"SUPABASE_URL"_s},
        {{{"SUPABASE_URL", "https://backend.test"}, {"SUPABASE_ANON_KEY", " "}}, u"SUPABASE_ANON_KEY"_s},
    };
    for (const auto& [answer, key] : refused) {
        SCOPED_TRACE(key.toStdString());
        restartWorld();
        connectToSandbox(sandbox);
        sandbox->faults().answer(kConfiguration, answer);
        EXPECT_EQ(start(), u"config_invalid"_s);
        EXPECT_TRUE(logged(key));
        EXPECT_EQ(SupabaseReady::facts().lastFailureCode, u"tempi_config_invalid"_s);
        EXPECT_TRUE(SupabaseReady::facts().lastFailureDetail.value_or(QString()).contains(key));
    }
}

TEST_F(Bootstrap, WaitsAgainForAStartThatIsOverdue) {
    // Two answered reads let both storage checks pass, so the stall falls inside the
    // initialization itself.
    const auto storage = std::make_shared<StallingStorage>(2);
    installProcessWide<SecureStorage>(storage);
    EXPECT_EQ(start(), u"initialize_pending"_s);
    EXPECT_EQ(start(), u"initialize_requires_restart"_s);
    // The answer lets the start that was already under way finish, and the third call reports its
    // success.
    storage->stalled.complete();
    EXPECT_EQ(start(), u"initialized"_s);
}

TEST_F(Bootstrap, ASessionOutlivesARestartButNotALogoutWithTheBackendDown) {
    start();
    signIn();
    setNow(now() + 48h);
    restart();
    EXPECT_TRUE(wait(SupabaseReady::client()->auth().accessToken()));

    // The request is lost, so signOut fails, yet it must still raise the revision and remove the
    // stored session. Otherwise the restart below would bring the user back.
    const int revision = TempiScopedAccessCacheRevision::currentFor({});
    sandbox->faults().drop("auth/logout");
    EXPECT_TRUE(failureOf(session->signOut()).is<NetworkError>());
    EXPECT_GT(TempiScopedAccessCacheRevision::currentFor({}), revision);
    restart();
    EXPECT_FALSE(SupabaseReady::client()->userId());
}

TEST_F(Bootstrap, OnlyTheRightCodeCountsAsASignIn) {
    start();
    // The owner is signed in first, so the final comparison of addresses proves that the session
    // really passed to the employee.
    signIn();
    const QString email = u"employee@demo.test"_s;
    wait(session->requestEmailOtp(email, u"https://tempiro.demo.test/"_s));
    EXPECT_FALSE(wait(session->verifyEmailOtp(email, u"000000"_s)));
    // One verification request is lost, and the call must still end in true.
    sandbox->faults().drop("auth/verify");
    EXPECT_TRUE(wait(session->verifyEmailOtp(email, sandbox->mails().last().code)));
    EXPECT_EQ(SupabaseReady::client()->auth().currentUser()->email, email);
}

TEST_F(Bootstrap, AStoredSessionIsNotRecoveredAfterALogout) {
    start();
    signIn();
    // Failing storage makes signOut fail and leaves the stored session in place. That the same
    // session is recovered once the marker is cleared proves that the marker alone held it back.
    fakePlatform().secureStorage.failing = true;
    CorvanaExplicitLogoutMarker::mark();
    EXPECT_TRUE(failureOf(session->signOut()).is<StateError>());
    fakePlatform().secureStorage.failing = false;
    EXPECT_FALSE(wait(tempiRecoverPersistedEmployeeOtpSession(SupabaseReady::client())));
    CorvanaExplicitLogoutMarker::clear();
    EXPECT_TRUE(wait(tempiRecoverPersistedEmployeeOtpSession(SupabaseReady::client())));
}

TEST(EmployeeOtpRecovery, HoldsForFiveMinutesOnTheSameLink) {
    tempiRememberEmployeeOtpPostAuthRecovery(u"invite"_s, u"/route"_s);
    EXPECT_FALSE(tempiHasRecentEmployeeOtpPostAuthRecovery(u"other"_s, u"/route"_s));
    // A clock set back by a second does not count as recent, and the limit is exclusive: 299 s
    // holds, 300 s does not.
    for (const auto& [age, recent] : {std::pair{-1s, false}, {299s, true}, {300s, false}}) {
        setNow(kTestStart + age);
        EXPECT_EQ(tempiHasRecentEmployeeOtpPostAuthRecovery(u"invite"_s, u"/route"_s), recent);
    }
}

} // namespace
} // namespace tempi
