/*
 * Checks the tolerance settings from the value arithmetic up to whole cards run against the test
 * backend. The selector and history tests build their views directly from values, while the
 * fixture tests show the full card for a workspace and judge it by its texts, by the number of
 * calls sent and by what the backend company ends up holding. Stored tabs, tampered answers and
 * failures are set up before the tap or the window that will meet them. Values are seconds
 * throughout, with 132 (2 min 12 s) as the global tolerance the backend starts from.
 */
#include <gtest/gtest.h>

#include "domain/people/tempi_privacy.h"
#include "features/settings/tempi_productivity_settings.h"
#include "features/settings/tempi_tolerance_views.h"
#include "support/dashboard/test_dashboard.h"
#include "support/ui/failed_writes.h"
#include "support/ui/pictures.h"
#include "ui/kit/surfaces.h"
#include "viewmodel/tempi_settings_ui_preferences.h"

namespace tempi {
namespace {

// Faults, tampered answers and call counts are all keyed by these names, so they must equal what
// the card sends; otherwise a fault never strikes and a count stays at zero.
constexpr const char* kPolicy = "rpc_productivity_tolerance_policy_r22a";
constexpr const char* kHistory = "rpc_productivity_tolerance_history_r22a";
constexpr const char* kComparison = "rpc_productivity_tolerance_comparison_r22a";
constexpr const char* kBaseline = "rpc_set_tolerance_baseline_r22a";
constexpr const char* kAppend = "rpc_append_tolerance_future_r22a";
constexpr const char* kMode = "rpc_set_tolerance_mode_r22a";

struct ToleranceSettings : DashboardTest {
    // The change callback answers with a future that is already complete, so the card is never
    // held up by its host.
    View card(const QString& workspace) const {
        return Page{.children = {TempiProductivityToleranceSettingsCard{
                        .service = vm->service, .workspaceId = workspace, .timezone = kCompanyZone, .onChanged = [] {
                            return Future<void>::ready();
                        }}}};
    }

