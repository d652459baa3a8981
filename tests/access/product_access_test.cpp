/*
 * Follows an access answer from the backend through the decision to the scope, and checks which
 * actor, sections and rights come out. One test takes real sandbox accounts, another builds
 * answers by hand, and the last one turns failures of the call into decisions. The helpers reduce
 * each step to a value that can be compared, such as the section names joined into one text. A
 * failed call must still give a decision, with a reason and a flag that tells an outage from a
 * refusal.
 */
#include "access/tempi_access_scope.h"
#include "support/backend/test_backend.h"
#include "support/domain/all_sections.h"

namespace tempi {
namespace {

constexpr const char* kProcedure = "rpc_product_access_v1";

TempiProductAccessDecision decisionOf(const TestBackend& backend) {
    return wait(TempiSupabaseProductAccessController(backend.client()).checkAccess());
}

// The answer is taken by value and marked as allowed, so the differences seen below come from the
// other fields.
TempiAccessScope scopeOf(JsonObject answer) {
    return TempiAccessScope::fromDecision(TempiProductAccessDecision::fromMap(answer.set("allowed", true)), u"user"_s);
}

// Names follow the order of allSections(), so the expected texts must list them in that order too.
QString sectionsOf(const TempiAccessScope& scope) {
    QStringList names;
    for (const auto section : allSections()) {
        if (scope.canAccessSection(section)) names.append(tempiSectionName(section));
    }
    return names.join(u' ');
}

TEST(ProductAccess, GivesEachAccountItsActorAndSections) {
    // The trailing space belongs to the text: the pieces are joined as they stand and compared
    // exactly.
    const QString activity = u"overview presence productivity input apps appsDomains appsUrls appsRecent "_s;
    const QString team = u"planning agents performance sanctions primes reliquats sav payslips downloads"_s;
    const QString everything = activity + u"screenshots fraud "_s + team + u" exports settings"_s;
    // The last column says whether the account is limited to its own data. It matters as much as
    // the sections: teamManager and internalStaff get the same ones and differ only there. The
    // outsider is not self-limited, but has no section at all.
    const std::tuple<Account, QString, QString, bool> cases[] = {
        {Account::owner, u"clientOwner"_s, everything, false},
        {Account::internalOwner, u"internalOwner"_s, everything, false},
        {Account::teamManager, u"teamManager"_s, activity + team, false},
        {Account::internalStaff, u"internalStaff"_s, activity + team, true},
        {Account::employee, u"workspaceEmployee"_s, activity + team, true},
        {Account::trackingOnly, u"trackingOnlyCollaborator"_s, activity + u"performance downloads"_s, true},
        {Account::selfViewer, u"identitySelfViewer"_s, activity + u"downloads"_s, true},
        {Account::selfOperator, u"identitySelfOperator"_s, activity + u"downloads"_s, true},
        {Account::reviewer, u"workspaceReviewer"_s, u"overview planning performance exports"_s, false},
        {Account::outsider, u"unknown"_s, QString(), false},
    };
    TestBackend backend;
    for (const auto& [account, actor, sections, selfOnly] : cases) {
        backend.signInAs(account);
        const auto scope = TempiAccessScope::fromDecision(decisionOf(backend), backend.client()->userId());
        EXPECT_EQ(tempiActorName(scope.actor), actor);
        EXPECT_EQ(sectionsOf(scope), sections);
        EXPECT_EQ(scope.requiresSelfScope(), selfOnly) << actor.toStdString();
    }
}

TEST(ProductAccess, TellsTheKindsOfOwnerAndOfLimitedMemberApart) {
    JsonObject scoped{{"source", "identity_scoped_owner_v1"}};
    EXPECT_TRUE(scopeOf(scoped).canViewWorkspaceAntiFraud());
    EXPECT_FALSE(scopeOf(scoped).canManageSharedWorkspace());
    // set() changes the object itself, so the changes add up from line to line. An empty role is
    // not the same as no role: it takes away the view that the source alone had given.
    EXPECT_FALSE(scopeOf(scoped.set("role", "")).canViewWorkspaceAntiFraud());
    EXPECT_FALSE(scopeOf(scoped.set("role", "app_owner")).canAccessInternalOwnerControls());
    EXPECT_TRUE(scopeOf({{"role", " Owner "}}).canManageSharedWorkspace());

    JsonObject preTeam{{"role", "employee"}, {"source", "pre_team_existing_membership"}, {"visibility_scope", "self"}};
    EXPECT_EQ(scopeOf(preTeam).actor, TempiAccessActor::trackingOnlyCollaborator);
    // The wider visibility alone turns the collaborator into an employee; role and source stay the
    // same.
    EXPECT_EQ(scopeOf(preTeam.set("visibility_scope", "team")).actor, TempiAccessActor::workspaceEmployee);
    // The helper sets "allowed" to true, yet a reviewer profile combined with the owner role
    // closes the scope again.
    EXPECT_FALSE(scopeOf({{"role", "owner"}, {"access_profile", " Reviewer_Workspace_Readonly"}}).allowed);
}

TEST(ProductAccess, TurnsEveryMishapIntoARefusal) {
    TestBackend backend(Account::owner);
    const auto expect = [&](const QString& reason, bool unavailable) {
        const auto decision = decisionOf(backend);
        EXPECT_FALSE(decision.allowed);
        EXPECT_EQ(decision.reason, reason);
        EXPECT_EQ(decision.isUnavailable(), unavailable) << reason.toStdString();
    };
    backend.faults().drop(kProcedure);
    expect(u"access_check_error"_s, true);
    // The delay of 13 s outlasts the time allowed for a check and gets a reason of its own, apart
    // from a lost connection.
    backend.faults().delay(kProcedure, 13s);
    expect(u"access_check_timeout"_s, true);
    // PostgREST reports a function it cannot find as PGRST202, which counts as an outage.
    // PostgreSQL's 42501 below means insufficient privilege and counts as a true refusal.
    backend.faults().fail(kProcedure, "PGRST202");
    expect(u"entitlement_unavailable"_s, true);
    backend.faults().answer(kProcedure, JsonArray{});
    expect(u"empty_access_response"_s, true);
    backend.faults().fail(kProcedure, "42501");
    expect(u"access_denied"_s, false);
    // Only a real boolean admits: the text "true" is a refusal, even beside the owner role.
    backend.faults().answer(kProcedure, JsonObject{{"allowed", "true"}, {"role", "owner"}});
    expect(u"access_denied"_s, false);
    backend.signOut();
    expect(u"not_authenticated"_s, false);
}

} // namespace
} // namespace tempi
