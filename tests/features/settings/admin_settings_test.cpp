/*
 * Drives the admin settings from the form fields down to the parameters that reach the backend.
 * The global panel loads, saves and reads back through the view model, so its tests simulate late,
 * lost, empty and refused answers and count the calls made. The plain panel is given its data
 * directly and needs no backend. Typed values live in the window, which is why several tests show
 * a changed panel in one window and check whether the text survived.
 */
#include <gtest/gtest.h>

#include "domain/people/tempi_privacy.h"
#include "features/settings/tempi_admin_settings_panel.h"
#include "features/settings/tempi_global_admin_settings_panel.h"
#include "features/settings/typed_text.h"
#include "support/dashboard/test_dashboard.h"
#include "support/ui/failed_writes.h"
#include "support/ui/pictures.h"
#include "ui/view/text.h"

namespace tempi {
namespace {

constexpr const char* kGlobalPolicy = "rpc_get_global_runtime_policy";
constexpr const char* kSavePolicy = "rpc_upsert_global_runtime_policy";
constexpr const char* kSaveFraud = "rpc_save_fraud_settings";

const QString kFailed = u"Les paramètres globaux n'ont pas pu être chargés."_s;

// Signs in as the internal owner, whose settings these are. TestDashboard supplies the view model,
// the faults and the call counts.
struct GlobalSettings : testing::Test, TestDashboard {
    GlobalSettings() : TestDashboard({.account = Account::internalOwner}) {}

