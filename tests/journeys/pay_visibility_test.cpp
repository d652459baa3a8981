// A viewer who may not see a member's pay sees it on no page: a team manager sees his own pay, and his team's notes on
// the ranking, but none of his team mates' amounts.
#include "data/api/tempi_rpc.h"
#include "data/api/tempi_sanctions_api.h"
#include "domain/performance/tempi_monthly_presentation.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "sandbox/procedures/month_display.h"
#include "support/app/driver.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

// A new fixture is built for every test, so the filters and sandbox changes of one test never
// reach the next. The driver is a member with its own initializer, so it already exists when the
// constructor body uses it.
struct PayVisibility : testing::Test {
    PayVisibility() {
        // Set before the sign-in, so whatever is loaded from then on meets this state.
        app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
        app.signInAs(Account::teamManager);
        wait(app.viewModel()->applyFilters({}, {}));
    }

    // Searched for on each call by the uid of the signed-in account. The result is dereferenced at
    // once, so the manager must have an entry among the company's members.
    const sandbox::Member& self() const {
        const QString uid = app.company().user(Account::teamManager).uid;
        return *std::ranges::find(app.company().members, uid, &sandbox::Member::userUid);
    }

    /// The members of the manager's team, whom he may see but whose pay he may not.
    QList<const sandbox::Member*> mates() const {
        // The pointers lead into the company's own list and hold only as long as that list is
        // neither resized nor replaced.
        QList<const sandbox::Member*> found;
        for (const sandbox::Member& member : app.company().members)
            if (member.belongsTo(self().teamId) && member.userUid != self().userUid && member.active &&
                !member.archived)
                found.append(&member);
        return found;
    }

    /// Neither a mate's name beside a figure nor his salary, as either page writes it.
    void expectNoMatesPay(const char* page, bool namesShown) const {
        for (const sandbox::Member* mate : mates()) {
            // Adds the page and the mate to any failure inside the loop, which would otherwise not
            // tell whose pay was seen.
            SCOPED_TRACE(std::string(page) + " " + mate->displayName().toStdString());
            // An equality, not a plain absence. On the ranking the name must be there, which
            // proves that the mate's row is drawn and that only the amount is held back.
            EXPECT_EQ(app.showsPart(mate->displayName()), namesShown);
            EXPECT_FALSE(app.showsPart(performance::tempiFormatFcfa(mate->salaryFcfa)));
            EXPECT_FALSE(app.showsPart(tempiMonthlyMoney(mate->salaryFcfa)));
        }
    }

    Driver app{{.members = 10, .size = {1500, 1200}}};
};

TEST_F(PayVisibility, TheRankingShowsTheTeamsNotesAndOnlyTheManagersOwnAmounts) {
    // The checks loop over the mates and would pass without looking at anything if there were
    // none, so at least two are required.
    ASSERT_GT(mates().size(), 1);
    app.openSection(TempiUnifiedSection::performance);
    ASSERT_TRUE(app.waitFor(u"tempi-team-performance-table"));
    EXPECT_TRUE(app.shows(u"Privé"));
    // His own salary must be readable, or a page that hid every amount would pass as well.
    EXPECT_TRUE(app.showsPart(tempiMonthlyMoney(self().salaryFcfa)));
    expectNoMatesPay("ranking", true);
}

TEST_F(PayVisibility, TheDetailedTableAndItsExportHoldTheManagersOwnMonthAlone) {
    app.openSection(TempiUnifiedSection::performance);
    app.tap(u"Tableau détaillé");
    ASSERT_TRUE(app.waitFor(u"tempi-performance-table", 30s));
    // Waits for his own row after the table itself, so that the absence checks do not run on a
    // table still without rows.
    ASSERT_TRUE(app.waitFor(self().displayName(), 30s));
    expectNoMatesPay("detailed table", false);
    // Only the owners export the month.
    app.tap(u"tempi-performance-csv");
    // There is no message to wait for when nothing happens, so time is moved on to let a wrongly
    // started export finish.
    advance(2s);
    EXPECT_TRUE(fakePlatform().fileDialogs.saved.isEmpty());
}

TEST_F(PayVisibility, ThePayPagesHoldTheManagersOwnLineAlone) {
    // Each section comes with the element that tells its page has loaded. The wait for it comes
    // first, since a page still loading shows no mate either.
    const struct {
        TempiUnifiedSection section;
        QStringView shown;
    } pages[] = {{TempiUnifiedSection::payslips, u"tempi-payslips-month"},
                 {TempiUnifiedSection::primes, u"tempi-bonus-month"},
                 {TempiUnifiedSection::reliquats, u"tempi-recalls-table"}};
    for (const auto& page : pages) {
        app.openSection(page.section);
        ASSERT_TRUE(app.waitFor(page.shown, 30s)) << int(page.section);
        advance(2s);
        EXPECT_TRUE(app.showsPart(self().displayName())) << int(page.section);
        // The temporary string behind qPrintable lives until the end of the whole statement, so
        // the pointer stays valid during the call.
        expectNoMatesPay(qPrintable(page.shown.toString()), false);
    }
}

