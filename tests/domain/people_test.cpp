/*
 * Covers how people are read, filtered and changed within a workspace: agent profiles, teams, the
 * remembered workspace, the right to write, and the texts shown when a change fails. A thread
 * through the filters is that an absent set means no restriction while an empty set means nobody;
 * mixing them up would show everyone where no one was meant. Texts are trimmed before ids are
 * compared, but their case counts.
 */
#include "domain/people/tempi_agent_display_scope.h"
#include "domain/people/tempi_agent_profile.h"
#include "domain/people/tempi_member_management_error.h"
#include "domain/people/tempi_member_status_filter.h"
#include "domain/people/tempi_teams.h"
#include "domain/workspace/tempi_workspace.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

TEST(People, AnAgentIsReadFromFallbackKeysAndOddRowsAreSkipped) {
    // The 7 is not an object and is dropped without losing the agent after it. The profile falls
    // back from one key to the next: "id" gives the agent id, the sex gives the civility when that
    // is empty, and the second photo key replaces a blank avatar. The platforms arrive as the text
    // of a database array.
    const auto result = TempiAgentProfilesResult::fromMap(Json::parse(R"({"can_edit": "yes", "agents": [7, {
        "id": "a", "display_label": " Awa \n Ngo ", "civility": "", "sex": "F", "avatar_url": " ",
        "profile_photo_url": "p", "salary_fcfa": "nan", "device_platforms": "{windows,android}"}]})"));

    EXPECT_TRUE(result.canEdit);
    // The whole profile is compared, so the fields not named here must keep their defaults; the
    // salary sent as "nan" therefore has to stay unset.
    const TempiAgentProfile expected{.agentProfileId = u"a"_s,
                                     .displayName = u"Agent"_s,
                                     .displayLabel = u"Awa Ngo"_s,
                                     .displayFirstName = {},
                                     .civility = u"Mme"_s,
                                     .avatarUrl = u"p"_s,
                                     .devicePlatforms = {u"windows"_s, u"android"_s}};
    EXPECT_EQ(result.agents, QList{expected});
}

TEST(People, ATeamAndAMemberNarrowWhoIsShown) {
    // Awa belongs to team t only through the list of teams, her single team being another one;
    // Paul has only the single team. Both ways must count as membership.
    const TempiVisibleTeamDirectory directory{
        .teams = {{.id = u"t"_s}},
        .members = {{.userUid = u"awa"_s, .teamId = u"other"_s, .teamIds = {u"other"_s, u"t"_s}},
                    {.userUid = u"paul"_s, .teamId = u"t"_s},
                    {.userUid = u"gone"_s, .teamId = u"t"_s, .isArchived = true}},
    };
    const auto shown = [&](const OptionalText& team, const OptionalText& user) {
        return tempiWorkspaceDisplayUserUids(directory.teamGroups(), team, user);
    };
    using Uids = QSet<QString>;

    // With nothing chosen there is no set at all, which lifts the filter.
    EXPECT_FALSE(shown({}, {}));
    EXPECT_EQ(shown(u"t"_s, {}), (Uids{u"awa"_s, u"paul"_s}));
    // An archived member can still be shown when chosen alone, but no longer counts in the team,
    // so team and member together leave nobody.
    EXPECT_EQ(shown({}, u"gone"_s), Uids{u"gone"_s});
    EXPECT_EQ(shown(u"t"_s, u"gone"_s), Uids());
    // An unknown team gives an empty set; falling back to no filter would show the whole
    // workspace.
    EXPECT_EQ(shown(u"unknown"_s, {}), Uids());
}

TEST(Workspaces, AChoiceDoesNotOutliveItsUser) {
    TempiWorkspaceSelectionContext selection;
    selection.remember(u" awa"_s, u"w "_s);
    EXPECT_EQ(selection.resolve(u"awa"_s), u"w"_s);
    // Asking for another user clears the choice, so the order of these lines matters: Awa's own
    // workspace is gone afterwards.
    EXPECT_FALSE(selection.resolve(u"paul"_s));
    EXPECT_FALSE(selection.resolve(u"awa"_s));
}