    // Builds a fresh panel value on each call. In these tests tab 0 is the runtime policy and tab
    // 5 the fraud settings.
    View panel(int tab, bool canViewAntiFraud = true) const {
        return TempiGlobalAdminSettingsPanel{.viewModel = vm, .tab = tab, .canViewAntiFraud = canViewAntiFraud};
    }
};

TEST_F(GlobalSettings, SavesTheRuntimePolicyAndKeepsWhatWasEmptiedPicture) {
    ViewDriver window(panel(0));
    EXPECT_TRUE(window.shows(u"Paramètres Tempiro"));
    EXPECT_TRUE(window.shows(u"Version actuelle : --  •  Min : --"));
    takePictures(window, u"settings-runtime-policy"_s);

    window.fill(u"Dernière version agent", u" 2.5.0 "_s);
    // The three fields are read differently: the version loses its outer spaces, "dix" is no
    // number and leaves the interval at 15, and -3 is sent as it is.
    window.fill(u"Intervalle captures (min)", u"dix"_s);
    window.fill(u"Max activations / jour", u"-3"_s);
    window.tap(u"Flou captures");
    window.tap(u"Enregistrer les paramètres");
    pump();
    const Json payload = lastParameters(kSavePolicy)["p_payload"];
    EXPECT_EQ(payload["latest_version"], Json(u"2.5.0"_s));
    EXPECT_EQ(payload["screenshot_interval_minutes"], Json(15));
    EXPECT_EQ(payload["max_daily_session_activations"], Json(-3));
    EXPECT_EQ(payload["screenshot_blur_enabled"], Json(true));
    // The tolerance has an RPC of its own, which a save that leaves it alone does not call.
    EXPECT_EQ(count("rpc_upsert_productivity_tolerance_r17p"), 0);
    // The reload that ends a save shows what the backend holds.
    EXPECT_TRUE(window.waitFor(u"Version actuelle : 2.5.0  •  Min : --"));
    // One read opened the panel and the other followed the save.
    EXPECT_EQ(count(kGlobalPolicy), 2);

    // An emptied version does not erase the stored one: 2.5.0 is sent again.
    window.fill(u"Dernière version agent", u""_s);
    window.tap(u"Enregistrer les paramètres");
    pump();
    EXPECT_EQ(lastParameters(kSavePolicy)["p_payload"]["latest_version"], Json(u"2.5.0"_s));
}

TEST_F(GlobalSettings, AFailedSaveNamesItsCauseKeepsWhatWasTypedAndALostAnswerIsReadAgainPicture) {
    ViewDriver window(panel(0));
    window.fill(u"Version minimale", u"9.9.9"_s);
    // Noted before the failures, so that the difference is the number of reads they caused.
    const int reads = count(kGlobalPolicy);
    const WriteFailures save{faults(), kSavePolicy, u"l’enregistrement des paramètres Tempiro"_s};
    // A refusal (42501 in PostgreSQL) and an outage (57014, a cancelled query) are definite
    // answers. In the third case the answer is lost, and only a read can show that the policy was
    // not applied. The callback checks after each that the typed version is still there.
    sendUnderEachFailure(window, u"tempi-runtime-policy-save",
                         {save.refused(), save.unavailable("57014"), save.notApplied()},
                         [&] { EXPECT_EQ(typedIn(window, u"tempi-runtime-min-version"), u"9.9.9"_s); });
    takePictures(window, u"settings-runtime-policy-failed"_s);
    // Only the lost answer was read again.
    EXPECT_EQ(count(kGlobalPolicy), reads + 1);
    EXPECT_TRUE(window.shows(u"Version actuelle : --  •  Min : --"));

    // Applied, its answer lost: found so, and then shown as any save that went through.
    const int sent = count(kSavePolicy);
    faults().loseAnswer(kSavePolicy);
    window.tap(u"tempi-runtime-policy-save");
    EXPECT_TRUE(window.waitFor(u"Version actuelle : --  •  Min : 9.9.9"));
    // The read that follows the lost answer finds the version in place, so the save is not sent a
    // second time.
    EXPECT_EQ(count(kSavePolicy), sent + 1);
    EXPECT_FALSE(window.showsPart(u"n’a pas été appliqué"));

    // Applied, and the read back of its tolerance refused: not a refusal of the save, which is checked again.
    window.fill(u"Version minimale", u"9.9.10"_s);
    // 42501 is PostgreSQL's code for a missing privilege. Coming from the read and not from the
    // save, it must not be reported as a refused save.
    faults().fail("rpc_productivity_tolerance_settings_r17p", "42501");
    window.tap(u"tempi-runtime-policy-save");
    EXPECT_TRUE(window.waitFor(u"Version actuelle : --  •  Min : 9.9.10"));
    EXPECT_FALSE(window.showsPart(u"Refusé"));
}

TEST_F(GlobalSettings, RefusesTheFraudTabWithoutTheRightAndAsksNothing) {
    ViewDriver window(panel(5, false));
    EXPECT_TRUE(window.shows(u"Section réservée au propriétaire."));
    EXPECT_EQ(count(kGlobalPolicy), 0);
    // The same window can leave the refused tab, and the policy is read only then.
    window.show(panel(0, false));
    EXPECT_TRUE(window.waitFor(u"Paramètres Tempiro"));
}

TEST_F(GlobalSettings, GivesUpAfterTwoAttemptsOfFiveSecondsAndRetriesOnRequest) {
    // Both attempts are held far beyond their limit. The fault is then used up, so the retry is
    // answered normally.
    faults().delay(kGlobalPolicy, 1min).times(2);
    ViewDriver window(panel(0));
    // Two attempts of 5 s and a short pause between them make a little over 10 s: no message yet
    // at 10.2 s, and it is there at 10.3 s.
    advance(10200ms);
    EXPECT_FALSE(window.shows(kFailed));
    advance(100ms);
    EXPECT_TRUE(window.shows(kFailed));
    EXPECT_EQ(count(kGlobalPolicy), 2);
    window.tap(u"tempi-global-settings-retry");
    EXPECT_TRUE(window.waitFor(u"Paramètres Tempiro"));
}

TEST_F(GlobalSettings, DropsALateAnswerAndTakesAnEmptyOneForAFailure) {
    // The answer takes 6 s and so outlasts the 5 s attempt. It is also marked "late", to be
    // recognised if it were ever shown.
    faults().delay(kGlobalPolicy, 6s);
    faults().tamper(kGlobalPolicy, [](const Json& rows) {
        return JsonArray{JsonObject(rows.items().value(0).members()).set("latest_version", "late")};
    });
    ViewDriver window(panel(0));
    EXPECT_TRUE(window.waitFor(u"Version actuelle : --  •  Min : --"));
    // Long enough for the marked answer to arrive after the second attempt has filled the panel.
    advance(10s);
    EXPECT_FALSE(window.showsPart(u"late"));

    // An empty list counts as a failed attempt, not as an empty policy. The second attempt gets
    // the real one, so no error shows.
    faults().answer(kGlobalPolicy, JsonArray{});
    window.show(panel(1));
    // Showing something else removes the panel, so the next one starts from the beginning and
    // reads again.
    window.show(Text{});
    window.show(panel(0));
    advance(1s);
    EXPECT_FALSE(window.shows(kFailed));
    EXPECT_TRUE(window.shows(u"Paramètres Tempiro"));
}

TEST_F(GlobalSettings, ValidatesTheFraudSettingsBeforeSavingThem) {
    ViewDriver window(panel(5));
    EXPECT_TRUE(window.shows(u"Détection de fraude"));
    const auto save = [&](const QString& field, const QString& value) {
        window.fill(field, value);
        window.tap(u"Enregistrer la détection de fraude");
    };
    // Only the pair is wrong: 60 and 40 are each possible percentages, but the maximum may not lie
    // below the minimum.
    window.fill(u"Baisse d'activité minimale pour suspicion (%)", u"60"_s);
    save(u"Baisse d'activité maximale pour suspicion (%)"_s, u"40"_s);
    EXPECT_TRUE(
        window.shows(u"La baisse maximale pour suspicion doit être comprise entre la valeur minimale et 100 %."));
    // Lets time pass so that the next check is not met by this message.
    advance(5s);
    // Two fields are wrong at once, and only the granularity is reported, ahead of the ratio.
    window.fill(u"Granularité d'analyse (minutes)", u"0"_s);
    save(u"Ratio de fraude sévère (x)"_s, u"12"_s);
    EXPECT_TRUE(window.shows(u"La granularité doit rester entre 1 et 60 minutes."));
    EXPECT_FALSE(window.showsPart(u"Le ratio de fraude sévère"));
    advance(5s);
    // Qt can read "nan" as a number, and NaN compares false with any limit. Nothing may be sent,
    // and the field keeps the text for correction.
    save(u"Ratio de fraude sévère (x)"_s, u"nan"_s);
    EXPECT_EQ(count(kSaveFraud), 0);
    EXPECT_EQ(typedIn(window, u"tempi-fraud-severe"), u"nan"_s);
}

TEST_F(GlobalSettings, SavesTheFraudSettingsAndStartsBothFormsAgainFromTheAnswer) {
    ViewDriver window(panel(0));
    // Left unsaved on the other tab, to show below that a fraud save starts that form again too.
    window.fill(u"Dernière version agent", u"unsaved"_s);
    window.show(panel(5));
    // The decimal comma is accepted: "62,5" is sent as 62.5 and shown with its comma again.
    window.fill(u"Baisse d'activité maximale pour suspicion (%)", u"62,5"_s);
    // The list is put in lower case, its blank entry dropped, the repeated address merged and the
    // rest sorted, which leaves two.
    window.fill(u"E-mails de référence", u"Zed@X.test, ,zed@x.test,alpha@x.test"_s);
    window.tap(u"Activer la détection de fraude");
    window.tap(u"Enregistrer la détection de fraude");
    finishLoads();
    const Json payload = lastParameters(kSaveFraud)["p_payload"];
    EXPECT_EQ(payload["fraud_suspicion_drop_pct_max"], Json(62.5));
    EXPECT_EQ(payload["fraud_detection_enabled"], Json(false));
    EXPECT_EQ(payload["fraud_benchmark_emails"], Json(QStringList{u"alpha@x.test"_s, u"zed@x.test"_s}));
    ASSERT_TRUE(vm->fraudSettings);
    EXPECT_EQ(vm->fraudSettings->suspicionDropPctMax, 62.5);
    EXPECT_TRUE(window.showsPart(u"entre 25% et 62,5%"));
    EXPECT_EQ(typedIn(window, u"tempi-fraud-drop-max"), u"62,5"_s);

    window.show(panel(0));
    EXPECT_EQ(typedIn(window, u"tempi-runtime-latest-version"), QString());
}

TEST_F(GlobalSettings, AFailedFraudSaveNamesItsCauseKeepsWhatWasTypedAndALostAnswerIsReadAgainPicture) {
    ViewDriver window(panel(5));
    ASSERT_TRUE(window.waitFor(u"Détection de fraude"));
    window.fill(u"Baisse d'activité maximale pour suspicion (%)", u"71"_s);
    const WriteFailures save{faults(), kSaveFraud, u"l’enregistrement de la détection de fraude"_s};
    sendUnderEachFailure(window, u"tempi-fraud-settings-save",
                         {save.refused(), save.unavailable(), save.notApplied(),
                          save.notApplied([&] { faults().answer(kSaveFraud, JsonArray{}); }),
                          save.unconfirmed("rpc_get_fraud_settings", [&] { faults().loseAnswer(kSaveFraud); })},
                         [&] { EXPECT_EQ(typedIn(window, u"tempi-fraud-drop-max"), u"71"_s); });
    takePictures(window, u"settings-fraud-unconfirmed"_s);
    const int sent = count(kSaveFraud);
    // While the outcome is open the save button sends nothing, which avoids writing twice. The
    // check button reads instead and finds that 71 was stored after all.
    window.tap(u"tempi-fraud-settings-save");
    EXPECT_EQ(count(kSaveFraud), sent);
    window.tap(u"tempi-fraud-write-check");
    finishLoads();
    ASSERT_TRUE(vm->fraudSettings);
    EXPECT_EQ(vm->fraudSettings->suspicionDropPctMax, 71);
    EXPECT_FALSE(window.showsPart(u"n’est pas confirmé"));
    EXPECT_EQ(count(kSaveFraud), sent);
}

TEST_F(GlobalSettings, TheTutorialSwitchMasksTheWholePanelAtOnce) {
    ViewDriver window(panel(0));
    window.tap(u"Mode tutoriel");
    EXPECT_TRUE(tempiPrivacyMaskingEnabled().value());
    EXPECT_TRUE(window.shows(u"Configuration sensible masquée en mode tutoriel"));
    EXPECT_FALSE(window.shows(u"Paramètres Tempiro"));
    // Masking is shared state and is switched off here from outside the panel, which must follow
    // without being shown again.
    tempiSetPrivacyMaskingEnabled(false);
    pump();
    EXPECT_TRUE(window.shows(u"Paramètres Tempiro"));
}

TempiLowConfidenceBucket bucket(int index) {
    // 0.125 is exact in binary and so a true tie between 0.12 and 0.13. The panel shows 0,13,
    // where rounding to even would give 0,12.
    return {.userUid = u"user-%1"_s.arg(index), .displayName = u"Membre %1"_s.arg(index), .inputScore = 0.125};
}

TEST(AdminSettingsPanel, ListsTheFirstSignalsAndCountsThemAllPicture) {
    QList<TempiLowConfidenceBucket> buckets;
    for (int index = 1; index <= 12; ++index) buckets.append(bucket(index));
    // 600 + 300 seconds are the 15 minutes of the summary.
    const QList<TempiLowConfidenceMinute> minutes{{.userUid = u"u"_s, .excludedSeconds = 600},
                                                  {.userUid = u"v"_s, .excludedSeconds = 300}};
    TempiAdminSettingsPanel panel{.fraudSettings = std::make_shared<const TempiFraudSettings>(),
                                  .lowConfidenceBuckets = buckets,
                                  .lowConfidenceMinutes = minutes,
                                  .tab = 5};
    ViewDriver window(panel);
    EXPECT_TRUE(window.shows(u"12 buckets exclus  •  15 min à retirer des bonus."));
    EXPECT_TRUE(window.shows(u"Membre 8"));
    // Eight rows are listed at most, while the summary still counts all twelve.
    EXPECT_FALSE(window.shows(u"Membre 9"));
    EXPECT_TRUE(window.showsPart(u"score 0,13  •  perso 0,00"));
    EXPECT_TRUE(window.showsPart(u"600s exclus"));
    takePictures(window, u"settings-fraud"_s);

    panel.fraudSettings = nullptr;
    // The minutes are left in place: the summary keeps their total, but without buckets their rows
    // are not listed.
    panel.lowConfidenceBuckets = {};
    window.show(panel);
    EXPECT_TRUE(window.shows(u"Réglages fraude indisponibles pour le moment."));
    EXPECT_FALSE(window.shows(u"Signaux low-confidence récents"));
    EXPECT_TRUE(window.shows(u"0 buckets exclus  •  15 min à retirer des bonus."));
    EXPECT_TRUE(window.shows(u"Aucun bucket à faible confiance sur cette période."));
    EXPECT_FALSE(window.showsPart(u"600s exclus"));
    EXPECT_FALSE(window.shows(u"Enregistrer la détection de fraude"));
}

TEST(AdminSettingsPanel, StartsItsFormsAgainOnlyFromAnotherObject) {
    const auto policy = std::make_shared<const TempiRuntimePolicy>(TempiRuntimePolicy{.minVersion = u"1.0"_s});
    TempiAdminSettingsPanel panel{.policy = policy, .tab = 7};
    ViewDriver window(panel);
    window.fill(u"Version minimale", u"2.0"_s);
    // The policy is the same object, so a new loading state must not touch what was typed.
    panel.loading = true;
    window.show(panel);
    EXPECT_TRUE(window.shows(u"tempi-progress"));
    EXPECT_EQ(typedIn(window, u"tempi-runtime-min-version"), u"2.0"_s);

    // The copy has equal values but another address. The form compares the pointer and not the
    // content, so it starts again at 1.0.
    panel.policy = std::make_shared<const TempiRuntimePolicy>(*policy);
    window.show(panel);
    EXPECT_EQ(typedIn(window, u"tempi-runtime-min-version"), u"1.0"_s);

    // Without a policy the form falls back to its own defaults, such as 5 for the interval.
    panel.policy = nullptr;
    window.show(panel);
    EXPECT_FALSE(window.showsPart(u"Version actuelle"));
    EXPECT_EQ(typedIn(window, u"tempi-runtime-interval"), u"5"_s);
    // The panel was given no save callback, and the tap has to cope with that.
    window.tap(u"Enregistrer les paramètres");
}

TEST(AdminSettingsPanel, KeepsOnlyActiveMembersForTheWorkSchedule) {
    const TempiMemberProfile active{.userUid = u"a"_s, .tempiEligible = true, .effectiveEligible = true};
    TempiMemberProfile archived = active;
    archived.isArchived = true;
    TempiMemberProfile suspended = active;
    suspended.agentSuspended = true;
    // The active member stands between the two others, so neither taking the first nor the last
    // would pass.
    EXPECT_EQ(tempiActiveMembers({suspended, active, archived}), QList{active});
}

} // namespace
} // namespace tempi
