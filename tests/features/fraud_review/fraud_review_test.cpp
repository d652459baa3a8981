/*
 * Exercises the fraud review panel, its decision dialog, the tolerances form and the one-day
 * service dialog against a test backend. Tests act through named controls, advance the simulated
 * clock, then compare three things: what the window shows, what was sent, and what a separate API
 * object reads back. Injected faults refuse a call, drop it before it is applied or lose its
 * answer afterwards. In the last case the interface must read again rather than send twice.
 */
#include <gtest/gtest.h>

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "domain/fraud/tempi_fraud_review_texts.h"
#include "features/fraud_review/tempi_fraud_review_panel.h"
#include "features/fraud_review/tempi_fraud_service_dialog.h"
#include "support/data/test_api.h"
#include "support/ui/failed_writes.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr auto kLoad = "rpc_get_fraud_review_v1";
constexpr auto kQuote = "rpc_quote_fraud_review_v1";
constexpr auto kDecide = "rpc_decide_fraud_review_v1";
constexpr auto kSavePolicy = "rpc_save_fraud_review_policy_v1";

// Combines the test case with the backend it talks to. The account is a constructor argument so
// that a derived fixture can sign in as someone else.
struct FraudReview : testing::Test, TestApi {
    explicit FraudReview(Account account = Account::owner) : TestApi(account) {}

    // Makes a new API object on each call, so the tests read what the backend holds and not what
    // the panel keeps in memory.
    std::shared_ptr<TempiFraudReviewApi> monthApi() const {
        return std::make_shared<TempiFraudReviewApi>(client(), workspaceId());
    }
    void show() {
        // The month is given by a day inside it; the panel works out the month to show and the
        // first day to request.
        window.show(TempiFraudReviewPanel{.api = monthApi(), .monthStart = kYesterday});
        advance(1s);
    }
    Json cases(const char* status) const {
        return wait(monthApi()->load({kYesterday, QString::fromLatin1(status)}))["cases"];
    }
    QString firstProposedId() const { return cases("proposed").at(0)["id"].text(); }

    /// Opens the decision dialog of the first proposed case.
    void open(const QString& action, const QString& id) {
        window.tap(u"tempi-fraud-" + action + u"-" + id);
        advance(1s);
    }

    // As a member, the window is destroyed before the `TestApi` base, so its views do not outlive
    // the client they use.
    ViewDriver window{View()};
};

TEST_F(FraudReview, ConfirmsACaseForTheMinutesAndAmountQuotedPicture) {
    show();
    const QString id = firstProposedId();
    ASSERT_TRUE(window.shows(u"tempi-fraud-confirm-" + id));
    EXPECT_TRUE(window.shows(u"Fraude · examen des services"));
    EXPECT_TRUE(window.shows(u"03/2026"));
    takePictures(window, u"fraud-review"_s);

    // The day of a case reads as on every other page.
    const Json first = cases("proposed").at(0);
    EXPECT_TRUE(window.showsPart(u" · " + tempiFormatDate(*first["service_date"].optDate())));
    // The raw form of the date, as the backend sends it, must not leak into the page.
    EXPECT_FALSE(window.showsPart(first["service_date"].text()));

    open(u"confirm"_s, id);
    ASSERT_TRUE(window.shows(u"tempi-fraud-decision"));
    takePictures(window, u"fraud-decision"_s);
    // Opening the dialog has already asked for a quote, so the count is taken after it.
    const int quotes = count(kQuote);
    // Three values typed without letting time pass must lead to a single quote, for the last of
    // them. A quote for 1 or 12 would show up in the count or in the parameters.
    window.fill(u"tempi-fraud-decision-minutes", u"1"_s);
    window.fill(u"tempi-fraud-decision-minutes", u"12"_s);
    window.fill(u"tempi-fraud-decision-minutes", u"10"_s);
    advance(1s);
    EXPECT_EQ(count(kQuote), quotes + 1);
    EXPECT_EQ(lastParameters(kQuote)["p_minutes"], 10);

    window.fill(u"tempi-fraud-decision-reason", u"Absence constatée sur la caméra"_s);
    window.tap(u"tempi-fraud-decision-submit");
    advance(1s);
    ASSERT_EQ(count(kDecide), 1);
    const Json sent = lastParameters(kDecide);
    EXPECT_EQ(sent["p_action"], "confirm");
    EXPECT_EQ(sent["p_minutes"], 10);
    EXPECT_EQ(sent["p_reason"], "Absence constatée sur la caméra");
    EXPECT_FALSE(window.shows(u"tempi-fraud-decision"));
    // The case leaves the proposed list once decided. The backend files the action "confirm" under
    // the status "validated", which is why the next line looks there.
    EXPECT_FALSE(window.shows(u"tempi-fraud-confirm-" + id));
    EXPECT_EQ(cases("validated").at(0)["id"].text(), id);
}