TEST(Workspaces, AWriteNeedsBothRightsAndTheSelectedWorkspacesOwnResult) {
    struct Case {
        TempiWorkspaceAction action;
        bool allowed;
    };
    // Both flags must be set, and both workspace ids must be equal once trimmed. Two absent or two
    // blank ids are equal as well, yet give no right, since no workspace is then known. "W" and
    // "w" are different workspaces.
    const Case cases[] = {
        {{false, u"w"_s, true, u"w"_s}, false},
        {{true, u"w"_s, false, u"w"_s}, false},
        {{true, u"w"_s, true, std::nullopt}, false},
        {{true, u"w"_s, true, u""_s}, false},
        {{true, u" "_s, true, u" \t"_s}, false},
        {{true, u"w"_s, true, u"w"_s}, true},
        {{true, u"w "_s, true, u"\t w"_s}, true},
        {{true, std::nullopt, true, u"w"_s}, false},
        {{true, std::nullopt, true, std::nullopt}, false},
        {{true, u"W"_s, true, u"w"_s}, false},
        {{true, u"w2"_s, true, u"w"_s}, false},
    };
    for (const auto& [action, allowed] : cases)
        EXPECT_EQ(tempiWorkspaceActionAllowed(action), allowed)
            << action.canManage << " " << trimmed(action.loadedWorkspaceId).toStdString() << " "
            << action.backendCanEdit << " " << trimmed(action.selectedWorkspaceId).toStdString();
}

TEST(People, AFailedMemberChangeIsExplainedByItsCodeFirstThenByItsReason) {
    const QString conflict = u"Ce membre a été modifié ailleurs. Actualisez la liste avant de recommencer."_s;
    const QString slow =
        u"Le service a mis trop de temps à répondre. Actualisez pour vérifier le résultat avant de réessayer."_s;
    const QString unconfirmed =
        u"La modification n’a pas pu être confirmée. Actualisez la liste pour vérifier le résultat."_s;
    // A code with a meaning of its own wins over the reason: member_not_ready under PT409 is a
    // conflict, and identity_mismatch under 42501 a matter of rights. Only the general P0001 lets
    // the reason decide. It may stand inside a longer text, but its case must match. Codes are
    // compared whole, so 4090 is not 409, and errors that did not come from the backend stay
    // unconfirmed whatever their text says.
    const std::pair<Failure, QString> cases[] = {
        {BackendError(u"40001"_s, u""_s), conflict},
        {BackendError(u"PT409"_s, u"member_not_ready"_s), conflict},
        {BackendError(u"409"_s, u"HTTP 409"_s), conflict},
        {BackendError(u"42501"_s, u"identity_mismatch"_s),
         u"Votre compte ne peut pas gérer les membres de cet espace."_s},
        {BackendError(u"57014"_s, u""_s), slow},
        {BackendError(u"504"_s, u""_s), slow},
        {BackendError(u"P0001"_s, u"rule active_team_required: team t2"_s),
         u"Une équipe sélectionnée est inactive. Actualisez les équipes puis ajustez votre sélection."_s},
        {BackendError(u"P0001"_s, u"member_not_ready"_s),
         u"Le profil du membre n’est pas encore validé. Vérifiez son inscription avant de changer ses équipes."_s},
        {BackendError(u"P0001"_s, u"identity_mismatch"_s),
         u"Le profil du membre et son compte ne correspondent pas. Aucun changement n’a été appliqué."_s},
        {BackendError(u"P0001"_s, u"scoped_employee_reactivation_forbidden"_s),
         u"Ce membre possède un autre accès. Sa réactivation nécessite de vérifier son profil existant."_s},
        {BackendError(u"P0001"_s, u"MEMBER_NOT_READY"_s), unconfirmed},
        {BackendError(u"4090"_s, u""_s), unconfirmed},
        {NetworkError(u"member_not_ready"_s), unconfirmed},
        {StateError(u"409"_s), unconfirmed},
    };
    for (const auto& [failure, text] : cases)
        EXPECT_EQ(tempiMemberManagementError(failure), text) << failure.text().toStdString();
}

