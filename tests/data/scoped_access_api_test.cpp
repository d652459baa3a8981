#include "data/api/tempi_delivery_invite_api.h"
#include "data/api/tempi_limited_management_api.h"
#include "data/api/tempi_scoped_access_api.h"

#include "access/supabase_ready.h"
#include "access/tempi_access_caches.h"
#include "core/clock.h"
#include "support/backend/scripted_transport.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

namespace Scoped = TempiScopedAccessSupabaseService;
namespace Limited = TempiLimitedManagementSupabaseService;

struct ScopedAccess : testing::Test, TestBackend {
    ScopedAccess() : TestBackend(Account::owner) {}

    QList<TempiWorkspaceTeam> teams() const { return wait(Scoped::listWorkspaceTeams(client(), workspaceId())); }
    QList<TempiWorkspaceMember> members() const { return wait(Scoped::listWorkspaceMembers(client(), workspaceId())); }
    QList<TempiScopedInvite> invites() const { return wait(Scoped::listScopedInvites(client(), workspaceId())); }

    TempiWorkspaceTeam teamWithKey(const QString& key) const {
        for (const auto& team : teams())
            if (team.systemKey == key) return team;
        return {};
    }

    TempiScopedInviteRequest request(const QString& teamId) const {
        return {.workspaceId = workspaceId(),
                .teamId = teamId,
                .invitedEmail = u"  Nouvelle.Personne@Demo.test "_s,
                .jobTitle = u"Collaboratrice Tempiro"_s,
                .expiresAt = now() + 7 * 24h};
    }
};

TEST_F(ScopedAccess, TeamsCarryTheirApplicationsAndWritesChangeLaterReads) {
    const auto owners = teamWithKey(u"owners"_s);
    ASSERT_FALSE(owners.id.isEmpty());
    EXPECT_TRUE(owners.allowedProducts && owners.allowedProducts->contains(u"tempi"_s));

    const auto created = wait(Scoped::createWorkspaceTeam(client(), {.workspaceId = workspaceId(),
                                                                     .name = u"  Montage vidéo "_s,
                                                                     .description = u"  "_s,
                                                                     .applicationKeys = {u"tempi"_s},
                                                                     .iconKey = u"video"_s,
                                                                     .colorHex = u"#9C27B0"_s}));
    EXPECT_EQ(lastParameters("rpc_save_workspace_team_applications_v2")["p_name"].text(), u"Montage vidéo"_s);
    EXPECT_TRUE(lastParameters("rpc_save_workspace_team_applications_v2")["p_description"].isNull());
    EXPECT_EQ(created.iconKey, u"video"_s);

    wait(Scoped::updateWorkspaceTeam(
        client(), {.workspaceId = workspaceId(), .teamId = created.id, .name = created.name, .isActive = false}));
    const auto all = teams();
    const auto archived = std::ranges::find(all, created.id, &TempiWorkspaceTeam::id);
    EXPECT_FALSE(archived->isActive);
    EXPECT_EQ(archived->allowedProducts, QStringList{u"tempi"_s});

    const auto stale = Scoped::updateWorkspaceTeam(client(), {.workspaceId = workspaceId(),
                                                              .teamId = created.id,
                                                              .name = u"Autre"_s,
                                                              .allowedProducts = QStringList{},
                                                              .expectedRevision = created.revision});
    EXPECT_EQ(failureOf(stale).backendCode(), u"40001"_s);
}

TEST_F(ScopedAccess, AMemberIsSwitchedAndAssignedAgainstWhatWasSeen) {
    const auto member = members().at(1);
    const TempiMemberTeamsApi::ActiveChange off{workspaceId(), *member.agentProfileId, false, true};
    wait(TempiMemberTeamsApi::setMemberActive(client(), off));
    EXPECT_FALSE(members().at(1).isActive);
    EXPECT_EQ(failureOf(TempiMemberTeamsApi::setMemberActive(client(), off)).backendCode(), u"40001"_s);

    const auto sales = teamWithKey(u"sales"_s);
    const TempiMemberTeamsApi::TeamsChange change{workspaceId(),
                                                  *member.memberId,
                                                  *member.userUid,
                                                  {sales.id, member.assignedTeamIds().first()},
                                                  member.assignedTeamIds()};
    wait(TempiMemberTeamsApi::setMemberTeams(client(), change));
    EXPECT_EQ(members().at(1).assignedTeamIds().size(), 2);
    EXPECT_EQ(failureOf(TempiMemberTeamsApi::setMemberTeams(client(), change)).backendCode(), u"40001"_s);
}

TEST_F(ScopedAccess, InvitationsFollowTheirLifeCycle) {
    const auto before = invites();
    ASSERT_GE(before.size(), 3);
    const auto sales = teamWithKey(u"sales"_s);
    const auto created = wait(Scoped::createScopedInvite(client(), request(sales.id)));
    EXPECT_EQ(created.invitedEmail, u"nouvelle.personne@demo.test"_s);
    EXPECT_EQ(lastParameters("tempi_create_agent_invitation_v1")["p_expires_at"].text().right(1), u"Z"_s);
    EXPECT_EQ(invites().size(), before.size() + 1);

    const auto reissued = wait(Scoped::reissueScopedInvite(client(), created.id));
    EXPECT_TRUE(reissued.copyableLink);
    EXPECT_TRUE(wait(Scoped::revokeScopedInvite(client(), created.id)));
    EXPECT_TRUE(wait(Scoped::deleteScopedInvite(client(), before.first().id)));
    EXPECT_EQ(wait(Limited::cleanup(client(), workspaceId(), u"invite"_s, {})), 3);
    EXPECT_TRUE(invites().isEmpty());
}

