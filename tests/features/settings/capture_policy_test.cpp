/*
 * Drives the capture policy panel of a workspace against a simulated backend. The form works in
 * minutes and the backend in seconds, so the tests compare both the typed text and the parameters
 * sent. Loads and saves pass from the panel through the service and the repository to the test
 * API, where faults delay, refuse or lose an answer. The call counts prove that no save is
 * repeated by itself and that a refused form sends nothing.
 */
#include <gtest/gtest.h>

#include "data/api/tempi_work_policies_api.h"
#include "features/settings/tempi_workspace_capture_policy_panel.h"
#include "features/settings/typed_text.h"
#include "support/data/test_api.h"
#include "support/ui/failed_writes.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

constexpr const char* kLoad = "rpc_get_workspace_capture_policy";
constexpr const char* kSave = "rpc_upsert_workspace_capture_policy";

struct CapturePolicy : ApiTest {
    View panel(OptionalText workspaceId) const {
        return TempiWorkspaceCapturePolicyPanel{.service = service, .workspaceId = std::move(workspaceId)};
    }

    // Fills the three durations, in minutes and as text, so that a test can also type an empty or
    // impossible value.
    void fill(ViewDriver& window, const QString& android, const QString& windows, const QString& idle) const {
        window.fill(u"Intervalle Android (min)", android);
        window.fill(u"Intervalle Windows (min)", windows);
        window.fill(u"Seuil d'inactivité (min)", idle);
    }

    // Built from api, which the base class has ready before this member is initialised. The panels
    // of a test share this one service.
    const std::shared_ptr<TempiService> service =
        std::make_shared<TempiService>(std::make_shared<TempiRepository>(api));
};

TEST_F(CapturePolicy, SavesTheSwitchWithTheDurationsAndReadsThemBackPicture) {
    ViewDriver window(panel(workspaceId()));
    EXPECT_TRUE(window.shows(u"Captures Tempiro"));
    EXPECT_EQ(typedIn(window, u"tempi_android_capture_minutes"), u"15"_s);
    takePictures(window, u"settings-capture-policy"_s);

    window.tap(u"Captures activées");
    // The switch alone sends nothing; it travels with the durations when the form is saved.
    EXPECT_EQ(count(kSave), 0);
    // All three values lie on a limit and are accepted. They are sent in seconds: 1, 60 and 120
    // minutes become 60, 3600 and 7200.
    fill(window, u"1"_s, u"60"_s, u"120"_s);
    window.tap(u"tempi_workspace_capture_save");
    EXPECT_TRUE(window.shows(u"Paramètres enregistrés."));
    const Json payload = lastParameters(kSave)["p_payload"];
    EXPECT_EQ(payload["captures_enabled"], Json(false));
    EXPECT_EQ(payload["android_capture_interval_seconds"], Json(60));
    EXPECT_EQ(payload["windows_capture_interval_seconds"], Json(3600));
    EXPECT_EQ(payload["idle_timeout_seconds"], Json(7200));
    EXPECT_EQ(lastParameters(kSave)["p_workspace_id"], Json(workspaceId()));

    // A second window has none of the first one's typed text, so what it shows was read back from
    // the backend.
    ViewDriver again(panel(workspaceId()));
    EXPECT_EQ(typedIn(again, u"tempi_windows_capture_minutes"), u"60"_s);
    EXPECT_EQ(typedIn(again, u"tempi_idle_timeout_minutes"), u"120"_s);
}

TEST_F(CapturePolicy, RefusesDurationsOutOfBoundsInPlace) {
    ViewDriver window(panel(workspaceId()));
    // Each row has one bad field: 61 is just above the hour, 0 just below one minute, 121 just
    // above two hours, and the last is empty. The other two fields stay valid, so that field alone
    // causes the refusal.
    for (const auto& [android, windows, idle] : QList<std::tuple<QString, QString, QString>>{{u"61"_s, u"5"_s, u"5"_s},
                                                                                             {u"5"_s, u"0"_s, u"5"_s},
                                                                                             {u"5"_s, u"5"_s, u"121"_s},
                                                                                             {u""_s, u"5"_s, u"5"_s}}) {
        fill(window, android, windows, idle);
        window.tap(u"tempi_workspace_capture_save");
        EXPECT_TRUE(window.shows(u"Saisissez des durées valides."));
        // Moves the clock on so that the message of one row is not taken for that of the next.
        advance(5s);
    }
    EXPECT_EQ(count(kSave), 0);
}

