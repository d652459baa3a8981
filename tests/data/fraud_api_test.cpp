/*
 * Reads the same week of fraud data through several client calls and checks that their totals
 * agree, then feeds the stored-detections read and the ranged summary loader answers that are
 * inconsistent, late or overtaken by a sign-out. Both fixtures build on ApiTest, whose backend
 * answers the calls, counts them and can be told to overwrite, garble or delay an answer. A fault
 * is set before the call it should hit, so the order of the statements within a test matters.
 */
#include "core/numbers.h"
#include "core/task_queue.h"
#include "core/workers.h"
#include "data/api/tempi_fraud_api.h"
#include "data/api/tempi_fraud_summary_api.h"
#include "support/core/held_workers.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiFraudApi;
using TempiWorkspaceFraudRepository::fetchWorkspaceFraud;

// The end is 24h into yesterday, so the range covers seven dates, from yesterday minus six up to
// and including yesterday.
const WallClock kStart(kYesterday.addDays(-6));
const WallClock kEnd(kYesterday, 24h);

struct FraudApi : ApiTest {
    // A template because the overview, window, minute and range reads give different row types
    // that share an excludedSeconds member.
    template <class Row>
    static qint64 excluded(const QList<Row>& rows) {
        return sumOf(rows, &Row::excludedSeconds);
    }
};

TEST_F(FraudApi, EveryReadCountsTheSameExcludedTime) {
    const Query week{.start = kStart, .end = kEnd, .groupId = u" "_s};
    // The baseline for the comparisons below. It is asserted non-empty because its first row is
    // used later, and because empty lists would agree at zero and prove nothing.
    const auto overview = wait(fetchFraudOverview(api, week));
    ASSERT_FALSE(overview.isEmpty());
    const auto windows = wait(fetchFraudWindows(api, week));
    EXPECT_EQ(excluded(windows), excluded(overview));
    EXPECT_EQ(excluded(wait(fetchLowConfidenceMinutes(api, week))), excluded(overview));
    EXPECT_EQ(excluded(wait(fetchCountedProductivityRange(api, week))), excluded(overview));
    EXPECT_EQ(wait(fetchLowConfidenceOverview(api, week)).size(), windows.size());
    EXPECT_EQ(wait(fetchFraudBenchmarkCandidates(api)).size(), 25);

    const MemberQuery flagged{kStart, kEnd, overview.first().userUid};
    EXPECT_EQ(wait(fetchFraudMemberDetail(api, flagged)).value().excludedSeconds, overview.first().excludedSeconds);
    EXPECT_FALSE(wait(fetchFraudMinuteSeries(api, flagged)).isEmpty());

    // Both ends are converted with asUtc(1h) here, and the stored read must still give the same
    // overview rows and one signal per window.
    const auto stored = wait(fetchWorkspaceFraud(api, {kStart.asUtc(1h), kEnd.asUtc(1h), workspaceId()}));
    EXPECT_EQ(stored.overview, overview);
    EXPECT_EQ(stored.signalsCount, windows.size());

    // Set last, since the good windows are needed above. A broken answer gives an empty list and a
    // log line here, whereas fetchWorkspaceFraud fails its future.
    faults().garble("rpc_fraud_windows");
    EXPECT_TRUE(wait(fetchFraudWindows(api, week)).isEmpty());
    EXPECT_TRUE(logged(u"fetchFraudWindows error: "_s));
}

TEST_F(FraudApi, TheWorkspaceReadRejectsWhatIsNotItsStoredDetections) {
    constexpr auto kProcedure = "rpc_fraud_workspace_r32n";
    const auto refusal = [&] { return failureOf(fetchWorkspaceFraud(api, {kEnd - 24h, kEnd, workspaceId()})); };
    // One member is wrong per pass, so each check is proved by itself. The count is refused as the
    // text "3", and the windows are refused as null.
    for (const JsonMember& breach : JsonObject{{"workspace_id", "other"},
                                               {"can_edit", true},
                                               {"source", "live"},
                                               {"recomputed", true},
                                               {"signals_count", "3"},
                                               {"windows", nullptr}}) {
        overwrite(kProcedure, {breach});
        EXPECT_EQ(refusal().message(), u"Invalid workspace fraud scope."_s) << breach.key.toStdString();
    }
    // The scope members are left intact, so the answer gets past the scope check and is refused
    // for its empty overview row, with a different message.
    overwrite(kProcedure, {{"overview", JsonArray{JsonObject()}}});
    EXPECT_EQ(refusal().message(), u"Invalid workspace fraud rows."_s);
    faults().delay(kProcedure, 21s);
    EXPECT_TRUE(refusal().is<TimeoutError>());
    // Start and end are equal: an empty range is refused as a missing one.
    EXPECT_EQ(failureOf(fetchWorkspaceFraud(api, {kEnd, kEnd, workspaceId()})).message(),
              u"Workspace and fraud range required."_s);
}

