/*
 * Checks the performance, team ranking, salary policy and bonus calls against the sandbox backend,
 * mostly by spoiling correct answers and expecting a precise error. An answer is accepted only if
 * its scope, paging, identities and amounts agree with the request and with each other; one bad
 * row refuses the whole page. Saves are judged by what the backend echoes, and reads under way are
 * refused once another account has signed in. The fixture supplies the month and team queries,
 * which the tests adjust before reading.
 */
#include "data/api/tempi_bonus_api.h"
#include "data/api/tempi_monthly_performance_api.h"
#include "data/api/tempi_team_performance_api.h"
#include "data/tempi_expected_work_cache.h"
#include "sandbox/company/figures.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiMonthlyPerformanceApi;
using namespace TempiTeamPerformanceApi;
using namespace TempiRecallsBonusApi;

constexpr auto kMonth = "rpc_performance_month_display_cached_v1";
constexpr auto kTeam = "rpc_team_performance_month_v1";

/// A change to an answer and to each of its rows, and the error that it must cause.
struct Spoilt {
    JsonObject page;
    JsonObject rows;
    // Compared as a whole text, so a case also proves which check refused the answer.
    const char* message;
};

struct PerformanceApi : testing::Test, TestApi {
    PerformanceApi() : TestApi(Account::owner, {.company = {.members = 8}}) {
        // The month query names its members explicitly, so all eight are expected back on one
        // page.
        for (int index = 0; index < 8; ++index) month.agentProfileIds.append(member(index).agentProfileId);
    }

    // Takes a callable rather than a started read, because every case needs a new request after
    // its change has been set up.
    void expectRefusals(const char* procedure, auto read, const QList<Spoilt>& cases) {
        for (const Spoilt& each : cases) {
            // The case is captured by copy, since the handler runs only when an answer arrives and
            // must not depend on the loop variable.
            faults().tamper(procedure, [each](const Json& answer) {
                const auto spoil = [&](const Json& row) { return JsonObject(row.members()).setAll(each.rows); };
                // Page changes are applied after the rows have been rebuilt. A case that sets
                // "rows" itself therefore replaces the rebuilt list instead of being overwritten
                // by it.
                return JsonObject(answer.members()).set("rows", answer["rows"].rows(spoil)).setAll(each.page);
            });
            SCOPED_TRACE(testing::Message() << Json(each.page) << Json(each.rows));
            EXPECT_EQ(failureOf(read()).message().toStdString(), each.message);
        }
    }

    PageQuery month{workspaceId(), kYesterday, kCompanyZone};
    TeamQuery team{workspaceId(), kYesterday, kCompanyZone};
};

TEST_F(PerformanceApi, PastPresentAndFutureMonthsHoldTogetherAndAgreeWithTheActivity) {
    for (const auto& [later, status] : {std::pair{-1, u"closed"_s}, {0, u"current"_s}, {1, u"future"_s}}) {
        // The offsets -1, 0 and 1 give the months before, of and after yesterday, each with the
        // status it must carry.
        month.month = startOfMonth(kYesterday, later);
        const auto page = wait(fetchCachedMonthlyPerformancePage(api, month));
        ASSERT_EQ(page.result.rows.size(), 8);
        EXPECT_EQ(page.nextOffset, std::nullopt);
        // The span is built from the dates in the answer and in the company's zone, so the seconds
        // in each row can be compared with a sum taken directly from the activity.
        const auto span = sandbox::spanOf(page.result.start, page.result.end, kCompanyZone);
        for (const TempiPerformanceRow& row : page.result.rows) {
            EXPECT_EQ(row.monthlyPerformance.value().progress->status, status);
            EXPECT_EQ(row.productiveSeconds,
                      totalsOf(company().activity(*company().findMember(row.agentProfileId), span)).productive);
        }
    }
}

TEST_F(PerformanceApi, AMonthPageThatDoesNotHoldIsRefusedWhole) {
    const auto read = [&] { return fetchCachedMonthlyPerformancePage(api, month); };
    // The cases go from the page to its rows: scope and counts, then paging, identity, presence of
    // the month's figures, and finally durations that must agree with them. The identity case
    // gives every row the id of member 0, so the ids also repeat.
    expectRefusals(kMonth, read,
                   {{{{"workspace_id", "other"}}, {}, "Invalid cached Performance page."},
                    {{{"offset", 100}}, {}, "Invalid cached Performance page."},
                    {{{"total_rows", 12.0}}, {}, "Invalid cached Performance page."},
                    {{{"next_offset", 9}}, {}, "Invalid cached Performance pagination."},
                    {{{"rows", QList{1}}}, {}, "Invalid cached Performance pagination."},
                    {{},
                     {{"agent_profile_id", member(0).agentProfileId}, {"cache_state", "unknown"}},
                     "Invalid cached Performance identity."},
                    {{}, {{"cache_state", nullptr}}, "Invalid cached Performance identity."},
                    {{}, {{"monthly_performance", nullptr}}, "Invalid cached Performance row."},
                    {{}, {{"monthly_salary_fcfa", 1000}}, "Invalid cached Performance row."},
                    {{}, {{"productive_time_seconds", 1}}, "Inconsistent cached Performance duration."},
                    {{}, {{"expected_work_seconds", nullptr}}, "Inconsistent cached Performance duration."}});
    signInAs(Account::employee);
    EXPECT_EQ(failureOf(read()).backendCode(), u"42501"_s);
}

