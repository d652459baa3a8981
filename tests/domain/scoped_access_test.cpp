#include "core/clock.h"
#include "domain/people/tempi_scoped_access.h"

namespace tempi {
namespace {

TEST(ScopedInvite, RightsFollowTheStatusInAnyCase) {
    struct Case {
        const char* status;
        bool revoke, reissue, remove;
    };
    for (const Case& each : {Case{"ACTIVE", true, true, true}, Case{"consumed", false, false, true},
                             Case{"expired", false, true, true}, Case{"Deleted", false, false, false}}) {
        const auto invite = TempiScopedInvite::fromMap(JsonObject{{"id", "i"}, {"status", each.status}});
        EXPECT_EQ(invite.canRevoke(), each.revoke) << each.status;
        EXPECT_EQ(invite.canReissue(), each.reissue) << each.status;
        EXPECT_EQ(invite.canDelete(), each.remove) << each.status;
    }
    EXPECT_FALSE(TempiScopedInvite::fromMap(JsonObject{{"copyable_link", "  "}}).copyableLink);
}

TEST(ScopedInviteRequest, RefusesInTheOrderOfItsFields) {
    TempiScopedInviteRequest request{.workspaceId = u"w"_s,
                                     .teamId = u"t"_s,
                                     .invitedEmail = u" a@b.test "_s,
                                     .jobTitle = u"Livreur"_s,
                                     .expiresAt = now() + 24h};
    EXPECT_EQ(request.validate(), std::nullopt);
    EXPECT_EQ(request.normalizedEmail(), u"a@b.test"_s);
    request.expiresAt = now();
    EXPECT_EQ(request.validate(), u"La date d'expiration doit être future."_s);
    request.jobTitle = u" "_s;
    EXPECT_EQ(request.validate(), u"Le poste est obligatoire."_s);
    request.invitedEmail = u"a b@c.test"_s;
    EXPECT_EQ(request.validate(), u"Saisissez une adresse e-mail valide."_s);
    request.teamId.clear();
    EXPECT_EQ(request.validate(), u"Choisissez une équipe."_s);
    request.workspaceId = u"  "_s;
    EXPECT_EQ(request.validate(), u"Workspace Tempiro requis."_s);
}

TEST(ScopedCollaborator, TakesTheDirectoryFirstAndCountsAnInactiveOneAsArchived) {
    const Json row = JsonObject{{"request_id", "r"},    {"member_id", "m-row"},     {"team_id", "t-row"},
                                {"employee_email", ""}, {"email", "row@demo.test"}, {"tempi_active", true}};
    const auto joined = TempiScopedCollaborator::fromMap(row, JsonObject{{"member_id", "m-dir"}, {"team_name", "V"}});
    EXPECT_EQ(joined.memberId, u"m-dir"_s);
    EXPECT_EQ(joined.teamId, u"t-row"_s);
    EXPECT_EQ(joined.email, u"row@demo.test"_s);
    EXPECT_EQ(joined.displayName, u"row@demo.test"_s);
    EXPECT_TRUE(joined.canChangeTeam());

    const auto inactive = TempiScopedCollaborator::fromMap(JsonObject{{"request_id", "r"}}, JsonObject());
    EXPECT_TRUE(inactive.archived);
    EXPECT_FALSE(inactive.canChangeTeam());
}

TEST(DeliveryTeamRole, IsNamedByItsExactSystemKey) {
    EXPECT_EQ(tempiDeliveryTeamRoleFromSystemKey(u"delivery_manager"_s), TempiDeliveryTeamRole::manager);
    EXPECT_EQ(tempiDeliveryTeamRoleFromSystemKey(u"Delivery"_s), std::nullopt);
    EXPECT_EQ(tempiDeliveryTeamRoleJobTitle(TempiDeliveryTeamRole::supervisor), u"Superviseur livraison"_s);
}

TEST(LernixCapability, ReadsItsStatusAndLabel) {
    const auto capability = TempiLernixInviteCapability::fromMap(
        JsonObject{{"status", "missing_workspace"}, {"workspace_name", " Wouri "}, {"workspace_id", ""}});
    EXPECT_EQ(capability.status, TempiLernixInviteStatus::missingWorkspace);
    EXPECT_EQ(capability.workspaceLabel, u"Wouri"_s);
    EXPECT_EQ(capability.workspaceId, std::nullopt);
    EXPECT_EQ(capability.message, u"Invitation Lernix prête"_s);
    EXPECT_EQ(TempiLernixInviteCapability::fromMap(JsonObject{{"status", "weird"}}).status,
              TempiLernixInviteStatus::backendPending);
}

} // namespace
} // namespace tempi
