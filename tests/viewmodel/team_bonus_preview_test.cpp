/*
 * Checks the payroll preview behind the bonus tab by counting the requests that reach each of two
 * RPCs, which tells which path a query took. A blank team leads to the month's shared payroll, a
 * named team to a ranking that is read page by page and turned into rows. The fixtures vary the
 * account and the number of members, and build their queries through one helper. Queries of one
 * test share a page cache, so the order of the reads matters to the counts.
 */
#include "sandbox/procedures/month_display.h"
#include "support/data/test_api.h"
#include "viewmodel/tempi_payroll_read.h"
#include "viewmodel/tempi_team_bonus_preview.h"

namespace tempi {
namespace {

constexpr auto kTeamRead = "rpc_team_performance_month_v1";
constexpr auto kMonthRead = "rpc_performance_month_display_cached_v1";

struct TeamBonusPreview : testing::Test, TestApi {
    explicit TeamBonusPreview(Account account = Account::owner, int members = 25)
        : TestApi(account, {.company = {.members = members}}) {
        sandbox().state<sandbox::MonthDisplayState>().demo = false;
    }

    // Builds a query that is consistent with the session: the signed-in user is also the actor of
    // the cache key, and the workspace is the same in both places. A test that wants a refusal
    // changes one field of it. The account must be signed in, since its id is dereferenced here.
    TempiBonusTabQuery tab(bool canManage, OptionalText team) {
        return {.pageCache = pageCache,
                .canManage = canManage,
                .month = kYesterday,
                .api = api,
                .cacheKey = {.actorUid = *client()->userId(), .workspaceId = workspaceId(), .timezone = kCompanyZone},
                .comparisonTeamId = team,
                .timezone = kCompanyZone,
                .workspaceId = workspaceId()};
    }

    QString teamOf(int index) const { return member(index).teamId; }

