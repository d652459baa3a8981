/*
 * Loads a month of performance rows through the sandbox backend and checks both the final bundle
 * and the ones published on the way. The loader reads the month, reads stale or absent members one
 * at a time, and reads the month again before it returns an editable result. Each onProgress
 * bundle lands in the fixture's list, so a test can look at what was shown even when the load
 * itself fails. Changes to the sandbox's display state decide which members are stale or cannot be
 * computed.
 */
#include "data/api/tempi_monthly_performance_loader.h"
#include "sandbox/procedures/month_display.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

constexpr auto kMonth = "rpc_performance_month_display_cached_v1";

struct MonthlyLoader : testing::Test, TestApi {
    MonthlyLoader() : TestApi(Account::owner, {.company = {.members = 12}}) {
        cache().demo = false;
        // The list keeps growing across loads of one test, so a test that judges a second load by
        // it has to clear it first.
        request.onProgress = [this](TempiMonthlyPerformanceBundle bundle) { published.append(bundle); };
    }

    sandbox::MonthDisplayState& cache() const { return sandbox().state<sandbox::MonthDisplayState>(); }

    // Use load() where success is expected and loadFailure() where the error itself is examined;
    // both start a new load from the request as it stands.
    TempiMonthlyPerformanceBundle load() { return wait(tempiLoadMonthlyPerformance(api, request)); }
    Failure loadFailure() { return failureOf(tempiLoadMonthlyPerformance(api, request)); }

    // Gives one state per row in row order, so counting a state counts the members in it.
    static QStringList statesOf(const TempiMonthlyPerformanceBundle& bundle) {
        QStringList states;
        for (const auto& row : bundle.rows.rows) states.append(row.cacheState);
        return states;
    }

    TempiMonthlyLoadRequest request{
        .month = kYesterday, .timezone = kCompanyZone, .workspaceId = workspaceId(), .seesEveryonesPay = true};
    QList<TempiMonthlyPerformanceBundle> published;
};

TEST_F(MonthlyLoader, AWarmMonthIsReadOnceAndIsEditable) {
    const auto bundle = load();
    EXPECT_EQ(bundle.rows.rows.size(), 12);
    EXPECT_TRUE(bundle.rows.canEdit);
    EXPECT_EQ(bundle.rows.start, QDate(2026, 3, 1));
    EXPECT_EQ(bundle.rows.end, QDate(2026, 3, 31));
    EXPECT_EQ(count(kMonth), 1);
    // The map is keyed by lower-case profile ids and holds lower-case user ids, so a lookup with
    // an id in its original case could miss.
    EXPECT_EQ(bundle.userUidByAgentProfileId.value(member(0).agentProfileId.toLower()), member(0).userUid.toLower());
    ASSERT_FALSE(published.isEmpty());
    // Even a warm month is first published as read-only; editing opens only with the last bundle,
    // which equals the returned one.
    EXPECT_FALSE(published.first().rows.canEdit);
    EXPECT_EQ(published.last(), bundle);
}

TEST_F(MonthlyLoader, StaleMembersAreWarmedOneByOneAndFillIn) {
    cache().stale = {member(2).agentProfileId, member(5).agentProfileId};
    const auto bundle = load();
    EXPECT_EQ(statesOf(bundle).count(u"fresh"_s), 12);
    EXPECT_TRUE(bundle.rows.canEdit);
    // The month, each stale member alone, and the month again.
    EXPECT_EQ(count(kMonth), 4);
    // While they were warmed, the stale rows were shown, and none of the bundles could be edited.
    EXPECT_TRUE(std::ranges::any_of(published, [](const auto& each) { return statesOf(each).contains(u"stale"_s); }));
    // The last bundle is left out because it is the finished, editable month.
    EXPECT_TRUE(std::ranges::none_of(published.mid(0, published.size() - 1),
                                     [](const auto& each) { return each.rows.canEdit; }));
}