TEST_F(FraudReview, RefusesAReasonOfBlanksAndAnAmountAboveTheCap) {
    show();
    const QString id = firstProposedId();
    open(u"confirm"_s, id);
    // An independent quote for the same case and minutes supplies the expected amount and the
    // personal cap.
    const Json quote = wait(monthApi()->quote(cases("proposed").at(0), 10));
    window.fill(u"tempi-fraud-decision-minutes", u"10"_s);
    // The answered quote fills the amount field. Minutes therefore come first, then a pause, and
    // only then is an amount typed, here and further down.
    advance(1s);
    // The amount quoted is written the French way, and read back so.
    EXPECT_EQ(window.fieldText(u"tempi-fraud-decision-amount"), frenchAmount(quote["amount_fcfa"].real()));
    const qint64 cap = quote["maximum_amount_fcfa"].integer64();
    ASSERT_GE(cap, 1000) << "an amount of thousands is written grouped";
    // One above the cap is the smallest amount to be refused; the cap itself is accepted at the
    // end of the test. Both mistakes are made at once, so both messages must appear together.
    window.fill(u"tempi-fraud-decision-amount", frenchInteger(cap + 1));
    window.fill(u"tempi-fraud-decision-reason", u"   "_s);
    window.tap(u"tempi-fraud-decision-submit");
    advance(1s);
    EXPECT_TRUE(window.shows(u"Le motif est obligatoire."));
    EXPECT_TRUE(window.shows(u"Vérifiez le montant et le plafond personnel."));

    // Far too many minutes must not get through either, and after both attempts no decision has
    // been sent.
    window.fill(u"tempi-fraud-decision-minutes", u"100000"_s);
    advance(1s);
    window.tap(u"tempi-fraud-decision-submit");
    advance(1s);
    EXPECT_EQ(count(kDecide), 0);

    window.fill(u"tempi-fraud-decision-minutes", u"10"_s);
    advance(1s);
    // Typed with grouping and a decimal comma, the amount must still reach the backend as the
    // plain number `cap`.
    window.fill(u"tempi-fraud-decision-amount", frenchInteger(cap) + u",00"_s);
    window.fill(u"tempi-fraud-decision-reason", u"Vérifié"_s);
    window.tap(u"tempi-fraud-decision-submit");
    advance(1s);
    EXPECT_EQ(count(kDecide), 1);
    EXPECT_EQ(lastParameters(kDecide)["p_amount_fcfa"], cap);
}

TEST_F(FraudReview, SendsNothingWhenClosedOrWithoutAQuote) {
    show();
    const QString id = firstProposedId();
    open(u"dismiss"_s, id);
    // A dismissal has no minutes to enter, though it still depends on a quote, as the second half
    // of this test shows.
    EXPECT_FALSE(window.shows(u"tempi-fraud-decision-minutes"));
    const int loads = count(kLoad);
    window.tap(u"tempi-fraud-decision-close");
    advance(1s);
    EXPECT_EQ(count(kDecide), 0);
    // Closing without a decision changes nothing, so the list is not read again.
    EXPECT_EQ(count(kLoad), loads);

    // The quote is fetched before the dialog appears. When it fails the dialog never opens, and
    // the panel explains why.
    faults().fail(kQuote, "XX000");
    open(u"dismiss"_s, id);
    EXPECT_FALSE(window.shows(u"tempi-fraud-decision"));
    EXPECT_TRUE(window.shows(u"Devis indisponible. Actualisez le dossier puis réessayez."));
}

