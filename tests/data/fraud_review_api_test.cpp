/*
 * Takes a proposed fraud case through quote, confirmation and restoration, and follows the effect
 * into the sanctions ledger, the summary and the stream of cache changes. The rest checks
 * refusals: malformed or unconfirmed answers, accounts without the right, outdated revisions, and
 * a service-level client used outside its day or account. The fixture reads its case and
 * subscribes to the stream while it is constructed, so each test starts with both in place.
 */
#include "core/numbers.h"
#include "data/api/tempi_fraud_review_api.h"
#include "data/api/tempi_fraud_summary_api.h"
#include "data/api/tempi_sanctions_api.h"
#include "domain/activity/tempi_productivity_cache_change.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

constexpr auto kDecide = "rpc_decide_fraud_review_v1";
const TempiFraudDecision kExcused{u"Panne de réseau"_s};

struct FraudReviewApi : ApiTest {
    Json cases(const QString& status) { return wait(review->load({kYesterday, status}))["cases"]; }
    auto serviceOf(const Json& each) {
        return std::make_shared<TempiFraudServiceReviewApi>(client(), workspaceId(), each["user_uid"].text(),
                                                            each["service_date"].asDate());
    }

    // Must stay above `proposed`, whose initialiser calls cases() and so uses this client.
    const std::shared_ptr<TempiFraudReviewApi> review = std::make_shared<TempiFraudReviewApi>(client(), workspaceId());
    const Json proposed = cases(u"proposed"_s).at(0);
    // Declared before the subscription that appends to it, so it is destroyed after it.
    QList<TempiProductivityCacheChange> announced;
    const Subscription listening =
        TempiProductivityCacheChanges::stream().listen([this](const auto& change) { announced.append(change); });
};

TEST_F(FraudReviewApi, AConfirmedCaseBecomesASanctionAndIsAnnouncedOnce) {
    const Json quote = wait(review->quote(proposed, 20));
    // Repeats the 20 that was quoted and carries the hash of that quote. The 300 comes back below
    // as the confirmed amount of the month.
    const TempiFraudDecision decision{u"Absence constatée"_s, 20, 300, quote["quote_hash"].text()};
    wait(review->decide(proposed, u"confirm"_s, decision));
    // The same decision again meets a case that has already moved on. It is refused, and the
    // single announcement below shows that a refused decision announces nothing.
    EXPECT_EQ(failureOf(review->decide(proposed, u"confirm"_s, decision)).backendCode(), u"40001"_s);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.first().userUid, proposed["user_uid"].text());

    const auto ledger = wait(TempiSanctionsApi::fetchAttendanceSanctions(api, {workspaceId()})).value();
    EXPECT_EQ(std::ranges::count(ledger.items, true, &TempiAttendanceSanction::managedByFraudReview), 1);
    const auto summary =
        wait(TempiFraudSummaryApi::load(client(), {workspaceId(), startOfMonth(kYesterday), endOfMonth(kYesterday)}));
    EXPECT_EQ(summary.confirmedAmountFcfa(), 300);
    // The summary covers the month and the case list is asked for with one day, yet the pending
    // counts add up to the list's total.
    EXPECT_EQ(sumOf(summary.items, &TempiFraudSummaryItem::pendingCount),
              wait(review->load({kYesterday, u"proposed"_s}))["total"].integer());

    // The case is read again as validated, because `proposed` still describes it as it was before
    // the confirmation.
    wait(serviceOf(proposed)->decide(cases(u"validated"_s).at(0), u"restore"_s, kExcused));
    EXPECT_EQ(cases(u"restored"_s).size(), 1);
}

TEST_F(FraudReviewApi, WhatIsNotConfirmedOrNotOursIsRefused) {
    // The amount is text instead of a number, which is enough to refuse the quote.
    overwrite("rpc_quote_fraud_review_v1", {{"amount_fcfa", "1200"}});
    EXPECT_EQ(failureOf(review->quote(proposed, 5)).message(), u"fraud_quote_unavailable"_s);
    // The call itself succeeds but says it was not done; that counts as a failure and leaves the
    // stream silent.
    overwrite(kDecide, {{"ok", false}});
    EXPECT_EQ(failureOf(review->decide(proposed, u"dismiss"_s, kExcused)).message(), u"fraud_review_reload_required"_s);
    EXPECT_TRUE(announced.isEmpty());
    for (const JsonObject& change : {JsonObject{{"workspace_id", "other"}}, {{"can_review", false}}}) {
        overwrite("rpc_get_fraud_review_v1", change);
        EXPECT_EQ(failureOf(review->load({kYesterday})).message(), u"fraud_review_unavailable"_s);
    }
}

TEST_F(FraudReviewApi, OnlyThePlatformOwnerSavesThePolicy) {
    const JsonObject off{{"enabled", false}};
    EXPECT_EQ(failureOf(review->savePolicy(off, 1)).backendCode(), u"42501"_s);
    signInAs(Account::internalOwner);
    wait(review->savePolicy(off, 1));
    EXPECT_EQ(cases(u"all"_s).size(), 0);
    // The save above moved the policy past revision 1, so sending 1 again is a conflict.
    EXPECT_EQ(failureOf(review->savePolicy(off, 1)).backendCode(), u"40001"_s);
}

TEST_F(FraudReviewApi, AServiceReviewKeepsToItsDayAndItsAccount) {
    const auto service = serviceOf(proposed);
    EXPECT_EQ(wait(service->load({}))["cases"].at(0), proposed);
    // Two separately built clients are equal when they serve the same workspace, user, day and
    // account; line of descent is no matter, as the comparison with `review` shows.
    EXPECT_TRUE(*service == *serviceOf(proposed));
    EXPECT_FALSE(*review == *service);

    // Only the date differs from the proposed case. The zero count below shows that the client
    // refuses it before sending anything.
    const Json otherDay = JsonObject(proposed.members()).set("service_date", "2020-01-01");
    EXPECT_EQ(failureOf(service->decide(otherDay, u"dismiss"_s, kExcused)).message(), u"fraud_service_scope_changed"_s);
    EXPECT_EQ(count(kDecide), 0);
    overwrite("rpc_get_fraud_service_v1", {{"cases", JsonArray{otherDay}}});
    EXPECT_EQ(failureOf(service->load({})).message(), u"fraud_service_scope_changed"_s);
    // A service's cases must come complete in one answer, so a further page is refused.
    overwrite("rpc_get_fraud_service_v1", {{"has_more", true}});
    EXPECT_EQ(failureOf(service->load({})).message(), u"fraud_service_unavailable"_s);

    // Keeps the quote in flight while the account changes; the pump sends it before the new
    // sign-in.
    faults().delay("rpc_quote_fraud_review_v1", 5s);
    const auto quote = service->quote(proposed, 5);
    pump();
    signInAs(Account::reviewer);
    EXPECT_EQ(failureOf(quote).message(), u"fraud_service_actor_changed"_s);
    // The workspace, user and day are the same, so the account alone makes the difference.
    EXPECT_FALSE(*service == *serviceOf(proposed));
    EXPECT_TRUE(wait(serviceOf(proposed)->load({}))["can_review"].isFalse());
}

} // namespace
} // namespace tempi
