/*
 * Reads a roster through the service, the repository and the test API, and checks that members
 * chosen by user id come out as their agent profile ids.
 */
#include "support/data/test_api.h"
#include "viewmodel/tempi_agent_profiles_source.h"

namespace tempi {
namespace {

struct AgentProfilesSource : ApiTest {};

TEST_F(AgentProfilesSource, GivesTheDisplayScopeTheChosenMembersAgentsForTheSignedInUser) {
    const auto source =
        tempiAgentProfilesSource(std::make_shared<TempiService>(std::make_shared<TempiRepository>(api)));
    EXPECT_EQ(source.signedInUserId(), client()->userId());
    // Two unset ids would pass the comparison above.
    ASSERT_TRUE(source.signedInUserId());

    const TempiAgentDisplaySelection chosen{workspaceId(), QSet<QString>{member(0).userUid, member(2).userUid}};
    const auto roster = wait(source.read(workspaceId()));
    // Guards the dereference of roster below.
    ASSERT_TRUE(tempiAgentDisplayProfilesUsable(chosen, roster));
    EXPECT_EQ(tempiAgentDisplayIds(chosen, &*roster),
              (QSet<QString>{member(0).agentProfileId, member(2).agentProfileId}));
}

} // namespace
} // namespace tempi