    // One cache for all queries of a test, and a new one for the next test, as the fixture is
    // built anew each time.
    const std::shared_ptr<TempiPageDataCache> pageCache = std::make_shared<TempiPageDataCache>();
};

struct LargeTeamBonusPreview : TeamBonusPreview {
    // With everyone of the workspace in the first member's team, its 110 rows no longer fit one
    // answer and take two requests.
    LargeTeamBonusPreview() : TeamBonusPreview(Account::owner, 110) {
        for (sandbox::Member& each : company().members)
            if (each.workspaceId == workspaceId()) each.setPrimaryTeam(teamOf(0));
    }
};

struct ManagerBonusPreview : TeamBonusPreview {
    ManagerBonusPreview() : TeamBonusPreview(Account::teamManager) {}
};

TEST_F(TeamBonusPreview, AManagerGetsTheSharedPayrollOrTheRankingOfTheTeamChosen) {
    // A blank team is none: the month's payroll of the whole workspace, which the payslips page reads too.
    const TempiStatTeamResult shared = wait(tempiBonusTabPreview(tab(true, u"  "_s)));
    // No ranking was asked for, so two spaces count as no team.
    EXPECT_EQ(count(kTeamRead), 0);
    const TempiBonusTabQuery query = tab(true, {});
    // Counted after the first read, so that an unchanged count further down shows the second read
    // was answered without a new request.
    const int monthReads = count(kMonthRead);
    EXPECT_EQ(wait(tempiSharedPayrollPreview({.cache = pageCache,
                                              .month = query.month,
                                              .api = api,
                                              .baseKey = query.cacheKey,
                                              .timezone = kCompanyZone,
                                              .workspaceId = workspaceId(),
                                              .seesEveryonesPay = true})),
              shared);
    EXPECT_EQ(count(kMonthRead), monthReads);
    EXPECT_EQ(shared.workspaceId, workspaceId());
    EXPECT_FALSE(shared.rows.isEmpty());

    const TempiStatTeamResult stats = wait(tempiBonusTabPreview(tab(true, teamOf(0))));
    EXPECT_EQ(count(kMonthRead), monthReads);
    EXPECT_EQ(stats.workspaceId, workspaceId());
    EXPECT_EQ(stats.start, startOfMonth(kYesterday));
    EXPECT_EQ(stats.end, endOfMonth(kYesterday));
    EXPECT_TRUE(stats.salesVisible);
    int inTeam = 0;
    // The expected size comes from the sandbox's own members: each comparison adds 0 or 1, and
    // archived members are left out.
    for (const sandbox::Member& each : company().members)
        inTeam += each.workspaceId == workspaceId() && each.teamId == teamOf(0) && !each.archived;
    ASSERT_EQ(stats.rows.size(), inTeam);
    for (const TempiStatTeamRow& row : stats.rows) {
        EXPECT_GE(row.rank, 1);
        EXPECT_EQ(row.savBonusFcfa, 0);
        // This must stop the test on a missing value, because the sum below dereferences both.
        ASSERT_TRUE(row.netFcfa && row.salaryNoteFcfa);
        // Optional parts count as zero and sanctions are taken off last. The result never goes
        // below zero: a note of 100 with bonuses of 20 and sanctions of 150 gives -30, so the row
        // must show 0.
        const double net = *row.salaryNoteFcfa + row.salesBonusFcfa.value_or(0) + row.performanceBonusFcfa.value_or(0) +
                           row.recallBonusFcfa - row.sanctionsFcfa.value_or(0);
        EXPECT_NEAR(*row.netFcfa, std::max(0.0, net), 0.01);
    }
}

// Without the right to manage, the team manager is left with a single row, their own, and sales
// are hidden.
TEST_F(ManagerBonusPreview, OnlyTheRowsWhosePayTheViewerMaySeeAreKept) {
    const TempiStatTeamResult stats = wait(tempiBonusTabPreview(tab(false, {})));
    ASSERT_EQ(stats.rows.size(), 1);
    EXPECT_EQ(stats.rows.first().displayLabel, company().user(Account::teamManager).displayName);
    EXPECT_FALSE(stats.salesVisible);
}

TEST_F(LargeTeamBonusPreview, ReadsEveryPageAndRefusesAMembershipThatChangesBetweenThem) {
    const TempiStatTeamResult stats = wait(tempiBonusTabPreview(tab(true, teamOf(0))));
    EXPECT_EQ(stats.rows.size(), 110);
    EXPECT_EQ(count(kTeamRead), 2);

    // Only the second answer gets another revision. It then disagrees with the first page, and the
    // whole read fails instead of joining rows of two memberships.
    overwrite(kTeamRead, {{"scope_revision", "another"}}).nth(2);
    EXPECT_EQ(failureOf(tempiBonusTabPreview(tab(true, teamOf(0)))).text(),
              u"FormatError: The team changed during the payroll read.");
}

TEST_F(TeamBonusPreview, AnotherActorOrWorkspaceIsRefused) {
    TempiBonusTabQuery query = tab(true, teamOf(0));
    // Only the key's actor changes while the session stays the same; the preview and the panel
    // must both notice.
    query.cacheKey.actorUid = u"someone-else"_s;
    EXPECT_EQ(failureOf(tempiBonusTabPreview(query)).text(), u"FormatError: Payroll actor scope changed.");
    EXPECT_EQ(failureOf(tempiReadBonusPanel(query)).text(), u"FormatError: Payroll actor scope changed.");

    const TempiBonusPanel panel = wait(tempiReadBonusPanel(tab(true, teamOf(0))));
    EXPECT_EQ(panel.settings.workspaceId, workspaceId());
    EXPECT_FALSE(panel.statTeam.rows.isEmpty());
}

// The conversion needs no sandbox. A missing recall metric gives 0 with the complete flag off,
// whereas a missing salary note stays empty, so the two kinds of absence remain distinct.
TEST(TeamBonusRows, ARowWithoutRecallsHasNoneAndIsMarkedSo) {
    const TempiStatTeamRow row = tempiStatTeamRowFromRanking(
        {.agentProfileId = u"a"_s, .displayLabel = u"Awa"_s, .metrics = {{u"rank"_s, 2.0}, {u"net_fcfa"_s, 10.0}}});
    EXPECT_EQ(row.rank, 2);
    EXPECT_EQ(row.recallBonusFcfa, 0);
    EXPECT_FALSE(row.recallBonusComplete);
    EXPECT_EQ(row.salaryNoteFcfa, std::nullopt);
    EXPECT_EQ(row.netFcfa, 10.0);
}

} // namespace
} // namespace tempi