// The dialog stays open with what was typed until the backend has the decision, and says why it has not.
TEST_F(FraudReview, ADecisionStaysInItsDialogUntilItIsApplied) {
    show();
    const QString id = firstProposedId();
    open(u"dismiss"_s, id);
    const QString reason = u"Panne de réseau"_s;
    window.fill(u"tempi-fraud-decision-reason", reason);
    // Each entry pairs a fault with the message it must produce. The last function checks that the
    // typed reason is still there and that the backend has dismissed nothing. A dropped call never
    // reached the backend, so reading again finds the case undecided and invites a retry.
    sendUnderEachFailure(
        window, u"tempi-fraud-decision-submit",
        {{[&] { faults().fail(kDecide, "40001"); },
          u"Refusé : la décision, les données ont changé entre-temps, actualisez puis vérifiez."_s},
         {[&] { faults().fail(kDecide, "503", "unavailable", 503); },
          u"Service indisponible : la décision n’a pas été prise en compte. Réessayez dans un instant."_s},
         {[&] { faults().drop(kDecide); },
          u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que la décision n’a pas été appliquée. "
          u"Vous pouvez réessayer."_s}},
        [&] {
            EXPECT_EQ(window.fieldText(u"tempi-fraud-decision-reason"), reason);
            EXPECT_TRUE(cases("dismissed").items().isEmpty());
        });

    // Applied, and its answer lost: read again, the case carries the decision, which is not sent twice.
    faults().loseAnswer(kDecide);
    window.tap(u"tempi-fraud-decision-submit");
    advance(5s);
    EXPECT_FALSE(window.shows(u"tempi-fraud-decision"));
    EXPECT_FALSE(window.shows(u"tempi-fraud-dismiss-" + id));
    EXPECT_EQ(cases("dismissed").at(0)["id"].text(), id);
    // Three failed attempts plus the one whose answer was lost make four; a fifth would mean that
    // the applied decision was sent again.
    EXPECT_EQ(count(kDecide), 4);
}

TEST_F(FraudReview, ShowsOnlyTheNewestMonthAndPagesByFifty) {
    // Gives the total as the panel words it, so that the text identifies a workspace.
    const auto totalIn = [this](const QString& workspaceId) {
        const auto api = std::make_shared<TempiFraudReviewApi>(client(), workspaceId);
        return tempiFraudAsReceived(wait(api->load({kYesterday, u"proposed"_s}))["total"]) + u" dossier(s)";
    };
    const QString first = totalIn(workspaceId());
    const QString second = totalIn(company().workspaces[1].id);
    // With equal totals the checks below could not tell which workspace is on screen.
    ASSERT_NE(first, second);
    // The first load is held for five seconds but `show` waits one, so its answer is still due
    // when the second panel takes over. The ten seconds that follow let it arrive late, and it
    // must not replace the newer total.
    faults().delay(kLoad, 5s);
    show();
    window.show(TempiFraudReviewPanel{
        .api = std::make_shared<TempiFraudReviewApi>(client(), company().workspaces[1].id), .monthStart = kYesterday});
    advance(10s);
    EXPECT_TRUE(window.shows(second));
    EXPECT_FALSE(window.shows(first));

    show();
    window.tap(u"tempi-fraud-previous-month");
    advance(1s);
    EXPECT_TRUE(window.shows(u"02/2026"));
    // The request starts on the first day of the previous month, whatever day the panel was opened
    // with.
    EXPECT_EQ(lastParameters(kLoad)["p_start"], "2026-02-01");

    faults().fail(kLoad, "57014");
    window.tap(u"tempi-fraud-review-refresh");
    advance(1s);
    EXPECT_TRUE(window.shows(u"Dossier indisponible. Vérifiez votre session puis actualisez."));
    // After a failed read the old total is removed, so no outdated figure stands beside the error.
    EXPECT_FALSE(window.shows(u"tempi-fraud-total"));

    // Puts 51 cases in the answer, one more than a page holds, without having to create them. The
    // total is sent as 51.0 and must be shown without decimals.
    overwrite(kLoad, {{"has_more", true}, {"cases", JsonArray{}}, {"total", 51.0}});
    window.tap(u"tempi-fraud-review-refresh");
    advance(1s);
    EXPECT_TRUE(window.shows(u"51 dossier(s)"));
    EXPECT_TRUE(window.shows(u"Aucun signalement pour cette sélection."));
    EXPECT_FALSE(window.shows(u"Page précédente"));
    window.tap(u"tempi-fraud-next-page");
    advance(1s);
    // The offset counts cases, not pages: the second page starts at 50. The link back appears only
    // from there on.
    EXPECT_EQ(lastParameters(kLoad)["p_offset"], 50);
    EXPECT_TRUE(window.shows(u"Page précédente"));
    EXPECT_FALSE(window.shows(u"Page suivante"));
}

// The same fixture under an account whose panel shows the tolerances form.
struct FraudTolerances : FraudReview {
    FraudTolerances() : FraudReview(Account::internalOwner) {}
};

