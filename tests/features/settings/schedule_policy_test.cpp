/*
 * Exercises the work schedule panel, with its workspace policy form and its exceptions per
 * employee, against the sandbox backend. The fixture wraps the panel in an access scope, and the
 * tests compare the text on screen, the parameters sent and the row the sandbox holds. Much of it
 * concerns writes that fail or whose answer is lost: the form keeps what was typed, and the panel
 * reads the stored state again instead of sending twice. Call counts are therefore as important
 * here as the messages shown.
 */
#include <gtest/gtest.h>

#include "access/tempi_access_scope.h"
#include "features/settings/tempi_schedule_policy_panel.h"
#include "features/settings/typed_text.h"
#include "sandbox/procedures/work_policies.h"
#include "support/data/test_api.h"
#include "support/ui/failed_writes.h"
#include "support/ui/pictures.h"
#include "ui/view/scope.h"

namespace tempi {
namespace {

constexpr const char* kLoad = "tempi_workspace_schedule_get_v1";
constexpr const char* kSave = "tempi_workspace_schedule_upsert_v1";
constexpr const char* kSaveOverride = "tempi_employee_schedule_override_upsert_v1";

const QString kReadOnly = u"Lecture seule. Ces règles sont appliquées selon le fuseau horaire du workspace."_s;

struct SchedulePolicy : ApiTest {
    /// The panel under an access scope of that workspace.
    View panel(const QString& workspace, TempiAccessActor actor = TempiAccessActor::clientOwner) const {
        // Three sandbox members are listed, which is why the tests expect three rows without an
        // exception at first.
        QList<TempiMemberProfile> employees;
        for (int index = 0; index < 3; ++index)
            employees.append({.userUid = member(index).userUid, .displayName = member(index).displayName()});
        // The workspace comes to the panel through the scope alone and the actor decides whether
        // it may edit, so a test changes either one here without touching the panel.
        const TempiAccessScope scope{.allowed = true, .actor = actor, .workspaceId = workspace};
        return Provide{scope, TempiSchedulePolicyPanel{.service = service, .employees = employees}};
    }

    // Returns a reference into the sandbox's own state, so a test can seed a schedule before the
    // load or look at what a save really changed.
    JsonObject& stored(const QString& workspace) const {
        return sandbox().state<sandbox::AllWorkPolicies>().byWorkspace[workspace].schedule;
    }

