/*
 * Checks the plain functions that merge, sort, filter and save member profiles, and the rule that
 * picks the principal owner. Each test builds its profiles by hand through uid() and member(),
 * calls one function and compares the whole result, so order and omissions count as much as
 * values. Only the owner test touches process-wide state, the deployment's configured address.
 */
#include "core/literals.h"
#include "core/process_wide.h"
#include "platform/deployment.h"
#include "support/core/test_world.h"
#include "viewmodel/tempi_member_directory.h"
#include "viewmodel/tempi_member_rules.h"

#include <gtest/gtest.h>

namespace tempi {
namespace {

const QString kWorkspace = u"w"_s;

// The number fills the last place of a UUID, so it must stay a single digit to keep the length
// right. The letters at the front matter too: they give toUpper() something to change in the merge
// test.
QString uid(int number) {
    return u"abcdef00-0000-4000-8000-00000000000%1"_s.arg(number);
}

TempiMemberProfile member(int number, const QString& name) {
    return {.userUid = uid(number),
            .workspaceId = kWorkspace,
            .displayName = name,
            .tempiEligible = true,
            .effectiveEligible = true};
}

TEST(MemberMerge, ListsEachPersonOnceWithTheirAgentsState) {
    TempiMemberProfile repeated = member(1, u"Repeated"_s);
    // The same person as Ana, with the uid in capitals. The name "Repeated" is absent from the
    // expected lines, so uids match whatever their case and the first entry wins.
    repeated.userUid = repeated.userUid.toUpper();
    const TempiAgentProfilesResult agents{
        .workspaceId = kWorkspace,
        .agents = {{.agentProfileId = u"a2"_s, .userUid = uid(2), .displayName = u"bruno"_s},
                   {.agentProfileId = u"a3"_s, .userUid = uid(3), .isActive = true, .isArchived = true},
                   {.agentProfileId = u"a4"_s,
                    .userUid = uid(4),
                    .displayName = u"Dora"_s,
                    .roleCode = u"Super-Owner"_s,
                    .isActive = true},
                   {.agentProfileId = u"a5"_s, .displayName = u"Eli"_s, .isActive = true},
                   {.agentProfileId = u"a5"_s, .displayName = u"Eli again"_s}}};
    // The entry for uid(9) has neither name nor eligibility and must not be listed. The last
    // argument names the principal owner, which is what puts Ana in the main owner group.
    const auto merged = tempiMergeAgentProfilesIntoMembers(
        agents, {member(3, u"Cleo"_s), member(2, u"Zed"_s), member(1, u"Ana"_s), repeated, {.userUid = uid(9)}},
        uid(1));

    // One line of text per person; blank parts are dropped, so an active member shows no gap where
    // the suspension reason would stand.
    QStringList lines;
    for (const auto& entry : merged) {
        lines.append(joinNonBlank({entry.displayName, entry.primaryGroupId, entry.suspensionReason,
                                   tempiMemberIsActive(entry) ? u"active"_s : QString()},
                                  u" "));
    }
    // Bruno takes his agent's name over "Zed", while Cleo keeps hers because her agent has none.
    // Archived outweighs active for Cleo. Dora comes from her agent alone, and the second "a5"
    // adds nothing. A failure stops the test here, before merged[4] is indexed.
    ASSERT_EQ(lines, QStringList({u"Ana tempi-main-owner active"_s, u"bruno tempi-client-employees agent_inactive"_s,
                                  u"Cleo tempi-client-employees archive"_s, u"Dora tempi-client-owners active"_s,
                                  u"Eli tempi-client-employees active"_s}));
    // An agent without a user still needs a unique uid, so one is derived from the agent profile;
    // it belongs to no account and cannot be selected.
    EXPECT_EQ(merged[4].userUid, u"agent-profile:a5"_s);
    EXPECT_FALSE(tempiMemberIsSelectable(merged[4]));
}

TEST(MemberMerge, SortsByLabelWhateverItsCaseAndKeepsTheOrderOfEqualLabels) {
    TempiMemberProfile byEmail = member(4, QString());
    // member() stored a null string, which still counts as a value in the optional. Resetting it
    // leaves no name at all, so the email becomes the label and sorts between "ana" and "cleo".
    byEmail.displayName.reset();
    byEmail.email = u"bea@demo.test"_s;
    const auto sorted = tempiSortedMembers(
        {member(1, u"cleo"_s), member(2, u"Ana"_s), member(3, u"CLEO"_s), byEmail, member(5, u"ana"_s)});
    QStringList uids;
    for (const auto& entry : sorted) uids.append(entry.userUid);
    EXPECT_EQ(uids, QStringList({uid(2), uid(5), uid(4), uid(1), uid(3)}));
}

TEST(MemberDirectory, HoldsTheChosenWorkspacesPeopleOrEverybodyWithoutOne) {
    TempiMemberProfile elsewhere = member(2, u"Bruno"_s);
    elsewhere.workspaceId = u"other"_s;
    const QList members{member(1, u"Ana"_s), elsewhere};
    const auto names = [&](const TempiMemberDirectoryScope& scope) {
        QStringList listed;
        for (const auto& entry : tempiResolveMemberDirectory(scope, members, {}))
            listed.append(entry.displayName.value_or(QString()));
        return listed;
    };
    const TempiMemberDirectoryScope owner{.authUserId = uid(1), .canView = true};
    // No workspace chosen lists both people. Each later call changes one condition: a workspace
    // narrows the list, while a missing right to view, selfOnly or a missing signed-in user
    // empties it.
    EXPECT_EQ(names(owner), QStringList({u"Ana"_s, u"Bruno"_s}));
    EXPECT_EQ(names({.authUserId = uid(1), .workspaceId = kWorkspace, .canView = true}), QStringList{u"Ana"_s});
    EXPECT_EQ(names({.authUserId = uid(1), .workspaceId = kWorkspace}), QStringList());
    EXPECT_EQ(names({.authUserId = uid(1), .selfOnly = true, .canView = true}), QStringList());
    EXPECT_EQ(names({.canView = true}), QStringList());
}

TEST(MemberSave, KeepsWhatTheAnswerDoesNotCarry) {
    // The team id is missing from the second profile and is kept from the first; the team name is
    // in both, and the second one's is used.
    const auto kept = tempiPreserveMemberProfileScope({.isOnline = true, .teamId = u"old"_s, .teamName = u"Old"_s},
                                                      {.teamName = u"New"_s, .isArchived = true});
    EXPECT_EQ(kept, (TempiMemberProfile{.teamId = u"old"_s, .teamName = u"New"_s}));
}

TEST(PrincipalOwner, IsAnInternalOwnerOrTheConfiguredAddress) {
    const TempiAccessScope legacy{.actor = TempiAccessActor::internalOwner, .accessSource = u" Legacy_role"_s};
    EXPECT_EQ(tempiPrincipalOwnerUserUid({.actor = TempiAccessActor::internalOwner}, {}, u" u "_s), u"u"_s);

    processWide<Deployment>().principalOwnerEmail.reset();
    // An owner whose access comes from the legacy role is not enough alone: with no configured
    // address there is no principal owner. Once the address is set, it matches despite the capital
    // and the trailing space.
    EXPECT_EQ(tempiPrincipalOwnerUserUid(legacy, {}, u"u"_s), std::nullopt);
    processWide<Deployment>().principalOwnerEmail = u"boss@demo.test"_s;
    EXPECT_EQ(tempiPrincipalOwnerUserUid(legacy, u"Boss@demo.test "_s, u"u"_s), u"u"_s);
}

} // namespace
} // namespace tempi