TEST(People, TheDisplayScopeTurnsTheChosenUsersIntoTheirAgentsOfTheSelectedWorkspace) {
    // The user may be absent, as for a4 below, an agent not linked to any account.
    const auto agent = [](const QString& id, const QString& workspace, const OptionalText& user) {
        return TempiAgentProfile{.agentProfileId = id, .workspaceId = workspace, .userUid = user};
    };
    const TempiAgentProfilesResult profiles{
        .workspaceId = u"w"_s,
        .agents = {agent(u"a1"_s, u"w"_s, u"awa"_s), agent(u"a2"_s, u"w"_s, u"paul"_s),
                   agent(u"a3"_s, u"other"_s, u"awa"_s), agent(u"a4"_s, u"w"_s, std::nullopt)}};
    const TempiAgentDisplaySelection everybody{u"w"_s, std::nullopt};
    const TempiAgentDisplaySelection nobody{u"w"_s, QSet<QString>{}};
    const TempiAgentDisplaySelection awa{u"w"_s, QSet<QString>{u"awa"_s, u"ghost"_s}};

    // Everybody and nobody can be answered without looking at an agent, which is why the null
    // profiles below are allowed for those two selections.
    EXPECT_FALSE(tempiAgentDisplayNeedsProfiles(everybody));
    EXPECT_FALSE(tempiAgentDisplayNeedsProfiles(nobody));
    EXPECT_TRUE(tempiAgentDisplayNeedsProfiles(awa));
    EXPECT_EQ(tempiAgentDisplayIds(everybody, nullptr), std::nullopt);
    EXPECT_EQ(tempiAgentDisplayIds(nobody, nullptr), QSet<QString>());
    // Awa's agent in the other workspace is left out, and the user "ghost", who has no agent here,
    // simply adds nothing.
    EXPECT_EQ(tempiAgentDisplayIds(awa, &profiles), QSet<QString>{u"a1"_s});

    EXPECT_TRUE(tempiAgentDisplayProfilesUsable(awa, profiles));
    EXPECT_FALSE(tempiAgentDisplayProfilesUsable(awa, std::nullopt));
    // Profiles loaded for one workspace must not answer for another, as after a switch from w to
    // w2.
    EXPECT_FALSE(tempiAgentDisplayProfilesUsable({u"w2"_s, awa.userUids}, profiles));

    // The key follows the workspace, the user and the members, whatever their order.
    EXPECT_EQ(tempiAgentDisplayScopeKey(awa, u"me"_s), u"w|me|awa,ghost"_s);
    // A QSet has no fixed order, so the key must put its members in one; otherwise equal
    // selections could get different keys.
    EXPECT_EQ(tempiAgentDisplayScopeKey({u"w"_s, QSet<QString>{u"ghost"_s, u"awa"_s}}, u"me"_s), u"w|me|awa,ghost"_s);
    EXPECT_EQ(tempiAgentDisplayScopeKey({std::nullopt, std::nullopt}, std::nullopt), u"||all"_s);
    // Nobody ends in an empty part where everybody ends in "all", so the two never share a key.
    EXPECT_EQ(tempiAgentDisplayScopeKey(nobody, u"me"_s), u"w|me|"_s);
}

TEST(People, AStoredStatusFilterNamingNoFilterListsEveryMember) {
    using enum TempiMemberStatusFilter;
    for (const auto filter : {all, active, inactive})
        EXPECT_EQ(tempiMemberStatusFilterNamed(tempiMemberStatusFilterName(filter)), filter);
    // The round trip above would still pass if the names changed on both sides; this fixes the
    // stored text itself.
    EXPECT_EQ(tempiMemberStatusFilterName(inactive), u"inactive"_s);
    // Names are matched with their case, so "Active" is no filter and falls back to all, like an
    // empty text.
    EXPECT_EQ(tempiMemberStatusFilterNamed(u"Active"), all);
    EXPECT_EQ(tempiMemberStatusFilterNamed(u""), all);
}

} // namespace
} // namespace tempi