TEST_F(PayVisibility, AManagersPayslipsPicture) {
    app.openSection(TempiUnifiedSection::payslips);
    ASSERT_TRUE(app.waitFor(u"tempi-payslips-month", 30s));
    advance(2s);
    takePictures(app, u"pay-payslips-manager"_s);
}

TEST_F(PayVisibility, TheOverviewShowsTheManagersOwnFraudDeductionsAndKeepsHisTeamsPrivate) {
    constexpr auto kSummary = "rpc_fraud_review_summary_v1";
    // Read afresh on each call, because the filters change the tile. value(1) takes the second
    // text and gives an empty string when there are fewer, so a missing figure fails the
    // comparison instead of reading out of range.
    const auto tile = [&] { return app.texts(u"tempi-metric-Fraude"_s).value(1); };
    app.openSection(TempiUnifiedSection::overview);
    ASSERT_TRUE(app.waitFor(u"tempi-metric-Fraude"));
    advance(2s);
    EXPECT_EQ(tile(), u"Privé"_s) << "the team's deductions hold his mates' pay";
    // The count must stay at zero: the app does not ask for the sum at all, rather than fetching
    // it and hiding it.
    EXPECT_EQ(app.requestCount(kSummary), 0);

    wait(app.viewModel()->applyFilters({}, mates().first()->userUid));
    advance(2s);
    EXPECT_EQ(tile(), u"Privé"_s);
    EXPECT_EQ(app.requestCount(kSummary), 0);

    // With no request sent so far, a count above zero can only come from this filter on himself.
    wait(app.viewModel()->applyFilters({}, self().userUid));
    advance(2s);
    EXPECT_GT(app.requestCount(kSummary), 0);
    EXPECT_TRUE(tile().contains(u"FCFA")) << qPrintable(tile());
}

// Goes past the pages and calls the procedures with the manager's own session, so that the
// refusals come from the other side of the call and not from what a page leaves out.
TEST_F(PayVisibility, TheBackendGivesAManagerNoneOfHisMatesPay) {
    // The ledger of sanctions, which are taken off the pay, holds his own alone.
    const QDate first = startOfMonth(app.viewModel()->activeRange().start);
    const auto ledger = wait(TempiSanctionsApi::fetchAttendanceSanctions(
        app.viewModel()->api(),
        {.workspaceId = app.workspaceId(), .filter = u"custom"_s, .start = first, .end = endOfMonth(first)}));
    ASSERT_TRUE(ledger);
    for (const auto& item : ledger->items) EXPECT_EQ(item.agentProfileId, self().agentProfileId);

    // What a client that did not keep to the rule would ask.
    const auto api = app.viewModel()->api();
    // The month and the recalls name a member by agent profile id, while the fraud summary further
    // down takes the user uid.
    const QString mate = mates().first()->agentProfileId;
    const auto month = TempiRpc::call(api, u"rpc_performance_month_display_cached_v1"_s,
                                      {{"p_workspace_id", app.workspaceId()},
                                       {"p_month", startOfMonth(app.viewModel()->activeRange().start)},
                                       {"p_timezone", u"Africa/Douala"_s},
                                       {"p_agent_profile_ids", JsonArray{mate}},
                                       {"p_offset", 0},
                                       {"p_limit", 100}});
    // A refusal is expected, not a successful answer with an empty month.
    EXPECT_EQ(failureOf(month).backendCode(), u"42501"_s);
    const auto recalls = TempiRpc::call(api, u"rpc_recalls_bonus_month_v1"_s,
                                        {{"p_workspace_id", app.workspaceId()},
                                         {"p_month", startOfMonth(app.viewModel()->activeRange().start)},
                                         {"p_agent_profile_ids", JsonArray{mate}}});
    EXPECT_EQ(failureOf(recalls).backendCode(), u"42501"_s);

    // A fraud deduction is taken off the pay too.
    const QDate today = app.viewModel()->today();
    // Takes Json instead of a string so that the same call can be made with a mate's uid or with
    // no member named.
    const auto fraud = [&](Json member) {
        return TempiRpc::callWithNulls(api, u"rpc_fraud_review_summary_v1"_s,
                                       {{"p_workspace_id", app.workspaceId()},
                                        {"p_start", today.addDays(-20)},
                                        {"p_end", today},
                                        {"p_user_uid", std::move(member)},
                                        {"p_group_id", Json()}});
    };
    EXPECT_EQ(failureOf(fraud(mates().first()->userUid)).backendCode(), u"42501"_s);
    // Without a name the call is not refused but narrowed: it succeeds and may hold only his own
    // items. The check for an empty list keeps the loop below from passing with nothing to
    // compare.
    const Json team = wait(fraud(Json()));
    ASSERT_FALSE(team["items"].items().isEmpty());
    for (const Json& item : team["items"].items()) EXPECT_EQ(item["user_uid"], Json(self().userUid));
}

} // namespace
} // namespace tempi
