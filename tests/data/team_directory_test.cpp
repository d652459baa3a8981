/*
 * Checks who gets the team directory, when two reads share a request, and what a change of access
 * or session does to a read in progress. Reads that overlap join one request, but an invalidation
 * separates later reads from earlier ones. The scope revision must survive an invalidation when
 * nobody's scope has changed.
 */
#include "data/tempi_team_directory.h"

#include "access/tempi_access_caches.h"
#include "data/api/tempi_scoped_access_api.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

constexpr auto kDirectory = "rpc_visible_team_directory_v1";

TEST(TeamDirectory, GivesAManagerTheirOwnTeamOnly) {
    TestBackend backend(Account::teamManager);
    const sandbox::User& manager = backend.company().user(Account::teamManager);

    const auto groups = wait(tempiLoadWorkspaceTeamGroups(backend.client(), backend.workspaceId()));

    ASSERT_EQ(groups.size(), 1);
    EXPECT_TRUE(tempiWorkspaceTeamUserUids(groups, manager.teamId).value().contains(manager.uid));
    // The count and the list of users come as separate values, and they must agree.
    EXPECT_EQ(groups[0].teamGroup->userUids.size(), groups[0].memberCount);
}

TEST(TeamDirectory, SharesARunningRequestUnlessAccessChanged) {
    TestBackend backend(Account::owner);
    const auto read = [&] { return tempiReadVisibleTeamDirectory(backend.client(), backend.workspaceId()); };

    wait(all(read(), read()));
    EXPECT_EQ(backend.count(kDirectory), 1);

    // The read in progress began before the invalidation, so the next one may not join it: one
    // request from above plus these two makes 3.
    const auto before = read();
    tempiInvalidateAccessCaches(backend.workspaceId());
    wait(all(before, read()));
    EXPECT_EQ(backend.count(kDirectory), 3);
}

// A new revision empties every cache that depends on who is in scope, so only a change may bring one: here the teams
// that the member pages list were once added to the company by their first read.
TEST(TeamDirectory, KeepsItsRevisionWhateverWasReadMeanwhile) {
    TestBackend backend(Account::owner);
    const auto read = [&] { return wait(tempiReadVisibleTeamDirectory(backend.client(), backend.workspaceId())); };
    const TempiVisibleTeamDirectory before = read();

    const QList<TempiWorkspaceTeam> managed =
        wait(TempiScopedAccessSupabaseService::listWorkspaceTeams(backend.client(), backend.workspaceId()));
    // Invalidating changes nobody's scope, so the directory read after it must carry the same
    // revision.
    tempiInvalidateAccessCaches(backend.workspaceId());
    const TempiVisibleTeamDirectory after = read();

    EXPECT_EQ(after.scopeRevision, before.scopeRevision);
    EXPECT_EQ(after.teams.size(), managed.size());
}

TEST(TeamDirectory, IsNotHandedToSomeoneWhoSignedOutMeanwhile) {
    TestBackend backend(Account::owner);
    const auto read = [&] { return tempiReadVisibleTeamDirectory(backend.client(), backend.workspaceId()); };
    backend.faults().delay(kDirectory, 5s);

    const auto running = read();
    // One second into a delay of five, the request is still running when the user signs out.
    advance(1s);
    backend.signOut();

    EXPECT_EQ(failureOf(running).message(), u"tempi_team_scope_mismatch"_s);
    // With nobody signed in, a new read fails for want of an actor, not because of a mismatch.
    EXPECT_EQ(failureOf(read()).message(), u"tempi_team_actor_required"_s);
}

} // namespace
} // namespace tempi