struct FraudSummaryApi : ApiTest {
    static constexpr auto kProcedure = "rpc_fraud_review_summary_v1";

    /// Two windows.
    Future<TempiFraudSummary> loadQuarter() const {
        return TempiFraudSummaryApi::load(client(), {workspaceId(), {2026, 1, 1}, {2026, 3, 31}, member(0).userUid});
    }
};

TEST_F(FraudSummaryApi, JoinsItsWindows) {
    const auto summary = wait(loadQuarter());
    EXPECT_TRUE(summary.canReview);
    EXPECT_LT(summary.items.first().day, QDate(2026, 1, 5));
    EXPECT_GE(summary.items.last().day, kYesterday);
    EXPECT_EQ(count(kProcedure), 2);
    // The last request starts on 5 March. If the first window stops the day before, it holds 31 +
    // 28 + 4 = 63 days and the second the remaining 27.
    EXPECT_EQ(lastParameters(kProcedure)["p_start"], "2026-03-05");
    EXPECT_THROW(tempiFraudSummaryWindows(kYesterday, kYesterday.addDays(-1)), ArgumentError);
}

TEST_F(FraudSummaryApi, RefusesWindowsThatDoNotBelongTogether) {
    // Complete apart from the day and the user passed in, so a refusal can be put down to those
    // two.
    const auto summaryItem = [](const char* day, const QString& userUid) {
        return JsonObject{
            {"day", day},           {"user_uid", userUid}, {"service_complete", true}, {"confirmed_amount_fcfa", 0},
            {"confirmed_count", 0}, {"pending_count", 0}};
    };
    const Json valid = summaryItem("2026-03-05", member(0).userUid);
    // The rows are refused for a repeated day, for a day before the second window's start of 5
    // March, and for another member's uid. The can_review change is well formed but disagrees with
    // the first window.
    const std::pair<JsonMember, QString> cases[] = {
        {{"workspace_id", "other"}, u"fraud_summary_invalid"_s},
        {{"can_review", false}, u"fraud_summary_scope_changed"_s},
        {{"items", JsonArray{valid, valid}}, u"fraud_summary_coverage_invalid"_s},
        {{"items", JsonArray{summaryItem("2026-03-04", member(0).userUid)}}, u"fraud_summary_coverage_invalid"_s},
        {{"items", JsonArray{summaryItem("2026-03-05", member(1).userUid)}}, u"fraud_summary_coverage_invalid"_s}};
    for (const auto& [change, message] : cases) {
        // Only the second window is changed; the first stays good, so the loader has something to
        // compare it with.
        overwrite(kProcedure, {change}).nth(2);
        EXPECT_EQ(failureOf(loadQuarter()).message(), message) << change.value;
    }
}

TEST_F(FraudSummaryApi, OneBudgetAndOneUserHoldForTheWholeLoad) {
    // Each request takes 15s, which would pass alone. Two of them need 30s, so the load is cut at
    // 25s: the budget is shared, not renewed per window.
    faults().delay(kProcedure, 15s).always();
    const Duration begun = elapsed();
    EXPECT_TRUE(failureOf(loadQuarter()).is<TimeoutError>());
    EXPECT_EQ(elapsed() - begun, 25s);

    const auto loading = loadQuarter();
    // Lets the load start under the signed-in user before the sign-out; the 15s delay still keeps
    // it pending.
    pump();
    signOut();
    EXPECT_EQ(failureOf(loading).message(), u"fraud_summary_scope_changed"_s);
}

TEST_F(FraudSummaryApi, AWindowReadForAUserWhoHasSinceSignedOutIsDropped) {
    // Replaces the pool for the process, so that its jobs stop until released and the sign-out can
    // be placed between two of them.
    const auto workers = std::make_shared<HeldWorkers>();
    installProcessWide<Workers>(workers);
    const auto loading =
        TempiFraudSummaryApi::load(client(), {workspaceId(), kStart.date(), kYesterday, member(0).userUid});
    ASSERT_TRUE(workers->releaseUntilNthHeld(2)) << "the answer is parsed in the pool, then read there";
    signOut();
    workers->release();
    EXPECT_EQ(failureOf(loading).message(), u"fraud_summary_scope_changed"_s);
}

} // namespace
} // namespace tempi
