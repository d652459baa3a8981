/*
 * Removes an agent in two steps: a preview yields the agent's revision, and the removal must
 * present that revision to be accepted. Failures come either from the backend, and removalError
 * turns them into French advice, or from the API itself when an answer does not have the expected
 * form. The fixture picks an agent who can be removed, whichever account is signed in.
 */
#include "data/api/tempi_agent_profiles_api.h"
#include "data/api/tempi_agent_removal_api.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

constexpr const char* kPreview = "rpc_preview_workspace_agent_removal_v1";

struct AgentRemoval : ApiTest {
    /// Someone other than the owner, whose own account cannot be removed.
    const sandbox::Member& removed() const { return member(member(0).userUid == client()->userId() ? 1 : 0); }
    TempiAgentRemovalApi::Agent agent() const { return {workspaceId(), removed().agentProfileId}; }

    // Read anew at each call, so it shows the backend's state after a removal, not a kept list.
    QStringList roster() const {
        QStringList ids;
        const auto result = wait(TempiAgentProfilesApi::fetchAgentProfiles(api, {.workspaceId = workspaceId()}));
        for (const auto& each : result->agents) ids.append(each.agentProfileId);
        return ids;
    }
};

TEST_F(AgentRemoval, PreviewsThenRemovesAgainstTheRevisionAndTheRosterLosesTheAgent) {
    const auto preview = wait(TempiAgentRemovalApi::preview(client(), agent()));
    EXPECT_EQ(preview.agentProfileId, removed().agentProfileId);
    EXPECT_FALSE(preview.workspaceName.isEmpty());

    const TempiAgentRemovalApi::Removal removal{workspaceId(), preview.agentProfileId, preview.revision, u"Départ"_s};
    wait(TempiAgentRemovalApi::remove(client(), removal));
    EXPECT_FALSE(roster().contains(removed().agentProfileId));
    // Member 2 is never the one removed, as the fixture picks 0 or 1, so this shows that the
    // others stay.
    EXPECT_TRUE(roster().contains(member(2).agentProfileId));

    // The same removal sent twice: its revision is used up and the agent gone, so the answer is
    // not a success but the advice to reload. Settling turns the failure into a value that can be
    // inspected.
    const auto again = settle(TempiAgentRemovalApi::remove(client(), removal));
    pump();
    EXPECT_EQ(TempiAgentRemovalApi::removalError(wait(again).failure()),
              u"Retrait non confirmé. Rechargez la liste avant de réessayer."_s);
}

TEST_F(AgentRemoval, RefusesAStaleRevisionAndMalformedAnswers) {
    const auto preview = wait(TempiAgentRemovalApi::preview(client(), agent()));
    // One character more makes the revision differ from the one just previewed, as if the agent
    // had changed in between.
    const auto stale = wait(settle(TempiAgentRemovalApi::remove(
        client(), {workspaceId(), preview.agentProfileId, preview.revision + u"0"_s, u"Départ"_s})));
    EXPECT_EQ(TempiAgentRemovalApi::removalError(stale.failure()),
              u"Cet agent a changé. Rechargez sa fiche avant de réessayer."_s);

    // Each change spoils one field: the history would not be kept, the revision is a number
    // instead of text, or the workspace is another.
    for (const JsonObject& changes : {JsonObject{{"history_preserved", false}}, JsonObject{{"revision", 3}},
                                      JsonObject{{"workspace_id", "other"}}}) {
        overwrite(kPreview, changes);
        const auto failed = wait(settle(TempiAgentRemovalApi::preview(client(), agent())));
        EXPECT_EQ(failed.failure().message(), u"Invalid removal preview"_s);
    }
    // The call itself succeeds here. A receipt that does not say accepted must still count as a
    // failure, or the agent would be reported as removed.
    faults().tamper("rpc_remove_workspace_agent_v1",
                    [](const Json& answer) { return JsonObject(answer.members()).set("accepted", false); });
    // The altered previews are used up, so this one is genuine and the failure below can come only
    // from the receipt.
    const auto fresh = wait(TempiAgentRemovalApi::preview(client(), agent()));
    const auto refused = wait(settle(
        TempiAgentRemovalApi::remove(client(), {workspaceId(), fresh.agentProfileId, fresh.revision, u"Départ"_s})));
    EXPECT_EQ(refused.failure().message(), u"Invalid removal receipt"_s);
}

TEST_F(AgentRemoval, ProtectsTheOwnersOwnAccount) {
    // The errors are built by hand, as no backend is needed to check the wording. The message text
    // picks the advice: the second error has a code of no meaning and is still explained.
    EXPECT_EQ(TempiAgentRemovalApi::removalError(BackendError(u"42501"_s, u"workspace_owner_protected"_s)),
              u"Ce propriétaire ou votre propre compte ne peut pas être retiré ici."_s);
    EXPECT_EQ(TempiAgentRemovalApi::removalError(BackendError(u"XX"_s, u"workspace_identity_conflict"_s)),
              u"Les identités liées sont incohérentes. Aucun retrait effectué."_s);
}

} // namespace
} // namespace tempi
