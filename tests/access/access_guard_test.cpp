/*
 * Runs the access guard against a test backend under a test clock and compares the statuses it
 * publishes, in order, with what the backend and local facts allow. The fixture records statuses
 * and cache invalidations through two subscriptions. The tests then alter the sandbox user,
 * disturb the access procedure or move the clock, and read the record.
 */
#include "access/corvana_explicit_logout_marker.h"
#include "access/tempi_access_caches.h"
#include "access/tempi_access_guard.h"
#include "sandbox/procedures/product_access.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

using enum TempiAccessStatus;

constexpr const char* kProcedure = "rpc_product_access_v1";

struct AccessGuard : testing::Test {
    void signInAs(Account account) {
        backend.signInAs(account);
        pump();
    }

    sandbox::User& owner() { return backend.company().users.front(); }
    const TempiAccessState& state() const { return guard->state().value(); }

    TestBackend backend;
    std::shared_ptr<TempiAccessGuard> guard = TempiAccessGuard::start(backend.client());
    QList<TempiAccessStatus> seen;
    int invalidations = 0;
    Subscription states = guard->state().listen([this] { seen.append(state().status); });
    Subscription caches = tempiOnAccessCachesInvalidated([this] { ++invalidations; });
};

TEST_F(AccessGuard, FollowsTheBackendAndKeepsTheScopeThroughAnOutage) {
    signInAs(Account::owner);
    // One check at sign-in and three more in 90 s make the 4 calls. The second is lost, yet no
    // status is published and no cache is emptied, so the outage leaves the scope as it was.
    backend.faults().drop(kProcedure).nth(2);
    advance(90s);
    EXPECT_EQ(backend.count(kProcedure), 4);
    EXPECT_EQ(seen, (QList{checking, allowed}));
    EXPECT_EQ(invalidations, 0);

    owner().role = u"team_manager"_s;
    advance(30s);
    EXPECT_EQ(state().scope.actor, TempiAccessActor::teamManager);
    owner().visibility = sandbox::Visibility::none;
    advance(30s);
    EXPECT_EQ(seen, (QList{checking, allowed, allowed, refused}));
    EXPECT_EQ(invalidations, 2);
}

TEST_F(AccessGuard, AdmitsNobodyWithoutAnAnswer) {
    backend.faults().drop(kProcedure);
    signInAs(Account::owner);
    EXPECT_FALSE(state().scope.allowed);
    wait(guard->revalidate());
    EXPECT_EQ(seen, (QList{checking, unavailable, allowed}));
}

TEST_F(AccessGuard, EventsDuringACheckCauseOneMore) {
    backend.faults().delay(kProcedure, 2s);
    signInAs(Account::owner);
    owner().visibility = sandbox::Visibility::none;
    // These requests arrive while the first check is still delayed by 2 s. They merge into one
    // further check, hence 2 calls, and that one sees the changed visibility.
    TempiAccessRevalidation::notify();
    TempiAccessRevalidation::notify();
    wait(guard->revalidate());
    EXPECT_EQ(state().status, refused);
    EXPECT_EQ(backend.count(kProcedure), 2);
}

TEST_F(AccessGuard, OneUsersLateAnswerNeverAdmitsTheNext) {
    // The owner's answer is still under way when the outsider signs in, so "allowed" must not
    // appear in the record.
    backend.faults().delay(kProcedure, 2s);
    signInAs(Account::owner);
    signInAs(Account::outsider);
    advance(3s);
    backend.signOut();
    EXPECT_EQ(seen, (QList{checking, checking, refused, signedOut}));
}

TEST_F(AccessGuard, LocalFactsCloseThePageWithoutTheBackend) {
    // The grant ends at 42 s, between the stops at 40 s and 45 s. Calls are dropped from 40 s on,
    // so the refusal has to come from the end time already held.
    backend.sandbox().state<sandbox::ReviewerGrantState>().validUntil = now() + 42s;
    signInAs(Account::reviewer);
    advance(40s);
    backend.faults().drop(kProcedure).always();
    advance(5s);
    CorvanaExplicitLogoutMarker::mark();
    advance(5s);
    EXPECT_EQ(seen, (QList{checking, allowed, refused, loggedOut}));
}

} // namespace
} // namespace tempi
