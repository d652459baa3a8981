#include "domain/people/tempi_agent_profile.h"
#include "domain/people/tempi_teams.h"
#include "domain/workspace/tempi_workspace.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

TEST(People, AnAgentIsReadFromFallbackKeysAndOddRowsAreSkipped) {
    const auto result = TempiAgentProfilesResult::fromMap(Json::parse(R"({"can_edit": "yes", "agents": [7, {
        "id": "a", "display_label": " Awa \n Ngo ", "civility": "", "sex": "F", "avatar_url": " ",
        "profile_photo_url": "p", "salary_fcfa": "nan", "device_platforms": "{windows,android}"}]})"));

    EXPECT_TRUE(result.canEdit);
    const TempiAgentProfile expected{.agentProfileId = u"a"_s,
                                     .displayName = u"Agent"_s,
                                     .displayLabel = u"Awa Ngo"_s,
                                     .displayFirstName = u"Agent"_s,
                                     .civility = u"Mme"_s,
                                     .avatarUrl = u"p"_s,
                                     .devicePlatforms = {u"windows"_s, u"android"_s}};
    EXPECT_EQ(result.agents, QList{expected});
}

TEST(People, ATeamAndAMemberNarrowWhoIsShown) {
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

    EXPECT_FALSE(shown({}, {}));
    EXPECT_EQ(shown(u"t"_s, {}), (Uids{u"awa"_s, u"paul"_s}));
    EXPECT_EQ(shown({}, u"gone"_s), Uids{u"gone"_s});
    EXPECT_EQ(shown(u"t"_s, u"gone"_s), Uids());
    EXPECT_EQ(shown(u"unknown"_s, {}), Uids());
}

TEST(Workspaces, AChoiceDoesNotOutliveItsUser) {
    TempiWorkspaceSelectionContext selection;
    selection.remember(u" awa"_s, u"w "_s);
    EXPECT_EQ(selection.resolve(u"awa"_s), u"w"_s);
    EXPECT_FALSE(selection.resolve(u"paul"_s));
    EXPECT_FALSE(selection.resolve(u"awa"_s));
}

TEST(Workspaces, AWriteNeedsBothRightsAndTheSelectedWorkspacesOwnResult) {
    struct Case {
        TempiWorkspaceAction action;
        bool allowed;
    };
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

} // namespace
} // namespace tempi
