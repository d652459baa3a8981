/*
 * Reads the agent roster and saves changes to it, against the sandbox backend. The roster comes
 * from one call and the owner's archived agents from a second, whose rows are merged in; losing
 * the second costs only those rows, while a wrong answer to the first means no roster at all.
 * Writes are checked by reading the roster again.
 */
#include "data/api/tempi_agent_profiles_api.h"
#include "data/tempi_expected_work_cache.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiAgentProfilesApi;

struct AgentProfilesApi : ApiTest {
    // Fails the test by an exception if no roster could be read, so it serves only where one is
    // expected.
    QList<TempiAgentProfile> agents(bool includeOwnerArchived = false) const {
        return wait(fetchAgentProfiles(api, {workspaceId(), includeOwnerArchived})).value().agents;
    }
};

TEST_F(AgentProfilesApi, ArchivedAgentsAreAddedOnceAndTheirLossIsSilent) {
    // The archived member leaves the plain roster of 24 and comes back at its end when archived
    // agents are asked for.
    company().members[1].archived = true;
    EXPECT_EQ(agents().size(), 24);
    EXPECT_EQ(agents(true).last().userUid, member(1).userUid);

    const JsonObject fresh{{"agent_profile_id", "fresh"}};
    // Of these five entries one is added: the first is already in the roster, the next two name no
    // agent, and the last repeats "fresh". So 24 becomes 25.
    faults().answer("rpc_owner_archived_agents_v1",
                    JsonArray{JsonObject{{"id", member(0).agentProfileId}}, JsonObject(), 7, fresh, fresh});
    EXPECT_EQ(agents(true).size(), 25);

    // This account still gets its own nine agents when it asks for archived ones, and nothing is
    // logged.
    signInAs(Account::teamManager);
    EXPECT_EQ(agents(true).size(), 9);
    EXPECT_TRUE(logLines().isEmpty());
    signInAs(Account::trackingOnly);
    EXPECT_FALSE(wait(fetchAgentProfiles(api, {workspaceId()})));
}

TEST_F(AgentProfilesApi, AnAnswerThatIsNoRosterFailsWhileAnEmptyRosterIsOne) {
    const JsonObject empty{{"workspace_id", workspaceId()}, {"can_edit", true}, {"agents", JsonArray()}};
    faults().answer("rpc_get_agent_profiles", empty);
    const auto read = wait(fetchAgentProfiles(api, {workspaceId()}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->workspaceId, workspaceId());
    EXPECT_TRUE(read->agents.isEmpty());
    // The same roster wrapped in an array of one is accepted too.
    faults().answer("rpc_get_agent_profiles", JsonArray{empty});
    EXPECT_TRUE(wait(fetchAgentProfiles(api, {workspaceId()})));

    // A roster needs a workspace id that is text and not blank, and a list of agents. Each of the
    // six answers lacks one of these and leaves one line in the log.
    for (const Json& wrong : {Json(JsonArray{"unexpected", 7}), Json(JsonObject{{"unexpected", 7}}), Json(),
                              Json(JsonObject{{"workspace_id", workspaceId()}, {"agents", "none"}}),
                              Json(JsonObject{{"workspace_id", " "}, {"agents", JsonArray()}}),
                              Json(JsonObject{{"workspace_id", 7}, {"agents", JsonArray()}})}) {
        faults().answer("rpc_get_agent_profiles", wrong);
        EXPECT_FALSE(wait(fetchAgentProfiles(api, {workspaceId(), true}))) << wrong.toUtf8().toStdString();
    }
    EXPECT_EQ(logLines().filter(u"fetchAgentProfiles error"_s).size(), 6);
}

TEST_F(AgentProfilesApi, SavesAProfileItsPortraitAndItsPublicName) {
    const QString id = member(3).agentProfileId;
    // Read before the save: the step of one tells holders of cached expected work that it is out
    // of date.
    const int revision = TempiExpectedWorkCache::revision().value();
    wait(upsertAgentProfile(api, {.workspaceId = workspaceId(), .agentProfileId = id, .salaryFcfa = 150'000}));
    EXPECT_EQ(TempiExpectedWorkCache::revision().value(), revision + 1);

    const QString url = wait(uploadAgentAvatar(api, {workspaceId(), id, "picture", u"image/png"_s, u"PNG"_s}));
    // The path holds the workspace and the agent, and ends in .jpg even though a PNG was sent.
    EXPECT_TRUE(url.endsWith(u"/tempi-agents/%1/%2/1773843600000000.jpg"_s.arg(workspaceId(), id)))
        << url.toStdString();
    wait(setAgentAvatarUrl(api, {workspaceId(), id, url}));
    // As an agent id, ".." would climb out of the folder of the workspace.
    EXPECT_ANY_THROW(wait(uploadAgentAvatar(api, {workspaceId(), u".."_s, "picture", u"image/png"_s, u"png"_s})));

    wait(upsertAgentCodeAlias(api, {workspaceId(), id, u" Yann "_s, 0}));
    // The revision no longer holds: the backend's refusal reaches the caller.
    EXPECT_ANY_THROW(wait(upsertAgentCodeAlias(api, {workspaceId(), id, u"Outdated"_s, 0})));

    const TempiAgentProfile saved = agents()[3];
    EXPECT_EQ(saved.salaryFcfa, 150'000);
    EXPECT_EQ(saved.avatarUrl, url);
    EXPECT_EQ(saved.auteurInvozaAlias, u"Yann"_s);
}

} // namespace
} // namespace tempi
