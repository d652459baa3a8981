/*
 * Checks how the list of accessible workspaces is read and how it governs the user's current
 * choice. A choice lasts across forced reads while the list still offers it. A read overtaken by
 * an access change is repeated, unless the user has changed as well.
 */
#include "data/api/tempi_workspace_api.h"
#include "data/tempi_workspace_directory_cache.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiWorkspaceApi;

constexpr auto kList = "rpc_list_accessible_workspaces";

struct WorkspaceApi : ApiTest {
    OptionalText choice() const { return api->workspaceSelection.resolve(client()->userId()); }
};

TEST_F(WorkspaceApi, KeepsTheChoiceWithinTheList) {
    signInAs(Account::internalOwner);
    const auto options = wait(fetchAccessibleWorkspaces(api));
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(choice(), workspaceId());

    EXPECT_TRUE(wait(logAppOwnerWorkspaceSwitch(api, options[1].workspaceId)));
    EXPECT_FALSE(wait(logAppOwnerWorkspaceSwitch(api, u" "_s)));
    wait(fetchAccessibleWorkspaces(api, {.force = true}));
    EXPECT_EQ(choice(), options[1].workspaceId);

    // The earlier choice is gone from this list, and the current workspace lacks the right to be
    // viewed, so the choice moves to the one that has it.
    faults().answer(kList, JsonArray{JsonObject{{"workspace_id", "hidden"}, {"is_current", true}},
                                     JsonObject{{"workspace_id", "only"}, {"can_view", true}}});
    wait(fetchAccessibleWorkspaces(api, {.force = true}));
    EXPECT_EQ(choice(), u"only"_s);
}

TEST_F(WorkspaceApi, AnInvalidatedReadIsRepeatedForTheSameUserOnly) {
    faults().delay(kList, 1s).always();
    const auto repeated = fetchAccessibleWorkspaces(api);
    // This falls within the delay of one second, so the first answer is discarded and a second
    // request follows.
    tempiInvalidateAccessCaches();
    EXPECT_EQ(wait(repeated).size(), 2);
    EXPECT_EQ(count(kList), 2);

    const auto overtaken = fetchAccessibleWorkspaces(api, {.force = true});
    signInAs(Account::employee);
    EXPECT_TRUE(failureOf(overtaken).is<TempiWorkspaceDirectoryInvalidated>());

    faults().answer(kList, JsonObject());
    EXPECT_EQ(failureOf(fetchAccessibleWorkspaces(api)).message(), u"tempi_workspace_directory_invalid"_s);
}

} // namespace
} // namespace tempi
