/*
 * Checks when the directory cache calls its loader, reuses its list or discards a result. The
 * tests complete or fail the loads by hand, in the order in which the loader was called, and move
 * the clock between them.
 */
#include "data/tempi_workspace_directory_cache.h"

#include "core/process_wide.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

using Workspaces = TempiWorkspaceDirectoryCache::Workspaces;

struct WorkspaceDirectoryCache : testing::Test {
    Future<Workspaces> load(bool force = false, const QString& user = u"awa"_s) {
        return processWide<TempiWorkspaceDirectoryCache>().load(
            {.scope = {.userId = user}, .force = force, .loader = [this] { return loads.emplaceBack().future(); }});
    }

    const Workspaces list{{.workspaceId = u"w"_s}};
    QList<Completer<Workspaces>> loads;
};

TEST_F(WorkspaceDirectoryCache, LoadsOnceWhileFresh) {
    const auto first = load();
    // Even a forced load joins one that is still running.
    const auto joined = load(true);
    loads[0].complete(list);
    EXPECT_EQ(wait(first), wait(joined));

    // The list is fresh at 29 seconds and is loaded again at 30.
    advance(29s);
    EXPECT_EQ(wait(load()), list);
    EXPECT_EQ(loads.size(), 1);
    advance(1s);
    load();
    EXPECT_EQ(loads.size(), 2);
}

TEST_F(WorkspaceDirectoryCache, HoldsOffAfterAFailureAndFallsBackOnTheHeldList) {
    const auto failed = load();
    loads[0].fail(NetworkError());
    EXPECT_TRUE(failureOf(failed).is<NetworkError>());
    // A new load is refused just after the failure and allowed 5 seconds later.
    EXPECT_EQ(failureOf(load()).message(), u"tempi_workspace_directory_retry_pending"_s);

    advance(5s);
    const auto retried = load();
    loads[1].complete(list);
    wait(retried);

    const auto forced = load(true);
    loads[2].fail(NetworkError());
    // With a list already held, a failed refresh returns that list instead of the error.
    EXPECT_EQ(wait(forced), list);
}

TEST_F(WorkspaceDirectoryCache, DropsAListReadForAnotherUserOrBeforeAnAccessChange) {
    const auto ofAwa = load();
    // Asking for another user invalidates the load still running for the first.
    const auto ofPaul = load(false, u"paul"_s);
    loads[0].complete(list);
    EXPECT_TRUE(failureOf(ofAwa).is<TempiWorkspaceDirectoryInvalidated>());

    tempiInvalidateAccessCaches();
    loads[1].complete(list);
    EXPECT_TRUE(failureOf(ofPaul).is<TempiWorkspaceDirectoryInvalidated>());
    EXPECT_FALSE(load(false, u"paul"_s).isDone());
}

} // namespace
} // namespace tempi