TEST_F(CapturePolicy, NamesTheCauseOfAFailedSaveKeepsWhatWasTypedAndFindsALostAnswerPicture) {
    ViewDriver window(panel(workspaceId()));
    fill(window, u"7"_s, u"8"_s, u"9"_s);
    // Each entry pairs a fault to set up with the message it must produce. The unconfirmed case
    // has to come last, since the steps after the call resolve it.
    sendUnderEachFailure(
        window, u"tempi_workspace_capture_save",
        {{[&] { faults().fail(kSave, "42501"); },
          u"Refusé : l’enregistrement des paramètres de capture, votre compte n’a pas ce droit dans cet espace."_s},
         {[&] { faults().fail(kSave, "503", "unavailable", 503); },
          u"Service indisponible : l’enregistrement des paramètres de capture n’a pas été pris en compte. Réessayez "
          u"dans un instant."_s},
         {[&] {
              // Two minutes is longer than the panel waits for the save, and the read that could
              // settle the matter fails as well. Neither success nor failure can then be claimed.
              faults().delay(kSave, 2min);
              faults().fail(kLoad, "503", "unavailable", 503);
          },
          u"L’enregistrement des paramètres de capture n’est pas confirmé : la réponse du serveur s’est perdue. "
          u"Actualisez pour vérifier avant de réessayer ; rien ne sera renvoyé automatiquement."_s}},
        [&] {
            EXPECT_FALSE(window.shows(u"Paramètres enregistrés."));
            // A failure must leave the form as typed, so that the user can send it again without
            // filling it in anew.
            EXPECT_EQ(typedIn(window, u"tempi_android_capture_minutes"), u"7"_s);
        });
    takePictures(window, u"settings-capture-policy-unconfirmed"_s);
    // Applied, its answer too late: the read that "Actualiser" makes says so, and nothing was sent twice.
    window.tap(u"tempi-capture-write-check");
    EXPECT_TRUE(window.waitFor(u"Paramètres enregistrés."));
    // One save for each of the three failures; the check itself only read.
    EXPECT_EQ(count(kSave), 3);

    fill(window, u"10"_s, u"8"_s, u"9"_s);
    // The answer is lost, but this time the read works. The panel finds the 600 seconds by itself
    // and reports success without the check button.
    faults().loseAnswer(kSave);
    window.tap(u"tempi_workspace_capture_save");
    EXPECT_TRUE(window.waitFor(u"Paramètres enregistrés."));
    EXPECT_EQ(count(kSave), 4);
    EXPECT_EQ(lastParameters(kSave)["p_payload"]["android_capture_interval_seconds"], Json(600));
}

TEST_F(CapturePolicy, OffersARetryWhenThePolicyCannotBeReadAndAsksForAWorkspace) {
    // An answer without a row is treated as a failed read and not as a policy with default values.
    // The retry is then answered normally.
    faults().answer(kLoad, JsonArray{});
    ViewDriver window(panel(workspaceId()));
    EXPECT_TRUE(window.shows(u"Paramètres indisponibles."));
    window.tap(u"Réessayer");
    EXPECT_TRUE(window.shows(u"Captures Tempiro"));

    // An id made only of spaces counts as no workspace.
    window.show(panel(u"  "_s));
    EXPECT_TRUE(window.shows(u"Sélectionnez un espace de travail."));
}

TEST_F(CapturePolicy, ShowsOnlyTheWorkspaceChosenLast) {
    const QString second = company().workspaces[1].id;
    // Written directly and awaited before the window opens, so the second workspace holds 5
    // minutes, unlike the 15 that the first one shows.
    wait(TempiWorkspaceCapturePolicyRepository::upsertWorkspaceCapturePolicy(
        api, {.workspaceId = second, .androidCaptureIntervalSeconds = 300}));
    // Holds back the first workspace's answer, so that it arrives after the switch to the second.
    faults().delay(kLoad, 3s);
    ViewDriver window(panel(workspaceId()));
    EXPECT_FALSE(window.shows(u"Captures Tempiro"));
    window.show(panel(second));
    EXPECT_EQ(typedIn(window, u"tempi_android_capture_minutes"), u"5"_s);
    // Passes the 3 s delay: the first workspace's answer is in by now and must not replace the
    // second's 5 minutes.
    advance(5s);
    EXPECT_EQ(typedIn(window, u"tempi_android_capture_minutes"), u"5"_s);
    // One read for each workspace; the late answer causes no further one.
    EXPECT_EQ(count(kLoad), 2);
}

} // namespace
} // namespace tempi