TEST_F(ScopedAccess, TheDeliveryStateFollowsTheMailLog) {
    const auto created = wait(Scoped::createScopedInvite(client(), request(teamWithKey(u"sales"_s).id)));
    SupabaseReady::markReady(client());
    const auto read = tempiInvitationDeliveryReader(workspaceId(), created.id);
    ASSERT_TRUE(read);
    EXPECT_EQ(wait((*read)()), u"queued"_s);
    EXPECT_TRUE(sandbox().mails().isEmpty());
    EXPECT_EQ(wait((*read)()), u"accepted"_s);
    EXPECT_EQ(sandbox().mails().last().to, u"nouvelle.personne@demo.test"_s);
}

TEST_F(ScopedAccess, RequestsAreCheckedBeforeTheyAreSent) {
    auto invalid = request(u"team"_s);
    invalid.expiresAt = now() - 1s;
    EXPECT_EQ(failureOf(Scoped::createScopedInvite(client(), invalid)).message(),
              u"La date d'expiration doit être future."_s);
    invalid.invitedEmail = u"personne@demo"_s;
    EXPECT_EQ(failureOf(TempiCourierInviteSupabaseService::create(client(), invalid, u"s"_s)).message(),
              u"Saisissez une adresse e-mail valide."_s);
    EXPECT_EQ(count("tempi_create_agent_invitation_v1"), 0);
}

TEST_F(ScopedAccess, DeliveryInvitationsNeedAStoreAndLinksSendNoMail) {
    const auto stores = wait(TempiCourierInviteSupabaseService::stores(client(), workspaceId()));
    ASSERT_FALSE(stores.isEmpty());
    const auto manager = teamWithKey(u"delivery_manager"_s);
    wait(TempiDeliveryStaffInviteSupabaseService::createStaff(client(), request(manager.id), stores.first().storeId,
                                                              true));
    EXPECT_TRUE(lastParameters("tempi_create_agent_invitation_v1")["p_receive_cash"].isTrue());

    const auto link =
        wait(TempiManualInvitationService::prepare(client(), request(manager.id), stores.first().storeId, false));
    EXPECT_TRUE(link.copyableLink);
    EXPECT_TRUE(sandbox().mails().isEmpty());

    const auto transport = ScriptedTransport::install();
    transport->reply(JsonObject{{"email_queued", true}, {"manual_share", true}});
    EXPECT_EQ(failureOf(TempiManualInvitationService::prepare(client(), request(manager.id), {}, false)).message(),
              u"manual_invitation_contract_not_confirmed"_s);
}

TEST_F(ScopedAccess, ARefusalIsNotAnEmptyList) {
    signInAs(Account::teamManager);
    const int revision = TempiScopedAccessCacheRevision::currentFor(workspaceId());
    const auto refused = failureOf(Scoped::listScopedInvites(client(), workspaceId()));
    EXPECT_EQ(refused.backendCode(), u"42501"_s);
    EXPECT_GT(TempiScopedAccessCacheRevision::currentFor(workspaceId()), revision);
}

TEST_F(ScopedAccess, CollaboratorsAreJoinedWithTheirDirectoryEntry) {
    const auto collaborators = wait(Scoped::listScopedCollaborators(client(), workspaceId()));
    ASSERT_EQ(collaborators.size(), 3);
    EXPECT_TRUE(collaborators.at(0).canChangeTeam());
    EXPECT_TRUE(collaborators.at(2).archived);

    const auto target = teamWithKey(u"sales"_s);
    wait(Limited::changeTeam(client(), workspaceId(), collaborators.at(0).requestId, target.id));
    wait(Scoped::setScopedCollaboratorArchived(client(), collaborators.at(1).requestId, true));
    const auto after = wait(Scoped::listScopedCollaborators(client(), workspaceId()));
    EXPECT_EQ(after.at(0).teamId, target.id);
    EXPECT_TRUE(after.at(1).archived);
    EXPECT_EQ(wait(Limited::cleanup(client(), workspaceId(), u"member"_s, {})), 2);
}

TEST_F(ScopedAccess, UnconfirmedAnswersFail) {
    const auto transport = ScriptedTransport::install();
    transport->reply(false);
    EXPECT_EQ(failureOf(Limited::changeTeam(client(), u"w"_s, u"r"_s, u"t"_s)).message(),
              u"Team change not confirmed"_s);
    transport->reply("3");
    EXPECT_EQ(failureOf(Limited::cleanup(client(), u"w"_s, u"invite"_s, {})).message(), u"Cleanup not confirmed"_s);
    transport->reply(JsonArray{});
    EXPECT_EQ(failureOf(loadTempiTeamApplications(client())).message(), u"application_catalog_unavailable"_s);
    transport->reply(u"oops"_s);
    EXPECT_EQ(wait(TempiLernixInviteSupabaseService::canCreateInvite(client(), u"w"_s)).status,
              TempiLernixInviteStatus::backendPending);
}

} // namespace
} // namespace tempi