TEST_F(FraudTolerances, SavesThePolicyAndKeepsTheInputOfARefusedSavePicture) {
    show();
    ASSERT_TRUE(window.shows(u"tempi-fraud-policy"));
    takePictures(window, u"fraud-tolerances"_s);

    // One is just below the accepted range of 2 to 31, so the form itself refuses it and nothing
    // is sent.
    window.fill(u"tempi-fraud-policy-minimum_reference_days", u"1"_s);
    window.tap(u"tempi-fraud-policy-save");
    advance(1s);
    EXPECT_TRUE(window.shows(u"Valeur de 2 à 31."));
    EXPECT_EQ(count(kSavePolicy), 0);

    window.fill(u"tempi-fraud-policy-minimum_reference_days", u"4"_s);
    faults().fail(kSavePolicy, "40001");
    window.tap(u"tempi-fraud-policy-save");
    advance(1s);
    EXPECT_TRUE(window.shows(u"Refusé : l’enregistrement des tolérances, les paramètres ont changé entre-temps. "
                             u"Actualisez les paramètres puis réessayez."));
    // The refused value stays in its field, so the owner can save again without retyping it.
    EXPECT_TRUE(window.texts(u"tempi-fraud-policy-minimum_reference_days").contains(u"4"_s));
    takePictures(window, u"fraud-tolerances-refused"_s);

    // The decimal comma is accepted on input, stored as 12.5 and shown back with a point. The 4
    // typed before the refused save goes out with this one, which the stored policy confirms.
    window.fill(u"tempi-fraud-policy-daily_pct", u"12,5"_s);
    window.tap(u"tempi-fraud-policy-save");
    advance(1s);
    const Json policy = wait(monthApi()->load({kYesterday}))["policy"];
    EXPECT_EQ(policy["minimum_reference_days"], 4);
    EXPECT_EQ(policy["daily_pct"], 12.5);
    EXPECT_TRUE(window.texts(u"tempi-fraud-policy-daily_pct").contains(u"12.5"_s));
}

// Each failure names its cause and keeps the owner's input; a lost answer is read again and compared with what was
// sent, and a policy found applied is not sent again.
TEST_F(FraudTolerances, ASaveThatFailsSaysWhyAndALostAnswerIsReadAgain) {
    show();
    // Reads the backend anew on each call, so it tells whether a save was really applied, whatever
    // the page says.
    const auto stored = [&] { return wait(monthApi()->load({kYesterday}))["policy"]["settling_minutes"]; };
    const QString notApplied = u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que "
                               u"l’enregistrement des tolérances n’a pas été appliqué. Vous pouvez réessayer."_s;
    window.fill(u"tempi-fraud-policy-settling_minutes", u"45"_s);
    sendUnderEachFailure(
        window, u"tempi-fraud-policy-save",
        {{[&] { faults().fail(kSavePolicy, "42501"); },
          u"Refusé : l’enregistrement des tolérances, votre compte n’a pas ce droit dans cet espace."_s},
         {[&] { faults().fail(kSavePolicy, "503", "unavailable", 503); },
          u"Service indisponible : l’enregistrement des tolérances n’a pas été pris en compte. Réessayez dans un "
          u"instant."_s},
         {[&] { faults().drop(kSavePolicy); }, notApplied},
         {[&] { faults().answer(kSavePolicy, JsonObject{{"ok", false}}); }, notApplied},
         {[&] {
              faults().drop(kSavePolicy);
              faults().fail(kLoad, "503", "unavailable", 503);
          },
          u"L’enregistrement des tolérances n’est pas confirmé : la réponse du serveur s’est perdue. Actualisez pour "
          u"vérifier avant de réessayer ; rien ne sera renvoyé automatiquement."_s}},
        [&] {
            EXPECT_TRUE(window.texts(u"tempi-fraud-policy-settling_minutes").contains(u"45"_s));
            EXPECT_NE(stored(), 45);
        });
    const int sent = count(kSavePolicy);
    // The manual check settles that doubt with a read. The number of saves must stay the same.
    window.tap(u"tempi-fraud-policy-write-check");
    EXPECT_TRUE(window.waitFor(notApplied));
    EXPECT_EQ(count(kSavePolicy), sent);

    // Applied, and its answer lost or unreadable: the page reads the stored policy and shows it.
    const std::pair<std::function<void()>, int> lost[] = {{[&] { faults().loseAnswer(kSavePolicy); }, 45},
                                                          {[&] { faults().garble(kSavePolicy); }, 50}};
    for (const auto& [lose, minutes] : lost) {
        window.fill(u"tempi-fraud-policy-settling_minutes", QString::number(minutes));
        lose();
        window.tap(u"tempi-fraud-policy-save");
        advance(1min);
        EXPECT_EQ(stored(), minutes);
        // The save was found applied, so no message about a missing confirmation may remain.
        EXPECT_FALSE(window.showsPart(u"confirmé"));
        EXPECT_TRUE(window.texts(u"tempi-fraud-policy-settling_minutes").contains(QString::number(minutes)));
    }
    // One save for each round; reading the policy back replaced any resend.
    EXPECT_EQ(count(kSavePolicy), sent + 2);
}