TEST_F(MonthlyLoader, AMonthThatStaysPartialPublishesItsPlaceholdersThenFails) {
    // Eleven rows can be computed and one cannot. The missing member gets a placeholder after the
    // others, first as pending and then as unavailable, and the load still ends in an error.
    cache().uncomputable = {member(3).agentProfileId};
    EXPECT_TRUE(loadFailure().is<TempiMonthlyUnavailableException>());
    const auto& last = published.last();
    ASSERT_EQ(last.rows.rows.size(), 12);
    EXPECT_FALSE(last.rows.canEdit);
    EXPECT_EQ(last.rows.rows.last().agentProfileId, member(3).agentProfileId);
    EXPECT_EQ(last.rows.rows.last().cacheState, u"unavailable");
    EXPECT_EQ(last.rows.rows.last().unavailableReason, u"Calcul à relancer"_s);
    // Before the member was read alone, it was waiting.
    EXPECT_EQ(statesOf(published.first()).count(u"pending"_s), 1);
}

TEST_F(MonthlyLoader, AMemberWhoseReadTimesOutIsLeftOutButARefusalStopsTheLoad) {
    cache().stale = {member(1).agentProfileId, member(4).agentProfileId};
    // The first read is the whole month, so the second is that of the first stale member. Its
    // timeout leaves one row stale, while the other member is still warmed: ten fresh rows and
    // that one make eleven.
    faults().fail(kMonth, "57014").nth(2);
    EXPECT_TRUE(loadFailure().is<TempiMonthlyUnavailableException>());
    EXPECT_EQ(statesOf(published.last()).count(u"stale"_s), 1);
    EXPECT_EQ(statesOf(published.last()).count(u"fresh"_s), 11);

    published.clear();
    cache().warmed.clear();
    // The same read now meets a refusal, and its code reaches the caller unchanged instead of
    // being turned into the unavailable error.
    faults().fail(kMonth, "42501").nth(2);
    EXPECT_EQ(loadFailure().backendCode(), u"42501");
}

TEST_F(MonthlyLoader, ScopeAndPolicyAreHeldTogether) {
    // A page that announces a member more than it holds.
    overwrite(kMonth, {{"total_rows", 13}});
    EXPECT_EQ(loadFailure().message(), u"Incomplete monthly cache pagination.");

    // A row calculated under another threshold than the workspace's.
    company().workspaces.front().thresholdNote = 18;
    faults().tamper(kMonth, [](const Json& answer) {
        return JsonObject(answer.members()).set("rows", answer["rows"].rows([](const Json& row) {
            JsonObject month(row["monthly_performance"].members());
            return JsonObject(row.members()).set("monthly_performance", month.set("threshold_note", 12));
        }));
    });
    EXPECT_FALSE(loadFailure().message().isEmpty());

    // Nobody that the viewer may see: the month is not read.
    request.workspaceId = company().workspaces[1].id;
    // An empty set means that nobody may be seen, which differs from leaving the set out. The
    // result is empty without a backend call, hence the unchanged count.
    request.allowedUserUids = QSet<QString>{};
    const int reads = count(kMonth);
    EXPECT_TRUE(load().rows.rows.isEmpty());
    EXPECT_EQ(count(kMonth), reads);
}

TEST_F(MonthlyLoader, OneMemberOrATeamIsShownAlone) {
    // The leading blank and the capitals must not matter: the id is matched after trimming and
    // without regard to case.
    request.selectedUserUid = u" "_s + member(2).userUid.toUpper();
    const auto alone = load();
    ASSERT_EQ(alone.rows.rows.size(), 1);
    EXPECT_EQ(alone.rows.rows.first().agentProfileId, member(2).agentProfileId);

    // Without this reset the single selection would still narrow the result alongside the allowed
    // set.
    request.selectedUserUid.reset();
    request.allowedUserUids = QSet<QString>{member(0).userUid, member(3).userUid};
    EXPECT_EQ(load().rows.rows.size(), 2);
}

TEST_F(MonthlyLoader, AViewerWhoMayNotSeeEveryonesPayGetsTheirOwnRowAlone) {
    request.seesEveryonesPay = false;
    const QString self = company().workspaces.front().ownerUid;
    const auto own = std::ranges::find(company().members, self, &sandbox::Member::userUid);
    // This has to stop the test, since the iterator is dereferenced below.
    ASSERT_NE(own, company().members.end());
    const auto bundle = load();
    ASSERT_EQ(bundle.rows.rows.size(), 1);
    EXPECT_EQ(bundle.rows.rows.first().agentProfileId, own->agentProfileId);
    // Asked for someone else, the month holds nobody.
    request.selectedUserUid = member(0).userUid == self ? member(1).userUid : member(0).userUid;
    EXPECT_TRUE(load().rows.rows.isEmpty());
}

} // namespace
} // namespace tempi