TEST_F(PerformanceApi, ASalaryPolicyCountsAsSavedOnlyWhenItIsEchoed) {
    // A bad request fails as an ArgumentError, an answer that does not match a good request as a
    // FormatError.
    EXPECT_TRUE(failureOf(saveMonthlyPerformancePolicy(api, {workspaceId(), 1, 50'000, 0})).is<ArgumentError>());
    const PolicyWrite policy{workspaceId(), 20, 50'000, 100, false};
    // The policy asks for false and the answer says true. The save counts as failed, so the
    // revision of the expected work stays at 0; only the confirmed save below raises it to 1.
    overwrite("rpc_upsert_performance_month_policy_r33j", {{"overtime_sales_cap_enabled", true}});
    EXPECT_TRUE(failureOf(saveMonthlyPerformancePolicy(api, policy)).is<FormatError>());
    EXPECT_EQ(TempiExpectedWorkCache::revision().value(), 0);

    wait(saveMonthlyPerformancePolicy(api, policy));
    EXPECT_EQ(TempiExpectedWorkCache::revision().value(), 1);
    EXPECT_EQ(wait(fetchMonthlyPerformancePolicy(api, workspaceId())),
              (TempiSalaryPolicy{workspaceId(), 20, true, 50'000, 100, false}));
    // Reading is as strict as saving: a policy of another workspace and one without its percentage
    // are both refused.
    for (const JsonObject& change : {JsonObject{{"workspace_id", "other"}}, {{"overtime_max_percent", nullptr}}}) {
        overwrite("rpc_get_performance_month_policy_r32e", change);
        EXPECT_TRUE(failureOf(fetchMonthlyPerformancePolicy(api, workspaceId())).is<FormatError>());
    }
}

TEST_F(PerformanceApi, ATeamIsPagedAndProbedUnderOneRevision) {
    team.canViewTeamAmounts = true;
    // Two rows per page split a team of three into a page of two and a page of one. The second
    // starts at the offset the first returned, ends with rank 3 and announces no further page.
    team.limit = 2;
    const auto first = wait(readTeamPerformance(api, team));
    EXPECT_EQ(first.teams.size(), 7); // with the owners' team and the delivery product's three
    EXPECT_TRUE(first.rows.first().metrics.contains(u"sales_total_fcfa"_s));
    team.offset = first.nextOffset.value();
    const auto last = wait(readTeamPerformance(api, team));
    EXPECT_EQ(last.rows.last().metrics[u"rank"_s], 3);
    EXPECT_EQ(last.nextOffset, std::nullopt);

    // A limit of zero makes this a probe: it still brings the revision, which stays the same until
    // the team changes. Adding a member to the selected team must give another one.
    team.offset = team.limit = 0;
    EXPECT_EQ(wait(readTeamPerformance(api, team)).scopeRevision, first.scopeRevision);
    company().members[1].teamIds.append(*first.selectedTeamId);
    EXPECT_NE(wait(readTeamPerformance(api, team)).scopeRevision, first.scopeRevision);
}

TEST_F(PerformanceApi, AnEmployeeSeesOnlyTheirOwnPay) {
    signInAs(Account::employee);
    const auto read = [&] { return readTeamPerformance(api, team); };
    const auto page = wait(read());
    EXPECT_EQ(std::ranges::count(page.rows, true, &TempiTeamPerformanceRow::isSelf), 1);
    // Checked in both directions: the employee's own row must carry the net amount, and a
    // colleague's row must not.
    for (const auto& row : page.rows) EXPECT_EQ(row.metrics.contains(u"net_fcfa"_s), row.isSelf);
    // Setting is_self on every row gives the page several selves, and one shared profile id makes
    // its members indistinguishable. For turnover the key alone is enough for a refusal, even with
    // a null value, because this viewer did not ask for team amounts. A count sent as text is
    // refused as well.
    expectRefusals(kTeam, read,
                   {{{{"month", "2026-02-01"}}, {}, "Invalid team Performance scope."},
                    {{{"total_rows", "3"}}, {}, "Invalid team Performance scope."},
                    {{{"teams", QList{1}}}, {}, "Invalid Performance team."},
                    {{{"team_id", "other"}}, {}, "Invalid selected Performance team."},
                    {{{"total_rows", 250}}, {}, "Invalid Performance page."},
                    {{{"next_offset", 3}}, {}, "Invalid Performance page."},
                    {{}, {{"agent_profile_id", "same"}}, "Unexpected Performance member."},
                    {{}, {{"is_self", true}}, "Invalid team Performance identity."},
                    {{}, {{"sales_total_fcfa", nullptr}}, "Unexpected team turnover disclosure."},
                    {{}, {{"salary_reference_fcfa", 1}}, "Invalid team Performance metric."},
                    {{}, {{"rank", 2.5}}, "Invalid team Performance metric."},
                    {{}, {{"sanctions_fcfa", nullptr}}, "Inconsistent Performance net amount."}});
    team.userUid = member(3).userUid;
    expectRefusals(kTeam, read, {{{}, {{"net_fcfa", 0.02}}, "Inconsistent Performance net amount."}});
}

TEST_F(PerformanceApi, AnAnswerThatOutlivesItsAccountIsRefused) {
    // The delays keep both answers under way while the account changes. Each call has to notice
    // this when its answer arrives, or the new account would receive figures read for the old one.
    faults().delay(kTeam, 5s);
    faults().delay("rpc_recalls_bonus_month_v1", 5s);
    const auto ranking = readTeamPerformance(api, team);
    const auto recalls = fetchRecallsBonus(api, {workspaceId(), kYesterday});
    pump();
    signInAs(Account::employee);
    EXPECT_EQ(failureOf(ranking).message(), u"Performance session changed."_s);
    EXPECT_EQ(failureOf(recalls).message(), u"Mirvale actor changed."_s);
}

TEST_F(PerformanceApi, TheRecallBonusFollowsItsPolicyAndRefusesAStaleRevision) {
    const auto read = [&] { return wait(fetchRecallsBonus(api, {workspaceId(), kYesterday, month.agentProfileIds})); };
    // Kept on purpose across the saves: it carries the revision that a save is checked against.
    const TempiRecallsBonus before = read();
    EXPECT_EQ(failureOf(saveRecallsBonusPolicy(api, before, {10, 0})).message(), u"Invalid Mirvale policy."_s);
    wait(saveRecallsBonusPolicy(api, before, {100, 1}));
    // At 100 percent the bonus equals the eligible total, which shows that the new rate has
    // reached the amounts.
    for (const TempiRecallsBonusRow& row : read().rows) EXPECT_EQ(row.amountFcfa, row.eligibleTotalFcfa);
    // The save above moved the revision on, so saving again from the older reading is refused by
    // the backend.
    EXPECT_EQ(failureOf(saveRecallsBonusPolicy(api, before, {5, 1})).backendCode(), u"40001"_s);

    overwrite("rpc_set_recalls_bonus_policy_v1", {{"revision", 1}});
    // A fresh reading is passed here, so the backend accepts the save and the error comes from the
    // check of its answer, whose revision was overwritten.
    EXPECT_EQ(failureOf(saveRecallsBonusPolicy(api, read(), {5, 1})).message(), u"Mirvale policy response changed."_s);
}

TEST_F(PerformanceApi, BonusRatesAndOvertimeAreSetOnlyWhenTheBackendAgrees) {
    const TempiBonusApi::Rates rates{.workspaceId = workspaceId(), .bonusBasePercent = 2.5};
    // settle() turns a failure into a value that can be asked for ok(), so the same call can be
    // checked for success here and for refusal below.
    EXPECT_TRUE(wait(settle(TempiBonusApi::upsertBonusSettings(api, rates))).ok());
    EXPECT_EQ(wait(TempiBonusApi::fetchBonusSettings(api, workspaceId())),
              (TempiBonusSettings{workspaceId(), 5, true, 2.5, 0}));
    EXPECT_EQ(wait(TempiSavApi::fetchSavSummary(api, u" "_s)).value().rows.size(), 3);

    // The request asks for overtime to be enabled and the answer says it is not. The call reports
    // this as false instead of throwing.
    overwrite("rpc_set_overtime_policy_16n", {{"enabled", false}});
    EXPECT_FALSE(wait(TempiPerformanceApi::setOvertimePolicy(api, {workspaceId(), member(0).userUid, true})));
    // The rates that the owner could save are refused for a team manager.
    signInAs(Account::teamManager);
    EXPECT_FALSE(wait(settle(TempiBonusApi::upsertBonusSettings(api, rates))).ok());
}

} // namespace
} // namespace tempi
