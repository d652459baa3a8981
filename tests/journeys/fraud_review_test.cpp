/*
 * Follows the fraud review from both ends: the platform's owner decides on cases and sets the
 * tolerances, and a workspace owner reaches a member's day from the overview. Decisions are
 * checked on the screen, in the sandbox's verdicts and in the attendance ledger, which must gain
 * or lose rows with them. Revisions tell how often something was applied, since a single decision
 * or save leaves revision 2. Two journeys registered for the fault sweep repeat a dismissal and a
 * save of the tolerances under mishaps.
 */
#include "data/api/tempi_sanctions_api.h"
#include "sandbox/procedures/fraud_cases.h"
#include "support/app/fault_sweep.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

constexpr auto kDecide = "rpc_decide_fraud_review_v1";
/// The last whole day before the journeys start.
const QDate kYesterday(2026, 3, 17);

// Each test signs in for itself, because the tests do not share one account.
struct FraudJourney : testing::Test {
    void openAsPlatformOwner() {
        app.signInAs(Account::internalOwner);
        app.openSection(TempiUnifiedSection::fraud);
        advance(2s);
    }

    /// Decides on the first case that offers `label`.
    void decide(const QString& label, const QString& reason) {
        // The pauses let the dialog open before the reason is typed, and let the decision be
        // answered before the caller checks its effect.
        app.tap(label);
        advance(1s);
        app.fill(u"tempi-fraud-decision-reason", reason);
        app.tap(u"tempi-fraud-decision-submit");
        advance(2s);
    }

    // The steps are relative: `down` counts entries below the one selected when the list opens, so
    // 1 picks the next status and 0 keeps the present one.
    void showStatus(int down) {
        app.tap(u"tempi-fraud-status");
        for (int step = 0; step < down; ++step) app.press(Qt::Key_Down);
        app.press(Qt::Key_Return);
        advance(2s);
    }

    /// The rows of the workspace's ledger that the fraud review put there.
    qsizetype ledgerRows() const {
        const auto ledger =
            wait(TempiSanctionsApi::fetchAttendanceSanctions(app.viewModel()->api(), {app.workspaceId()})).value();
        // The projection compares each item's flag with true, so sanctions that come from
        // elsewhere stay out of the count.
        return std::ranges::count(ledger.items, true, &TempiAttendanceSanction::managedByFraudReview);
    }

    QList<sandbox::FraudVerdict> verdicts() const {
        return app.sandbox().state<sandbox::FraudReview>().verdicts.values();
    }

    Driver app;
};

TEST_F(FraudJourney, ConfirmsDismissesAndRestoresWithTheLedgerFollowingPicture) {
    openAsPlatformOwner();
    ASSERT_TRUE(app.shows(u"Fraude · examen des services"));
    ASSERT_TRUE(app.shows(u"tempi-fraud-policy"));
    takePictures(app, u"fraud-section"_s);
    // The ledger may already hold such rows, so later checks are relative: confirming gives before
    // + 1, dismissing leaves it there, and cancelling the confirmed case returns to before.
    const qsizetype before = ledgerRows();

    decide(u"Examiner et confirmer"_s, u"Absence vue sur la caméra"_s);
    EXPECT_EQ(ledgerRows(), before + 1);
    decide(u"Écarter le signal"_s, u"Coupure de courant signalée"_s);
    EXPECT_EQ(ledgerRows(), before + 1);
    QStringList statuses;
    for (const auto& verdict : verdicts()) statuses.append(verdict.status);
    // Sorted so that the comparison does not depend on the order in which the sandbox keeps its
    // verdicts.
    statuses.sort();
    EXPECT_EQ(statuses, (QStringList{u"dismissed"_s, u"validated"_s}));

    showStatus(1);
    ASSERT_TRUE(app.shows(u"Annuler après justification"));
    decide(u"Annuler après justification"_s, u"Justificatif médical reçu"_s);
    EXPECT_EQ(ledgerRows(), before);
    // One request for each of the three calls to decide(), so none was repeated.
    EXPECT_EQ(app.requestCount(kDecide), 3);
}

TEST_F(FraudJourney, ADecisionSentTwiceIsAppliedOnce) {
    openAsPlatformOwner();
    // The decision still reaches the sandbox and only its answer is lost, which is why a verdict
    // exists below although the page was never told.
    app.faults().loseAnswer(kDecide);
    decide(u"Écarter le signal"_s, u"Coupure de courant signalée"_s);
    // Read again, the case carries the decision: the dialog closes on it, and nothing is sent again.
    advance(5s);
    EXPECT_FALSE(app.shows(u"tempi-fraud-decision"));
    EXPECT_EQ(app.requestCount(kDecide), 1);
    ASSERT_EQ(verdicts().size(), 1);
    EXPECT_EQ(verdicts().first().revision, 2);
}

TEST_F(FraudJourney, SavesTheTolerances) {
    openAsPlatformOwner();
    app.fill(u"tempi-fraud-policy-settling_minutes", u"45"_s);
    app.tap(u"tempi-fraud-policy-save");
    advance(2s);
    const JsonObject& policy = app.sandbox().state<sandbox::FraudReview>().policy;
    EXPECT_EQ(policy["settling_minutes"], 45);
    EXPECT_EQ(policy["revision"], 2);
    EXPECT_TRUE(app.texts(u"tempi-fraud-policy-settling_minutes").contains(u"45"_s));
}