    // Built from the API that the base fixture holds, and shared by the panels of one test,
    // including those that replace each other in a window.
    const std::shared_ptr<TempiService> service =
        std::make_shared<TempiService>(std::make_shared<TempiRepository>(api));
};

TEST_F(SchedulePolicy, SendsTheFormAsTypedOnceItPassesPicture) {
    ViewDriver window(panel(workspaceId()));
    ASSERT_TRUE(window.waitFor(u"Exceptions par employé"));
    EXPECT_EQ(typedIn(window, u"tempi-schedule-start"), u"08:00"_s);
    takePictures(window, u"settings-work-schedule"_s);

    // "8:5" fails the format check, so nothing is sent.
    window.fill(u"tempi-schedule-start", u"8:5"_s);
    window.tap(u"tempi-schedule-save");
    EXPECT_TRUE(window.shows(u"Début de journée doit être au format HH:MM."));
    // Monday to Saturday start out active, so one tap on each leaves no active day.
    for (const QString& day : {u"Lun"_s, u"Mar"_s, u"Mer"_s, u"Jeu"_s, u"Ven"_s, u"Sam"_s}) window.tap(day);
    // "24:00" passes the format check, as the complaint is now about the days and no longer about
    // the time.
    window.fill(u"tempi-schedule-start", u"24:00"_s);
    window.tap(u"tempi-schedule-save");
    EXPECT_TRUE(window.waitFor(u"Sélectionnez au moins un jour actif."));
    EXPECT_EQ(count(kSave), 0);

    window.tap(u"Dim");
    // A tolerance that is no number does not stop the save; it is sent as null.
    window.fill(u"tempi-schedule-grace", u"abc"_s);
    // This tap switches the policy off, which the payload shows as policy_enabled false.
    window.tap(u"Règles du workspace");
    window.tap(u"tempi-schedule-save");
    EXPECT_TRUE(window.waitFor(u"Horaires de travail enregistrés."));
    const Json payload = lastParameters(kSave)["p_payload"];
    EXPECT_EQ(payload["work_start_time_local"], Json("24:00"));
    EXPECT_EQ(payload["late_tolerance_minutes"], Json());
    // Days are numbered from Monday as 1, so Sunday alone is sent as 7.
    EXPECT_EQ(payload["active_days"], Json(JsonArray{7}));
    EXPECT_EQ(payload["policy_enabled"], Json(false));
    EXPECT_EQ(payload["workspace_id"], Json(workspaceId()));
    // The backend reads back only a real time of day.
    EXPECT_EQ(typedIn(window, u"tempi-schedule-start"), u""_s);
}

TEST_F(SchedulePolicy, WithoutTheRightTheFormIsReadOnlyPicture) {
    ViewDriver window(panel(workspaceId(), TempiAccessActor::workspaceReviewer));
    ASSERT_TRUE(window.waitFor(kReadOnly));
    EXPECT_FALSE(window.shows(u"tempi-schedule-save"));
    EXPECT_FALSE(window.shows(u"Réinitialiser"));
    // A reader can still open an exception, but under "Voir" and not "Modifier".
    window.tap(u"Voir", 0);
    ASSERT_TRUE(window.waitFor(u"Exception par employé"));
    takePictures(window, u"settings-work-schedule-exception"_s);
    // The tap must have no effect: the dialog stays open and no call goes out.
    window.tap(u"tempi-override-save");
    EXPECT_TRUE(window.shows(u"Exception par employé"));
    EXPECT_EQ(count(kSaveOverride), 0);

    // An owner whom the backend refuses the right gets the same form.
    overwrite(kLoad, {{"can_edit", false}});
    ViewDriver owner(panel(workspaceId()));
    EXPECT_TRUE(owner.waitFor(kReadOnly));

    // A scope without a workspace shows its message and asks the backend for nothing. The two
    // loads counted below belong to the reviewer's and the owner's windows.
    ViewDriver nowhere(Provide{TempiAccessScope{.allowed = true, .actor = TempiAccessActor::clientOwner},
                               TempiSchedulePolicyPanel{.service = service}});
    EXPECT_TRUE(nowhere.shows(u"Aucun workspace sélectionné pour configurer les horaires."));
    EXPECT_EQ(count(kLoad), 2);
}

TEST_F(SchedulePolicy, AFailedLoadLeavesTheDefaultPolicyToCreate) {
    // With no policy read, the form stays usable: times are empty and the preview shows "--:--",
    // while Monday to Friday are preset, as the payload below proves.
    faults().fail(kLoad, "57014");
    ViewDriver window(panel(workspaceId()));
    ASSERT_TRUE(window.waitFor(u"Les règles horaires backend ne sont pas encore disponibles."));
    EXPECT_EQ(typedIn(window, u"tempi-schedule-start"), u""_s);
    EXPECT_TRUE(window.showsPart(u"en retard à partir de --:--"));
    window.fill(u"tempi-schedule-start", u"07:30"_s);
    window.fill(u"tempi-schedule-grace", u"15"_s);
    window.tap(u"tempi-schedule-save");
    EXPECT_TRUE(window.waitFor(u"Horaires de travail enregistrés."));
    EXPECT_EQ(lastParameters(kSave)["p_payload"]["active_days"], Json(JsonArray{1, 2, 3, 4, 5}));
    EXPECT_EQ(stored(workspaceId())["late_tolerance_minutes"], Json(15));

    // A later save that fails has to leave the new start time in its field, so the user can retry
    // without typing again.
    faults().fail(kSave, "57014");
    window.fill(u"tempi-schedule-start", u"07:45"_s);
    window.tap(u"tempi-schedule-save");
    EXPECT_TRUE(window.waitFor(u"Service indisponible : l’enregistrement des horaires n’a pas été pris en compte. "
                               u"Réessayez dans un instant."));
    EXPECT_EQ(typedIn(window, u"tempi-schedule-start"), u"07:45"_s);
}

TEST_F(SchedulePolicy, TheHoursNameTheCauseOfAFailureAndALostAnswerIsReadAgainRatherThanSentTwicePicture) {
    ViewDriver window(panel(workspaceId()));
    ASSERT_TRUE(window.waitFor(u"Exceptions par employé"));
    window.fill(u"tempi-schedule-start", u"07:20"_s);
    window.fill(u"tempi-schedule-grace", u"9"_s);
    // Ties the faults to the save procedure and to the phrase that the failure messages use for
    // this action.
    const WriteFailures save{faults(), kSave, u"l’enregistrement des horaires"_s};
    // Besides plain errors, the list holds replies that do not confirm anything, an empty object
    // and an HTML page with status 200. After each failure the typed values must still be there
    // and no success may be claimed.
    sendUnderEachFailure(
        window, u"tempi-schedule-save",
        {save.refused(), save.unavailable(), save.invalid("22P02", "invalid input syntax", 400), save.notApplied(),
         save.notApplied([&] { faults().answer(kSave, JsonObject()); }),
         save.notApplied([&] { faults().reply(kSave, {.status = 200, .body = "<html>proxy</html>"}); })},
        [&] {
            EXPECT_EQ(typedIn(window, u"tempi-schedule-start"), u"07:20"_s);
            EXPECT_EQ(typedIn(window, u"tempi-schedule-grace"), u"9"_s);
            EXPECT_FALSE(window.shows(u"Horaires de travail enregistrés."));
        });
    // None of the failures above reached the stored row, so it still has the start time from the
    // sandbox.
    EXPECT_EQ(stored(workspaceId())["work_start_time_local"], Json("08:00:00"));

    // Applied, and its answer lost: the policy read again holds it, and nothing is sent twice.
    const int sent = count(kSave);
    faults().loseAnswer(kSave);
    window.tap(u"tempi-schedule-save");
    EXPECT_TRUE(window.waitFor(u"Horaires de travail enregistrés."));
    // One more call and no second one: the new read showed the typed values, which settles the
    // save.
    EXPECT_EQ(count(kSave), sent + 1);
    EXPECT_EQ(stored(workspaceId())["late_tolerance_minutes"], Json(9));

    // Garbled, and the read that would tell fails too: nothing more is sent until a read tells.
    window.fill(u"tempi-schedule-grace", u"11"_s);
    sendUnderEachFailure(window, u"tempi-schedule-save", {save.unconfirmed(kLoad, [&] { faults().garble(kSave); })});
    takePictures(window, u"settings-work-schedule-unconfirmed"_s);
    // While the outcome is unknown, the save button must send nothing. The count is sent + 2
    // because the garbled save itself was the second call.
    window.tap(u"tempi-schedule-save");
    EXPECT_EQ(count(kSave), sent + 2);
    // The check button only reads. It finds the tolerance of 11 applied and confirms the save, so
    // the count stays the same.
    window.tap(u"tempi-schedule-write-check");
    EXPECT_TRUE(window.waitFor(u"Horaires de travail enregistrés."));
    EXPECT_EQ(count(kSave), sent + 2);
    EXPECT_EQ(typedIn(window, u"tempi-schedule-grace"), u"11"_s);
}

TEST_F(SchedulePolicy, AnotherWorkspaceOfTheAccessScopeDuringTheLoadGetsNothingOfTheFirst) {
    const QString second = company().workspaces[1].id;
    // A start time unlike the first workspace's 08:00 shows whose policy ends up in the form.
    stored(second).set("work_start_time_local", "09:30:00");
    // The delay holds the first load open, so the save below is tapped on a form that has no
    // policy yet and must send nothing.
    faults().delay(kLoad, 3s);
    ViewDriver window(panel(workspaceId()));
    window.tap(u"tempi-schedule-save");
    EXPECT_EQ(count(kSave), 0);

    window.show(panel(second));
    pump();
    // The field is empty until the second workspace's own load arrives.
    EXPECT_EQ(typedIn(window, u"tempi-schedule-start"), u""_s);
    window.tap(u"tempi-schedule-save");
    // Four seconds go past the delayed answer for the first workspace, which must not appear in
    // the form or trigger the save tapped earlier.
    advance(4s);
    ASSERT_TRUE(window.waitFor(u"Cet employé sera considéré en retard à partir de 09:36 · Fin attendue : 17:00 · "
                               u"Début : 09:30"));
    EXPECT_EQ(count(kSave), 0);
    window.tap(u"tempi-schedule-save");
    EXPECT_TRUE(window.waitFor(u"Horaires de travail enregistrés."));
    EXPECT_EQ(lastParameters(kSave)["p_payload"]["workspace_id"], Json(second));
    // The first workspace's row is untouched, so the save went only to the workspace in view.
    EXPECT_EQ(stored(workspaceId())["work_start_time_local"], Json("08:00:00"));
}

TEST_F(SchedulePolicy, AnExceptionSavedTwiceIsListedOnceAndAFailureChangesNothing) {
    ViewDriver window(panel(workspaceId()));
    ASSERT_TRUE(window.waitFor(u"Exceptions par employé"));
    EXPECT_EQ(window.count(u"Défaut workspace · Aucune exception individuelle."), 3);
    // Both rounds edit the same employee. The second has to replace the first in the list, leaving
    // one active row at 10:00 and two employees on the default.
    for (const QString& start : {u"09:00"_s, u"10:00"_s}) {
        window.tap(u"Modifier", 0);
        ASSERT_TRUE(window.waitFor(u"Exception par employé"));
        window.fill(u"tempi-override-start", start);
        window.tap(u"tempi-override-save");
        ASSERT_TRUE(window.waitFor(u"Exception employé enregistrée."));
    }
    EXPECT_EQ(window.count(u"Exception active · 10:00 - --:--"), 1);
    EXPECT_EQ(window.count(u"Défaut workspace · Aucune exception individuelle."), 2);
    const Json sent = lastParameters(kSaveOverride)["p_payload"];
    // The test never touches the time zone, so this is the value an exception carries by default.
    EXPECT_EQ(sent["override_timezone"], Json("auto_system"));
    EXPECT_EQ(sent["employee_user_id"], Json(member(0).userUid));

    // A reset that fails must not remove the row from the list, since the backend still holds the
    // exception.
    faults().fail(kSaveOverride, "57014");
    window.tap(u"Réinitialiser");
    EXPECT_TRUE(window.waitFor(u"Service indisponible : la réinitialisation de l’exception n’a pas été prise en "
                               u"compte. Réessayez dans un instant."));
    EXPECT_TRUE(window.shows(u"Exception active · 10:00 - --:--"));

    // A search that matches no employee empties the list, including the rows on the default.
    window.fill(u"tempi-override-search", u"personne"_s);
    EXPECT_FALSE(window.showsPart(u"Défaut workspace"));
}

TEST_F(SchedulePolicy, AnExceptionStaysInItsDialogUntilSavedAndALostAnswerIsFoundRatherThanSentTwicePicture) {
    ViewDriver window(panel(workspaceId()));
    ASSERT_TRUE(window.waitFor(u"Exceptions par employé"));
    window.tap(u"Modifier", 0);
    ASSERT_TRUE(window.waitFor(u"Exception par employé"));
    window.fill(u"tempi-override-start", u"06:40"_s);
    const WriteFailures save{faults(), kSaveOverride, u"l’enregistrement de l’exception employé"_s};
    // After each failure the dialog has to stay open with the typed start, as closing it would
    // lose the entry.
    sendUnderEachFailure(window, u"tempi-override-save", {save.refused(), save.unavailable(), save.notApplied()}, [&] {
        EXPECT_TRUE(window.shows(u"tempi-override-dialog"));
        EXPECT_EQ(typedIn(window, u"tempi-override-start"), u"06:40"_s);
    });
    takePictures(window, u"settings-work-schedule-exception-failed"_s);

    const int sent = count(kSaveOverride);
    // The save is applied but its answer is lost. Reading the exceptions again finds it, so the
    // dialog closes after a single call.
    faults().loseAnswer(kSaveOverride);
    window.tap(u"tempi-override-save");
    EXPECT_TRUE(window.waitFor(u"Exception employé enregistrée."));
    EXPECT_FALSE(window.shows(u"tempi-override-dialog"));
    EXPECT_EQ(count(kSaveOverride), sent + 1);
    EXPECT_TRUE(window.shows(u"Exception active · 06:40 - --:--"));

    // The reset is a write of the row: a lost answer reads the exceptions again and says what they show.
    faults().loseAnswer(kSaveOverride);
    window.tap(u"Réinitialiser");
    EXPECT_TRUE(window.waitFor(u"Exception réinitialisée au défaut workspace."));
    EXPECT_FALSE(window.shows(u"Exception active · 06:40 - --:--"));
    // The reset goes through the same procedure as the save, so it is the second call on this
    // counter.
    EXPECT_EQ(count(kSaveOverride), sent + 2);
}

} // namespace
} // namespace tempi