struct FraudService : FraudReview {
    void openService(const Json& fraudCase) {
        // The dialog needs a context from inside the window, which the builder provides. The case
        // is captured by copy, as the button is tapped after the view has been built and may be
        // rebuilt later.
        window.show(Builder{[=, this](Context context) -> View {
            return Button{.name = u"open"_s, .label = u"Ouvrir"_s, .onTap = [=, this] {
                              showTempiFraudServiceDialog(context, client(), fraudCase["service_date"].asDate(),
                                                          fraudCase["user_uid"].text(), workspaceId())
                                  .ignoreFailure();
                          }};
        }});
        window.tap(u"open");
        advance(1s);
    }
};

TEST_F(FraudService, ReviewsOneDayUntilTheSessionChangesPicture) {
    const Json fraudCase = cases("proposed").at(0);
    openService(fraudCase);
    EXPECT_TRUE(window.shows(u"Examen du service · " + fraudCase["service_date"].asDate().toString(u"dd/MM/yyyy")));
    // The dialog covers a single day, so it has neither the month navigation nor the tolerances of
    // the full panel.
    EXPECT_FALSE(window.shows(u"tempi-fraud-previous-month"));
    EXPECT_FALSE(window.shows(u"tempi-fraud-policy"));
    EXPECT_TRUE(window.shows(u"tempi-fraud-confirm-" + fraudCase["id"].text()));
    takePictures(window, u"fraud-service"_s);

    // Signing out while the dialog is open must replace the case with a notice, leaving only the
    // way to close it.
    signOut();
    advance(1s);
    EXPECT_TRUE(window.shows(u"La session a changé. Fermez ce dossier."));
    EXPECT_FALSE(window.shows(u"tempi-fraud-review"));
    window.tap(u"tempi-fraud-service-close");
    advance(1s);
    EXPECT_FALSE(window.shows(u"tempi-fraud-service"));

    // The case was read before the sign-out. Opening it again without that session gives the same
    // notice, not its contents.
    openService(fraudCase);
    EXPECT_TRUE(window.shows(u"La session a changé. Fermez ce dossier."));
}

TEST_F(FraudService, ShowsTheReasonsWithoutTheReviewRight) {
    const Json fraudCase = cases("proposed").at(0);
    // Only this field of the answer is changed, and it alone turns the dialog from a review into a
    // list of reasons, with another title and no button to confirm.
    overwrite("rpc_get_fraud_service_v1", {{"can_review", false}});
    openService(fraudCase);
    EXPECT_TRUE(window.shows(u"Motifs du signalement · " + fraudCase["service_date"].asDate().toString(u"dd/MM/yyyy")));
    EXPECT_TRUE(window.shows(u"tempi-fraud-reason-" + fraudCase["id"].text()));
    EXPECT_FALSE(window.shows(u"tempi-fraud-confirm-" + fraudCase["id"].text()));

    const QString name = fraudCase["display_name"].text();
    EXPECT_TRUE(window.showsPart(name));
    // Masking is switched on with the dialog already open, so the name has to disappear from what
    // is on screen, not just from dialogs opened later.
    tempiSetPrivacyMaskingEnabled(true);
    advance(1s);
    EXPECT_FALSE(window.showsPart(name));
    EXPECT_TRUE(window.shows(u"Membre · " + tempiFormatDate(*fraudCase["service_date"].optDate())));
}

TEST(FraudReviewMonth, MovesAcrossYearEnds) {
    // The result is the first of the month whatever day goes in: 17 December 2025 moved by one
    // gives 1 January 2026. Starting from the 31st, as below, must not spill over into a
    // neighbouring month.
    EXPECT_EQ(tempiFraudMonthMoved({2025, 12, 17}, 1), QDate(2026, 1, 1));
    EXPECT_EQ(tempiFraudMonthMoved({2026, 1, 31}, -1), QDate(2025, 12, 1));
}

} // namespace
} // namespace tempi