TEST_F(FraudJourney, TheOverviewOpensTheReviewOfAMembersDay) {
    app.signInAs(Account::owner);
    app.viewModel()->applyFilters({}, app.company().members[0].userUid);
    // The same date at both ends gives a range of one day, the 17/03/2026 that the review must
    // then show.
    app.viewModel()->setCustomRange({kYesterday, kYesterday});
    advance(5s);
    app.tap(u"tempi-metric-Fraude");
    advance(2s);
    ASSERT_TRUE(app.shows(u"tempi-fraud-service"));
    EXPECT_TRUE(app.showsPart(u" · 17/03/2026"));
    EXPECT_FALSE(app.shows(u"tempi-fraud-review-error"));
    // The first review has to be closed, or the last check would pass on it without the calendar
    // having opened anything.
    app.tap(u"tempi-fraud-service-close");
    advance(1s);
    EXPECT_FALSE(app.shows(u"tempi-fraud-service"));

    // A day of the calendar offers the review of that day.
    ASSERT_TRUE(app.shows(u"tempi-history-fraud"));
    app.tap(u"tempi-history-fraud");
    advance(2s);
    EXPECT_TRUE(app.shows(u"tempi-fraud-service"));
}

/// Dismisses the first case still to be examined; once applied there is nothing left to do.
void dismissOnce(Driver& app) {
    if (!app.shows(u"tempi-fraud-review")) app.openSection(TempiUnifiedSection::fraud);
    advance(2s);
    // The sandbox is asked, not the screen, because a lost answer can leave the screen behind.
    // Other cases still offer the same button, so without this check a second run would dismiss
    // another case.
    if (!app.sandbox().state<sandbox::FraudReview>().verdicts.isEmpty() || !app.shows(u"Écarter le signal")) return;
    app.tap(u"Écarter le signal");
    advance(1s);
    // Under a fault the dialog may not have opened; returning leaves the attempt to a later run.
    if (!app.shows(u"tempi-fraud-decision-reason")) return;
    app.fill(u"tempi-fraud-decision-reason", u"Coupure de courant signalée"_s);
    app.tap(u"tempi-fraud-decision-submit");
}

// A mishap may have ended the session, so signing in comes first, then a fresh read, and only then
// another attempt, which does nothing if the dismissal was already applied.
void refreshAndDismiss(Driver& app) {
    if (app.shows(u"login-email")) app.signInAs(Account::internalOwner);
    if (app.shows(u"tempi-fraud-review-refresh")) app.tap(u"tempi-fraud-review-refresh");
    dismissOnce(app);
}

// A verdict at revision 2 counts as one decision and one at revision 3 as two, so a repeat on the
// same case shows up just as a decision on a second case would.
int decisionsApplied(Driver& app) {
    int applied = 0;
    for (const auto& verdict : app.sandbox().state<sandbox::FraudReview>().verdicts) applied += verdict.revision - 1;
    return applied;
}

[[maybe_unused]] const bool kFraudDecisionSwept =
    sweepJourney("FraudDecision", {.options = {.members = 4},
                                   .prepare =
                                       [](Driver& app) {
                                           app.signInAs(Account::internalOwner);
                                           app.openSection(TempiUnifiedSection::fraud);
                                           advance(2s);
                                       },
                                   .act = dismissOnce,
                                   .recover = refreshAndDismiss,
                                   .screen = u"tempi-fraud-review"_s,
                                   .write = SweptWrite{u"· Écartée"_s, decisionsApplied}});

/// The tolerances set by the platform's owner: a setting, so it is counted by the state it leaves.
void saveSweptTolerance(Driver& app) {
    if (!app.shows(u"tempi-fraud-review")) app.openSection(TempiUnifiedSection::fraud);
    advance(2s);
    // The form can be absent after a failed read; nothing is typed or saved then.
    if (!app.shows(u"tempi-fraud-policy-settling_minutes")) return;
    app.fill(u"tempi-fraud-policy-settling_minutes", u"45"_s);
    app.tap(u"tempi-fraud-policy-save");
    advance(5s);
}

[[maybe_unused]] const bool kFraudPolicySwept = sweepJourney(
    "FraudPolicySave",
    {.options = {.members = 4},
     .prepare =
         [](Driver& app) {
             app.signInAs(Account::internalOwner);
             app.openSection(TempiUnifiedSection::fraud);
             advance(2s);
         },
     .act = saveSweptTolerance,
     .recover =
         [](Driver& app) {
             if (app.shows(u"login-email")) app.signInAs(Account::internalOwner);
             if (app.shows(u"tempi-fraud-review-refresh")) app.tap(u"tempi-fraud-review-refresh");
             advance(2s);
         },
     .screen = u"tempi-fraud-review"_s,
     .write = SweptWrite{.timesApplied =
                             [](Driver& app) {
                                 // Saving 45 twice leaves the same state as saving it once, so the
                                 // result is 1 or 0 and cannot tell a repeat. No text stands for
                                 // success either: `announced` returns false whatever the screen
                                 // shows.
                                 return app.sandbox().state<sandbox::FraudReview>().policy["settling_minutes"] == 45
                                            ? 1
                                            : 0;
                             },
                         .announced = [](Driver&) { return false; }}});

} // namespace
} // namespace tempi