    // The key includes the workspace, so the remembered tab applies to this one alone. It is
    // written and waited for before the window is built, because the card picks its tab on
    // opening.
    void rememberTheFutureTab() const {
        namespace Prefs = TempiSettingsUiPreferences;
        wait(Prefs::write(Prefs::key(Prefs::scope(workspaceId()), u"productivity:tab"_s), u"1"_s));
    }
};

TEST(ToleranceSelector, SplitsTheValueIntoHalfMinutesAndFineSteps) {
    struct Case {
        int picked;
        int current;
        int kept;
    };
    // A half minute keeps the fine part, except the maximum, which has none.
    for (const auto& [picked, current, kept] : QList<Case>{{60, 131, 72}, {300, 27, 300}, {0, 12, 12}, {270, 296, 297}})
        EXPECT_EQ(tempiToleranceWithCoarse(picked, current), kept);
    // The fine part is replaced and the half minutes stay: 132 is 120 + 12, so a fine step of 30
    // gives 150. With 131 and a fine step of 0, only 120 remains.
    EXPECT_EQ(tempiToleranceWithFine(30, 132), 150);
    EXPECT_EQ(tempiToleranceWithFine(0, 131), 120);
    EXPECT_EQ(tempiToleranceMonthLabel(QDate(2025, 8, 1)), u"août 2025"_s);
    // The instant is 14:30 UTC, so the expected 15:30 shows that the company zone is applied.
    EXPECT_EQ(tempiToleranceDateTime(Instant(std::chrono::seconds(1741185000)), kCompanyZone), u"05/03/2025 15:30"_s);
}

TEST(ToleranceSelector, OffersOnlyWhatTheValueAllows) {
    int reported = -1;
    const auto selector = [&](int value) {
        return TempiToleranceDurationSelector{
            .name = u"d"_s, .value = value, .enabled = true, .onChanged = [&](int seconds) { reported = seconds; }};
    };
    ViewDriver window(selector(131));
    EXPECT_TRUE(window.showsPart(u"Valeur sélectionnée : 2 min 12 s."));
    window.tap(u"d-coarse-60");
    // The selector reports the combined value, 60 + 12, and not the 60 that was tapped. Its own
    // value stays 131, which is why the next tap gives 120 + 30 = 150 and not 90.
    EXPECT_EQ(reported, 72);
    window.tap(u"d-fine-30");
    EXPECT_EQ(reported, 150);

    // At the maximum no fine step can be added: the tap reports nothing and 150 is left over from
    // the previous window.
    window.show(selector(300));
    window.tap(u"d-fine-3");
    EXPECT_EQ(reported, 150);
    window.tap(u"tempi-tolerance-slider-300");
    EXPECT_EQ(reported, 300);

    window.show(selector(0));
    EXPECT_TRUE(window.showsPart(u"Valeur sélectionnée : Désactivée."));
    // Without `.enabled` the selector must stay silent. Its callback would write 1, so the 300
    // left from before proves that neither tap got through.
    window.show(TempiToleranceDurationSelector{.name = u"d"_s, .value = 90, .onChanged = [&](int) { reported = 1; }});
    window.tap(u"d-coarse-30");
    window.tap(u"tempi-tolerance-slider-30");
    EXPECT_EQ(reported, 300);
}

TEST(ToleranceHistory, ListsTheFirstTwentyAdjustmentsPicture) {
    QList<TempiProductivityToleranceEvent> events;
    const Instant start(std::chrono::seconds(1741185000));
    // Revisions run from 25 down to 1. Index 0 is pending and has no end, and index 1 adds zero
    // seconds, which is shown as a stop and not as an amount.
    for (int index = 0; index < 25; ++index)
        events.append({.revision = 25 - index,
                       .additionalSeconds = index == 1 ? 0 : 60,
                       .effectiveFrom = start,
                       .effectiveTo = index == 0 ? std::nullopt : std::optional(start + 5min),
                       .isPending = index == 0});
    ViewDriver window(Page{.children = {TempiToleranceHistoryList{.events = events, .timezone = kCompanyZone}}});
    // Twenty rows are shown and the one with zero seconds has no amount, which leaves 19. The rows
    // cover revisions 25 to 6, so r5 is the first one cut off.
    EXPECT_EQ(window.count(u"+1 min"), 19);
    EXPECT_TRUE(window.shows(u"Supplément arrêté"));
    EXPECT_TRUE(window.shows(u"Planifiée"));
    // The pending row is among the twenty, but it carries its planned label and no revision
    // number.
    EXPECT_FALSE(window.shows(u"r25"));
    EXPECT_TRUE(window.shows(u"r24"));
    EXPECT_FALSE(window.shows(u"r5"));
    EXPECT_TRUE(window.shows(u"Depuis 05/03/2025 15:30"));
    EXPECT_TRUE(window.shows(u"Du 05/03/2025 15:30 au 05/03/2025 15:35"));
    takePictures(window, u"settings-tolerance-history"_s);
}

TEST_F(ToleranceSettings, TheRememberedFutureTabOpensWithItsDetailsForItsWorkspaceOnlyPicture) {
    rememberTheFutureTab();
    ViewDriver window(card(workspaceId()));
    ASSERT_TRUE(window.waitFor(u"Tolérance future par intervalle"));
    EXPECT_TRUE(window.waitFor(u"Comparaison mars 2026"));
    EXPECT_EQ(count(kHistory), 1);
    EXPECT_TRUE(window.shows(u"Total prévu : 2 min 12 s globale + Désactivée = 2 min 12 s."));
    EXPECT_TRUE(window.showsPart(u"Espace : "));
    takePictures(window, u"settings-tolerance-future"_s);

    // Nothing was remembered for the second workspace, so the same window falls back to the global
    // tab.
    window.show(card(company().workspaces[1].id));
    EXPECT_TRUE(window.waitFor(u"Tolérance globale et historique"));
    takePictures(window, u"settings-tolerance-global"_s);
}

TEST_F(ToleranceSettings, TheComparisonShowsItsFourReadingsAndAnEmptyPeriodAsNothing) {
    // The altered answer gives 700 / 800 = 87.5 % for the raw reading. The effective reading has
    // zero active seconds, which must come out as 0.0 % and not as a failed division.
    faults().tamper(kComparison, [](const Json& answer) {
        return JsonObject(answer.members())
            .setAll({{"raw_productive_seconds", 700},
                     {"raw_active_seconds", 800},
                     {"effective_active_seconds", 0},
                     {"future_adjustments_included", false}});
    });
    rememberTheFutureTab();
    ViewDriver window(card(workspaceId()));
    ASSERT_TRUE(window.waitFor(u"Réel brut"));
    EXPECT_TRUE(window.shows(u"87,5 %"));
    EXPECT_TRUE(window.shows(u"0,0 %"));
    EXPECT_TRUE(window.showsPart(u"La valeur effective ignore actuellement la timeline."));

    // The fault is armed only after the first month has loaded, so it hits the read for April. The
    // title still moves to April, so the message is clearly about the new period.
    faults().fail(kComparison, "57014");
    window.tap(u"Mois suivant");
    EXPECT_TRUE(window.waitFor(u"Comparaison indisponible pour cette période."));
    EXPECT_TRUE(window.shows(u"Comparaison avril 2026"));
}

TEST_F(ToleranceSettings, AReadOnlyPolicyIsShownWithoutItsControlsAndMaskedWithTheRest) {
    overwrite(kPolicy, {{"can_edit", false}, {"workspace_name", "Wouri Services"}});
    // Masking is a process-wide switch, hence the reset at the end of the test. With it on, the
    // workspace name set above gives way to a generic one.
    tempiSetPrivacyMaskingEnabled(true);
    ViewDriver window(card(workspaceId()));
    ASSERT_TRUE(window.waitFor(u"Lecture seule : seul le propriétaire exact de cet espace peut modifier la "
                               u"tolérance de ses employés."));
    EXPECT_TRUE(window.shows(u"Espace : Espace de travail"));
    // On an editable card this text follows the picked value even before saving, so an unchanged 2
    // min 12 s shows that the tap had no effect.
    window.tap(u"tempi-global-tolerance-coarse-60");
    EXPECT_TRUE(window.shows(u"Tolérance globale appliquée : 2 min 12 s."));
    window.tap(u"Future / intervalles");
    EXPECT_TRUE(window.waitFor(u"Comparaison indisponible pour cette période."));
    EXPECT_TRUE(window.shows(u"Aucun intervalle futur enregistré. La tolérance globale reste active."));
    EXPECT_EQ(count(kHistory), 0);
    tempiSetPrivacyMaskingEnabled(false);
}

TEST_F(ToleranceSettings, AChangeNamesTheCauseOfItsFailureAndALostAnswerIsFoundRatherThanSentTwicePicture) {
    ViewDriver window(card(workspaceId()));
    ASSERT_TRUE(window.waitFor(u"Tolérance globale et historique"));
    window.tap(u"tempi-global-tolerance-coarse-60");
    const WriteFailures baseline{faults(), kBaseline, u"l’enregistrement de la tolérance globale"_s};
    // After each failure the picked 1 min 12 s (60 + 12) must still be displayed, ready to be sent
    // again, while the backend keeps 132.
    sendUnderEachFailure(window, u"tempi-save-global-tolerance",
                         {baseline.refused(), baseline.unavailable("57014"), baseline.notApplied()},
                         [&] { EXPECT_TRUE(window.shows(u"Tolérance globale appliquée : 1 min 12 s.")); });
    EXPECT_EQ(company().workspaces.front().toleranceSeconds, 132);

    // The count is taken here because the failures above have already sent several calls. The lost
    // answer belongs to a write that was applied, so exactly one more call may appear.
    int sent = count(kBaseline);
    faults().loseAnswer(kBaseline);
    window.tap(u"tempi-save-global-tolerance");
    finishLoads();
    EXPECT_EQ(company().workspaces.front().toleranceSeconds, 72);
    EXPECT_FALSE(window.showsPart(u"n’a pas été appliqué"));
    EXPECT_EQ(count(kBaseline), sent + 1);

    // An adjustment is added at each send: after a lost answer whose check fails, nothing is sent until a read tells.
    window.tap(u"Future / intervalles");
    ASSERT_TRUE(window.waitFor(u"Tolérance future par intervalle"));
    window.tap(u"tempi-future-tolerance-coarse-30");
    const WriteFailures append{faults(), kAppend, u"l’application de la tolérance future"_s, true};
    // The write goes through but its answer is lost, and the policy read that would settle the
    // matter fails as well, so the card cannot tell whether the adjustment exists.
    sendUnderEachFailure(window, u"tempi-append-future-tolerance",
                         {append.unconfirmed(kPolicy, [&] { faults().loseAnswer(kAppend); })});
    takePictures(window, u"settings-tolerance-unconfirmed"_s);
    // Both writes are held back while the outcome is unknown: a second append would add another 30
    // s.
    window.tap(u"tempi-append-future-tolerance");
    window.tap(u"tempi-include-future-timeline");
    EXPECT_EQ(count(kAppend), 1);
    EXPECT_EQ(count(kMode), 0);
    // The check only reads. It finds the adjustment and lifts the hold, which the mode change
    // below relies on to be sent at all.
    window.tap(u"tempi-tolerance-write-check");
    ASSERT_TRUE(window.waitFor(u"+30 s"));
    EXPECT_FALSE(window.showsPart(u"n’est pas confirmée"));
    EXPECT_EQ(count(kAppend), 1);

    // PostgreSQL uses 42501 for insufficient privilege, which the message turns into a missing
    // right in this workspace.
    faults().fail(kMode, "42501");
    window.tap(u"tempi-include-future-timeline");
    EXPECT_TRUE(window.waitFor(
        u"Refusé : le changement de la timeline future, votre compte n’a pas ce droit dans cet espace."));
}

TEST_F(ToleranceSettings, TheDestinationWithoutAWorkspaceSaysSoAlone) {
    ViewDriver window(TempiProductivitySettingsTabs{.viewModel = vm});
    EXPECT_TRUE(
        window.shows(u"Sélectionnez explicitement un espace avant de configurer sa tolérance de productivité."));
    EXPECT_FALSE(window.shows(u"Ma référence"));
    // Once a workspace is given, the personal reference comes first and the employees' tolerance
    // is one tap away.
    window.show(TempiProductivitySettingsTabs{.viewModel = vm, .workspaceId = workspaceId()});
    EXPECT_TRUE(window.waitFor(u"Mon temps de travail de référence"));
    window.tap(u"Tolérance des employés");
    EXPECT_TRUE(window.waitFor(u"Productivité par workspace"));
}

} // namespace
} // namespace tempi
