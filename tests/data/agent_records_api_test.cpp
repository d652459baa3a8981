/*
 * Covers the records kept about an agent: replaced email addresses, salaries, accompaniment codes
 * and seniority. Replacing an address or setting a code yields an empty optional on success and a
 * French explanation otherwise, which the fixture turns into plain strings. Former addresses and
 * salaries are kept between calls, so the tests count backend calls and switch accounts while a
 * read is under way, to show when a kept answer may be used.
 */
#include "data/api/tempi_agent_email_api.h"
#include "data/api/tempi_agent_employment_api.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiAgentAccompanimentCodeApi;
using namespace TempiAgentEmailHistory;
using testing::StartsWith;

constexpr auto kHistory = "rpc_agent_email_history_v1";
constexpr auto kFacts = "rpc_get_agent_employment_facts_v1";

struct AgentRecordsApi : ApiTest {
    // Always names the address the member had at the start, so a second replacement in the same
    // test refers to an outdated one.
    std::string replace(const QString& newEmail) {
        const auto refusal = wait(TempiAgentEmailReplaceApi::replaceAgentEmail(
            api, {workspaceId(), member(7).agentProfileId, firstEmail, newEmail}));
        return refusal.value_or(u"done"_s).toStdString();
    }
    std::string setCode(int index, const QString& code) {
        const auto refusal = wait(setAgentAccompanimentCode(api, {workspaceId(), member(index).agentProfileId}, code));
        return refusal.value_or(u"done"_s).toStdString();
    }
    auto facts() { return TempiAgentEmploymentApi::fetchAgentEmploymentFacts(api, workspaceId()); }
    void search(const QString& text) {
        ensure(api, {workspaceId(), text, [this] { ++loads; }});
    }

    // Copied when the fixture is built, since the member's address changes during a test.
    const QString firstEmail = member(7).email;
    int loads = 0;
};

TEST_F(AgentRecordsApi, ARefusedReplacementIsExplainedInFrench) {
    EXPECT_THAT(replace(member(0).email), StartsWith("Cette nouvelle adresse est déjà liée"));
    // A fault without always() spends itself on one call, so the replacement further down goes
    // through.
    faults().drop("rpc_replace_member_email_v1");
    EXPECT_THAT(replace(u"neuve@wouri.test"_s), StartsWith("Connexion impossible."));
    faults().fail("rpc_replace_member_email_v1", "XX000");
    EXPECT_THAT(replace(u"neuve@wouri.test"_s), StartsWith("Impossible de remplacer"));
    EXPECT_EQ(replace(u"neuve@wouri.test"_s), "done");
    EXPECT_THAT(replace(u"autre@wouri.test"_s), StartsWith("L’adresse de cet employé a changé"));
}

TEST_F(AgentRecordsApi, FormerAddressesAreReadOnceForEachAccount) {
    replace(u"neuve@wouri.test"_s);
    // A blank search asks nothing; otherwise the count below would be two.
    search(u" "_s);
    faults().drop(kHistory);
    // Four searches, one request: even a failed read is not repeated until the workspace is
    // forgotten.
    for (int round = 0; round < 2; ++round) {
        search(u"a"_s);
        search(u"ab"_s);
        advance(1s);
    }
    EXPECT_EQ(count(kHistory), 1);

    forget(workspaceId());
    search(u"a"_s);
    advance(1s);
    // The callback ran for the read that succeeded, not for the one that was dropped.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(entriesFor(api, workspaceId()), (QList<TempiAgentEmailChange>{{member(7).userUid, firstEmail}}));
    signInAs(Account::employee);
    // What was read for one account must not show for the next.
    EXPECT_TRUE(entriesFor(api, workspaceId()).isEmpty());
}

TEST_F(AgentRecordsApi, AHistoryReadBeforeAReplacementNeverCoversTheOneReadAfter) {
    replace(u"neuve@wouri.test"_s);
    // The first read is still on its way when the workspace is forgotten and read again. Its late
    // answer must neither replace the newer one nor call back, so loads ends at one.
    faults().delay(kHistory, 5s);
    search(u"a"_s);
    pump();
    forget(workspaceId());
    faults().answer(kHistory, JsonObject{{"user_uid", member(7).userUid}, {"old_email", "neuve@wouri.test"}});
    search(u"a"_s);
    advance(10s);
    EXPECT_EQ(entriesFor(api, workspaceId()).value(0).oldEmail, u"neuve@wouri.test"_s);
    EXPECT_EQ(loads, 1);
}

TEST_F(AgentRecordsApi, SalariesAreSharedBetweenCallsButNeverBetweenAccounts) {
    faults().drop(kFacts);
    EXPECT_TRUE(failureOf(facts()).is<NetworkError>());
    const auto first = facts();
    // A failure is not kept: this pair of calls asks anew and shares one request, which makes two
    // with the dropped one.
    EXPECT_EQ(wait(facts())[member(0).agentProfileId].declaredCurrentSalaryFcfa, member(0).salaryFcfa);
    EXPECT_EQ(wait(facts()), wait(first));
    EXPECT_EQ(count(kFacts), 2);

    signInAs(Account::internalOwner);
    faults().delay(kFacts, 5s);
    const auto overtaken = facts();
    // The read has to be under way before the account changes; otherwise it would simply belong to
    // the new account. It then ends in a StateError instead of handing salaries to someone else.
    pump();
    signInAs(Account::employee);
    EXPECT_EQ(failureOf(facts()).backendCode(), u"42501"_s);
    EXPECT_TRUE(failureOf(overtaken).is<StateError>());
}

TEST_F(AgentRecordsApi, AnAccompanimentCodeBelongsToOneAgentUntilItIsCleared) {
    // Normalising removes the inner tab as well as the outer spaces and raises the letters: "
    // ab\t12 " becomes "AB12".
    EXPECT_EQ(setCode(0, tempiNormalizeAccompanimentCode(u" ab\t12 "_s)), "done");
    EXPECT_EQ(wait(fetchAgentAccompanimentCode(api, {workspaceId(), member(0).agentProfileId})),
              (TempiAccompanimentCode{u"AB12"_s, true}));
    EXPECT_THAT(setCode(1, u"AB12"_s), StartsWith("Ce code d’accompagnement est déjà utilisé"));
    EXPECT_THAT(setCode(1, u"AB"_s), StartsWith("Code d’accompagnement : 4 à 12"));
    // An empty code clears the entry, which frees "AB12" for the other agent.
    EXPECT_EQ(setCode(0, {}), "done");
    EXPECT_EQ(setCode(1, u"AB12"_s), "done");
    faults().loseAnswer("rpc_set_agent_accompaniment_code_v1");
    EXPECT_THAT(setCode(1, u"CD34"_s), StartsWith("Impossible d’enregistrer"));
}

TEST(Seniority, CountsWholeMonths) {
    // Starting on a 31st, a month is full only when that day number is reached: 29 February still
    // counts none and 30 July five. An end before the start counts as less than a month, and 26
    // months read as two years and two months.
    const QDate start(2020, 1, 31);
    const std::pair<QDate, QString> cases[] = {{{2019, 5, 1}, u"moins d'un mois"_s},
                                               {{2020, 2, 29}, u"moins d'un mois"_s},
                                               {{2020, 7, 30}, u"5 mois"_s},
                                               {{2021, 1, 31}, u"1 an"_s},
                                               {{2022, 3, 31}, u"2 ans 2 mois"_s}};
    for (const auto& [end, label] : cases) EXPECT_EQ(tempiSeniorityLabel(tempiSeniorityMonths(start, end)), label);
}

} // namespace
} // namespace tempi
