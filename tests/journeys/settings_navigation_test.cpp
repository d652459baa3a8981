/*
 * Walks through the settings: which tabs an account finds, how the last tab is remembered, and how
 * work hours, tolerance and office access are changed. The tests drive the screen through a Driver
 * and then look at the state held by the sandbox backend, which the small accessors such as
 * storedPolicies(), timelineOf() and officeOf() hand out by reference. Between the tests,
 * constants initialised by sweepJourney() describe saves to be repeated under faults. Such a
 * description prepares the page, acts, recovers, and counts in the backend how many times the
 * write took effect. The helpers that open a page are shared by both kinds and expect the steps
 * before them, signing in above all, to be done.
 */
#include "access/tempi_access_scope.h"
#include "features/settings/tempi_global_admin_settings_panel.h"
#include "features/settings/typed_text.h"
#include "sandbox/procedures/office_access.h"
#include "sandbox/procedures/tolerance.h"
#include "sandbox/procedures/work_policies.h"
#include "support/app/fault_sweep.h"
#include "ui/kit/kit.h"
#include "viewmodel/tempi_settings_ui_preferences.h"

namespace tempi {
namespace {

constexpr const char* kScheduleSave = "tempi_workspace_schedule_upsert_v1";
constexpr const char* kSetBaseline = "rpc_set_tolerance_baseline_r22a";
constexpr const char* kComparison = "rpc_productivity_tolerance_comparison_r22a";

// In the order of the tab bar, since the platform owner's tabs are compared with the whole list.
// tabsOf() drops any text that is not in here, so a new tab goes unnoticed by the tests until its
// label is added.
const QStringList kAllDestinations{
    u"Invitations agents"_s, u"Espace"_s,  u"Productivité"_s, u"Membres"_s,    u"Équipes"_s, u"Fraude"_s,
    u"Accès bureau"_s,       u"Général"_s, u"Horaires"_s,     u"Anti-fraude"_s};

/// The destinations on the tab bar, in their order.
QStringList tabsOf(Driver& app) {
    QStringList shown;
    // The bar can hold other texts and can give a label more than once; only the first sight of a
    // known label is kept, which preserves the order on screen.
    for (const QString& text : app.texts(u"tempi-settings-navigation"))
        if (kAllDestinations.contains(text) && !shown.contains(text)) shown.append(text);
    return shown;
}

void openSettings(Driver& app) {
    app.openSection(TempiUnifiedSection::settings);
    // The answer of waitFor() is not returned, so a test finds out from its own checks that follow
    // whether the settings came up.
    app.waitFor(u"tempi-settings-navigation");
}

sandbox::WorkPolicies& storedPolicies(Driver& app, const QString& workspace) {
    // A reference into the backend's own state: a test reads through it what was really stored,
    // and writes through it to set up what the program will find.
    return app.sandbox().state<sandbox::AllWorkPolicies>().byWorkspace[workspace];
}

/// The hours are among the platform's tabs, which an internal owner finds in his own workspace.
void openTheHours(Driver& app) {
    openSettings(app);
    // Tabs are tapped by their key. The platform's tabs are numbered, and 1 is that of the hours.
    app.tap(u"global:1");
    app.waitFor(u"Horaires de travail");
}

/// The support workspace keeps the platform's tabs out: the panel is opened over the dashboard, on the workspace that
/// it has selected.
void openTheHoursOverTheDashboard(Driver& app) {
    // The dialog needs a context inside the running program, and that of the shell has the access
    // scope which the panel will look up.
    const Context shell = app.host().root().findNamed(u"tempi-shell"_s)->context();
    // The same panel and tab number as in the settings, built by hand. The dialog stays open, so
    // its outcome is not waited for.
    tempiShowDialog(shell, {.maxWidth = 1100}, [vm = app.viewModel()](Context, Close<>) -> View {
        return Box{.height = 640, .child = TempiGlobalAdminSettingsPanel{.viewModel = vm, .tab = 1}};
    }).ignoreFailure();
    pump();
    app.waitFor(u"Horaires de travail");
}

TEST(SettingsNavigation, EachActorFindsTheTabsOfTheirLevelAndTheLastOneComesBackAfterARestartPicture) {
    Driver app;
    // A team manager is not offered the settings section at all.
    app.signInAs(Account::teamManager);
    EXPECT_FALSE(app.showsSection(TempiUnifiedSection::settings));
    app.logOut();

    app.signInAs(Account::internalOwner);
    openSettings(app);
    // Its workspace is the support one, which has neither productivity nor the platform's settings.
    EXPECT_EQ(tabsOf(app), (QStringList{u"Invitations agents"_s, u"Espace"_s, u"Membres"_s, u"Équipes"_s, u"Fraude"_s,
                                        u"Accès bureau"_s}));
    app.logOut();

    // In his own workspace an internal owner finds the platform's settings too.
    app.signInAs(Account::platformOwner);
    openSettings(app);
    EXPECT_EQ(tabsOf(app), kAllDestinations);
    app.tap(u"Horaires");
    EXPECT_TRUE(app.waitFor(u"Horaires de travail"));
    EXPECT_TRUE(app.waitFor(u"Exceptions par employé"));
    takePictures(app, u"settings-hours"_s);
    // The tab chosen stays in sight of a window that narrows.
    app.resize({1024, 700});
    advance(1s);
    // The tab was chosen in a wider window. Narrowing must scroll the bar so that both its edges
    // stay inside.
    EXPECT_GE(app.bounds(u"global:1").left(), 0);
    EXPECT_LE(app.bounds(u"global:1").right(), 1024);
    // The tabs past its edge are seen to be there, by the bar under them, and reached by it.
    const auto tabsOutside = [&] {
        // The first and the last tab are enough to tell: if both edges are inside the bar's frame,
        // so is what lies between them.
        const QRect tabs = app.bounds(u"tempi-settings-tabs");
        return app.bounds(u"invitations").left() < tabs.left() || app.bounds(u"global:5").right() > tabs.right();
    };
    const auto barUnderTabs = [&]() -> std::optional<QRect> {
        // The page may have other horizontal bars; the one meant has its centre inside the frame
        // of the tabs.
        for (const QRect& bar : app.scrollBars(Qt::Horizontal))
            if (app.bounds(u"tempi-settings-tabs").contains(bar.center())) return bar;
        return std::nullopt;
    };
    EXPECT_TRUE(tabsOutside());
    EXPECT_TRUE(barUnderTabs());
    app.resize({1280, 700});
    advance(1s);
    const auto bar = barUnderTabs();
    // The bar is dereferenced next, so the test has to stop here if there is none.
    ASSERT_TRUE(bar);
    // The drag starts just inside the left end and goes 200 pixels past the right one, so that the
    // bar reaches its end whatever its length.
    app.drag(QPoint(bar->left() + 4, bar->center().y()), QPoint(bar->right() + 200, bar->center().y()));
    EXPECT_LE(app.bounds(u"global:5").right(), app.bounds(u"tempi-settings-tabs").right());
    app.resize({1920, 1080});
    advance(1s);
    // With room for all tabs the bar under them must go too.
    EXPECT_FALSE(tabsOutside());
    EXPECT_FALSE(barUnderTabs());
    app.resize(WindowDriver::kDefaultSize);
    app.logOut();

    app.signInAs(Account::owner);
    openSettings(app);
    EXPECT_EQ(tabsOf(app), (QStringList{u"Invitations agents"_s, u"Espace"_s, u"Productivité"_s, u"Membres"_s,
                                        u"Équipes"_s, u"Fraude"_s, u"Accès bureau"_s}));
    EXPECT_TRUE(app.waitFor(u"Invitations effectuées"));
    // The office access and the fraud review read nothing until their tab is opened.
    EXPECT_EQ(app.requestCount("rpc_office_access_overview_v1"), 0);
    app.tap(u"office_access");
    pump();
    EXPECT_GT(app.requestCount("rpc_office_access_overview_v1"), 0);
    // The fraud review may have been read before for another reason, so the count is compared with
    // its earlier value and not with zero.
    const int fraudReads = app.requestCount("rpc_get_fraud_review_v1");
    app.tap(u"fraud");
    pump();
    EXPECT_GT(app.requestCount("rpc_get_fraud_review_v1"), fraudReads);
    app.tap(u"productivity");
    EXPECT_TRUE(app.waitFor(u"Mon temps de travail de référence"));
    takePictures(app, u"settings-section"_s);

    app.restart();
    ASSERT_TRUE(app.waitFor(u"tempi-shell"));
    openSettings(app);
    // The settings were left on productivity, so its content shows without a tap.
    EXPECT_TRUE(app.waitFor(u"Ma référence"));
    EXPECT_FALSE(app.shows(u"Invitations effectuées"));

    // The choice is that of its workspace: the other one opens on its first tab.
    wait(app.viewModel()->setSelectedWorkspaceId(app.company().workspaces[1].id));
    EXPECT_TRUE(app.waitFor(u"Invitations effectuées"));
    EXPECT_FALSE(app.shows(u"Ma référence"));
    wait(app.viewModel()->setSelectedWorkspaceId(app.workspaceId()));
    EXPECT_TRUE(app.waitFor(u"Ma référence"));

    // The directory's older name still opens it; a name that no tab answers to opens the first one.
    namespace Prefs = TempiSettingsUiPreferences;
    // The scope is part of the key, which keeps the choices of two workspaces apart. Writing under
    // it directly puts in place a value that the current tabs would not store.
    const QString key = Prefs::key(Prefs::scope(app.workspaceId()), u"destination"_s);
    wait(Prefs::write(key, u"members"_s));
    app.restart();
    ASSERT_TRUE(app.waitFor(u"tempi-shell"));
    openSettings(app);
    EXPECT_TRUE(app.waitFor(u"Tous (8)"));
    takePictures(app, u"settings-section-members"_s);

    // A tab of the platform's settings, which this owner does not have. The stored name finds no
    // tab, and the first one opens instead of an empty page.
    wait(Prefs::write(key, u"global:5"_s));
    app.restart();
    ASSERT_TRUE(app.waitFor(u"tempi-shell"));
    openSettings(app);
    EXPECT_TRUE(app.waitFor(u"Invitations effectuées"));
}

/// Opens the program again, on the tab it was left on, and the policy as stored.
void reopenTheHours(Driver& app) {
    // The sign-in and the chosen tab survive the restart, so the hours come up without being
    // tapped, and what they show can only have been read from the backend.
    app.restart();
    // A failed ASSERT leaves this helper only and not the test that called it, so callers still
    // check for the page themselves.
    ASSERT_TRUE(app.waitFor(u"tempi-shell"));
    openSettings(app);
}

TEST(SettingsNavigation, TheWorkSchedulePolicyIsRefusedInPlaceThenSavedAndReadBack) {
    Driver app;
    app.signInAs(Account::platformOwner);
    openTheHours(app);
    ASSERT_TRUE(app.waitFor(u"Ces règles sont appliquées selon le fuseau horaire du workspace."));
    EXPECT_EQ(typedIn(app, u"tempi-schedule-start"), u"08:00"_s);
    // Late is the first minute after the tolerance: from a start at 08:00, this text means a
    // tolerance of five minutes.
    EXPECT_TRUE(app.showsPart(u"Cet employé sera considéré en retard à partir de 08:06"));

    app.fill(u"tempi-schedule-start", u"8:05"_s);
    // The start is valid and the tolerance is not. The form must refuse as a whole, and do so
    // itself: the count of requests stays at zero.
    app.fill(u"tempi-schedule-grace", u"-5"_s);
    app.tap(u"tempi-schedule-save");
    EXPECT_TRUE(app.waitFor(u"Les tolérances doivent être positives."));
    EXPECT_EQ(app.requestCount(kScheduleSave), 0);

    app.fill(u"tempi-schedule-grace", u"7"_s);
    app.fill(u"tempi-schedule-lunch-start", u"12:30"_s);
    // The days are toggles. Saturday was on, so this tap turns it off and the days stored are 1 to
    // 5, Monday to Friday.
    app.tap(u"Sam");
    app.tap(u"tempi-schedule-save");
    EXPECT_TRUE(app.waitFor(u"Horaires de travail enregistrés."));
    const JsonObject& stored = storedPolicies(app, app.workspaceId()).schedule;
    // Typed as "8:05", stored with two digits for the hour.
    EXPECT_EQ(stored["work_start_time_local"], Json("08:05"));
    EXPECT_EQ(stored["late_tolerance_minutes"], Json(7));
    EXPECT_EQ(stored["active_days"], Json(JsonArray{1, 2, 3, 4, 5}));

    reopenTheHours(app);
    ASSERT_TRUE(app.waitFor(u"Exceptions par employé"));
    EXPECT_EQ(typedIn(app, u"tempi-schedule-start"), u"08:05"_s);
    EXPECT_EQ(typedIn(app, u"tempi-schedule-lunch-start"), u"12:30"_s);
    // The start of 08:05 and the seven minutes give 08:12, which is still on time; the message
    // names the next minute.
    EXPECT_TRUE(app.showsPart(u"Cet employé sera considéré en retard à partir de 08:13"));

    // An exception for the first employee listed, saved, shown, then reset.
    const sandbox::Member& member = app.company().members.front();
    ASSERT_TRUE(app.waitFor(u"tempi-override:" + member.userUid));
    // The first button of that name on the page belongs to the first employee listed, whose row
    // was waited for just above.
    app.tap(u"Modifier");
    ASSERT_TRUE(app.waitFor(u"Exception par employé"));
    app.fill(u"tempi-override-start", u"09:15"_s);
    app.fill(u"tempi-override-end", u"18:00"_s);
    // Of this list only 1 and 3 are kept: 9 is no day of the week, x is no number, the second 3 is
    // a repeat, and the space before the first 3 does no harm.
    app.fill(u"tempi-override-days", u"1, 3,9,x,3"_s);
    app.tap(u"tempi-override-save");
    EXPECT_TRUE(app.waitFor(u"Exception employé enregistrée."));
    const JsonObject& exception = storedPolicies(app, app.workspaceId()).overrides[member.userUid];
    EXPECT_EQ(exception["override_active_days"], Json(JsonArray{1, 3}));
    EXPECT_EQ(exception["override_enabled"], Json(true));
    EXPECT_TRUE(app.shows(u"Exception active · 09:15 - 18:00"));

    // Reopening shows that the exception comes from the backend and not from what the form still
    // held.
    reopenTheHours(app);
    ASSERT_TRUE(app.waitFor(u"Exception active · 09:15 - 18:00"));
    app.tap(u"Réinitialiser");
    EXPECT_TRUE(app.waitFor(u"Exception réinitialisée au défaut workspace."));
    // A reset switches the exception off and leaves its entry in place, so the flag is what tells,
    // not the absence of the entry.
    EXPECT_EQ(storedPolicies(app, app.workspaceId()).overrides[member.userUid]["override_enabled"], Json(false));
    EXPECT_FALSE(app.shows(u"Exception active · 09:15 - 18:00"));
}

TEST(SettingsNavigation, TheWorkSchedulePolicyIsThatOfTheAccessScopeWhicheverWorkspaceTheDashboardShows) {
    Driver app;
    app.signInAs(Account::internalOwner);
    const Context shell = app.host().root().findNamed(u"tempi-shell"_s)->context();
    // The workspace that the access scope grants, which need not be the one selected on the
    // dashboard. The test depends on the two being different later on.
    const QString scoped = TempiAccessScope::of(shell).workspaceId.value_or(QString());
    ASSERT_EQ(scoped, app.workspaceId());
    const sandbox::Workspace& other = app.company().workspaces[1];
    // Hours unlike the default of 08:00, so that the form gives away whose policy it reads. They
    // are written with seconds, a form that a save from this page does not produce, which also
    // shows at the end that nothing was written over them.
    storedPolicies(app, other.id).schedule.set("work_start_time_local", "09:30:00");
    wait(app.viewModel()->setSelectedWorkspaceId(other.id));
    // The switch must have taken effect before the panel opens, or both workspaces would be the
    // same and the test would prove nothing.
    ASSERT_TRUE(app.waitFor(other.name)) << "the dashboard shows the other workspace";
    openTheHoursOverTheDashboard(app);
    ASSERT_TRUE(app.waitFor(u"Exceptions par employé"));
    EXPECT_EQ(typedIn(app, u"tempi-schedule-start"), u"08:00"_s) << "the form shows the scope's policy";
    app.fill(u"tempi-schedule-start", u"07:15"_s);
    app.tap(u"tempi-schedule-save");
    EXPECT_TRUE(app.waitFor(u"Horaires de travail enregistrés."));
    // The request must name the scope's workspace. Checking the stored hours alone would not show
    // which workspace the program believed it was saving.
    EXPECT_EQ(app.lastParameters(kScheduleSave)["p_payload"]["workspace_id"], Json(scoped));
    EXPECT_EQ(storedPolicies(app, scoped).schedule["work_start_time_local"], Json("07:15"));
    EXPECT_EQ(storedPolicies(app, other.id).schedule["work_start_time_local"], Json("09:30:00"))
        << "the workspace shown on the dashboard keeps its own hours";
}

void openTheTolerance(Driver& app) {
    openSettings(app);
    app.tap(u"productivity");
    app.waitFor(u"Tolérance des employés");
    // Two steps are needed: the tolerance is a part of the productivity tab, which has to be open
    // before its own label can be tapped.
    app.tap(u"Tolérance des employés");
    app.waitFor(u"Tolérance globale et historique");
}

TEST(SettingsNavigation, TheGlobalToleranceIsSavedAndTheDashboardFollowsIt) {
    Driver app;
    app.signInAs(Account::owner);
    openTheTolerance(app);
    const auto fingerprint = app.viewModel()->toleranceFingerprint();
    // 132 seconds, made of a coarse part of 120 and a rest of 12. Choosing the coarse value 60
    // replaces the first and keeps the rest, which gives 72 seconds, or 1 min 12 s.
    EXPECT_TRUE(app.shows(u"Tolérance globale appliquée : 2 min 12 s."));
    app.tap(u"tempi-global-tolerance-coarse-60");
    EXPECT_TRUE(app.shows(u"Tolérance globale appliquée : 1 min 12 s."));
    app.tap(u"tempi-save-global-tolerance");
    // Time for the save to be answered and for the dashboard to read the policy again.
    advance(5s);
    EXPECT_EQ(app.company().workspaces.front().toleranceSeconds, 72);
    EXPECT_EQ(app.lastParameters(kSetBaseline)["p_reason"], Json("Réglage productivité globale"));
    ASSERT_TRUE(app.viewModel()->runtimePolicy);
    EXPECT_EQ(app.viewModel()->runtimePolicy->productivityToleranceSeconds, 72);
    // The fingerprint was taken before the change; one that stayed the same would tell the
    // dashboard that nothing had moved.
    EXPECT_NE(app.viewModel()->toleranceFingerprint(), fingerprint);
    EXPECT_TRUE(app.shows(u"Tolérance globale appliquée : 1 min 12 s."));
}

TEST(SettingsNavigation, TheFutureTabComparesTheMonthAndListsTheAdjustmentsAsTheSandboxHoldsThemPicture) {
    Driver app;
    app.signInAs(Account::owner);
    openTheTolerance(app);
    app.tap(u"Future / intervalles");
    ASSERT_TRUE(app.waitFor(u"Comparaison mars 2026"));
    EXPECT_TRUE(app.waitFor(u"Aucun intervalle futur enregistré. La tolérance globale reste active."));
    const Json compared = app.lastParameters(kComparison);
    // The month is asked about whole, and the end is its last day: 31 March here, 28 February
    // further down.
    EXPECT_EQ(compared["p_start"], Json("2026-03-01"));
    EXPECT_EQ(compared["p_end"], Json("2026-03-31"));
    EXPECT_TRUE(app.showsPart(u"membre(s)."));

    app.tap(u"tempi-future-tolerance-coarse-60");
    // 132 seconds of global tolerance and 60 more are 192, or 3 min 12 s.
    EXPECT_TRUE(app.shows(u"Total prévu : 2 min 12 s globale + 1 min = 3 min 12 s."));
    app.tap(u"Appliquer à partir de la prochaine tranche");
    ASSERT_TRUE(app.waitFor(u"Historique persistant"));
    EXPECT_TRUE(app.shows(u"+1 min"));
    EXPECT_TRUE(app.shows(u"Planifiée"));
    EXPECT_TRUE(app.showsPart(u"Dernière prise d’effet planifiée : "));

    app.tap(u"Mois précédent");
    EXPECT_TRUE(app.waitFor(u"Comparaison février 2026"));
    EXPECT_EQ(app.lastParameters(kComparison)["p_end"], Json("2026-02-28"));

    // The future tab is remembered for this workspace.
    app.restart();
    ASSERT_TRUE(app.waitFor(u"tempi-shell"));
    openSettings(app);
    // Only the tolerance label is tapped. The future view inside it has to open by itself, with
    // the adjustment read back from the backend.
    app.tap(u"Tolérance des employés");
    EXPECT_TRUE(app.waitFor(u"Tolérance future par intervalle"));
    EXPECT_TRUE(app.waitFor(u"+1 min"));
    takePictures(app, u"settings-section-tolerance"_s);
}

TEST(SettingsNavigation, AChangeOvertakenByTheFutureTabStillEndsAndRefreshesTheDashboard) {
    Driver app;
    app.signInAs(Account::owner);
    openTheTolerance(app);
    app.tap(u"tempi-global-tolerance-coarse-60");
    // The delay must be set before the save is sent. It leaves a gap of two seconds in which the
    // view is changed while the answer is still on its way.
    app.faults().delay(kSetBaseline, 2s);
    app.tap(u"tempi-save-global-tolerance");
    app.tap(u"Future / intervalles");
    // Longer than the delay, so the answer arrives when the card that sent it is no longer shown.
    // The dashboard must take in the new value all the same.
    advance(5s);
    EXPECT_EQ(app.viewModel()->runtimePolicy->productivityToleranceSeconds, 72);
    // No future adjustment is chosen, so the total equals the global value.
    EXPECT_TRUE(app.waitFor(u"Total prévu : 1 min 12 s globale + Désactivée = 1 min 12 s."));
    // Saving is over: the choices answer again.
    app.tap(u"tempi-future-tolerance-coarse-30");
    EXPECT_TRUE(app.shows(u"Total prévu : 1 min 12 s globale + 30 s = 1 min 42 s."));
}

TEST(SettingsNavigation, AFailedChangeSaysWhyAndLeavesTheFutureTabToLoad) {
    Driver app;
    app.signInAs(Account::owner);
    openTheTolerance(app);
    app.tap(u"tempi-global-tolerance-coarse-60");
    // Only the save is refused; the reads that the future view makes afterwards are answered.
    app.faults().fail(kSetBaseline, "57014");
    app.tap(u"tempi-save-global-tolerance");
    ASSERT_TRUE(app.waitFor(u"Service indisponible : l’enregistrement de la tolérance globale n’a pas été pris en "
                            u"compte. Réessayez dans un instant."));
    // Retrying the read is offered when the policy could not be loaded. Here a write failed, so
    // what is displayed needs no reloading.
    EXPECT_FALSE(app.shows(u"tempi-tolerance-retry")) << "the policy shown is still the one stored";

    // The slow comparison makes the loading state last, so that one which never ended after the
    // failed save would still be visible five seconds later.
    app.faults().delay(kComparison, 2s);
    app.tap(u"Future / intervalles");
    advance(5s);
    EXPECT_FALSE(app.shows(u"tempi-tolerance-loading"));
    EXPECT_TRUE(app.waitFor(u"Comparaison mars 2026"));
    EXPECT_TRUE(app.waitFor(u"Aucun intervalle futur enregistré. La tolérance globale reste active."));
    EXPECT_TRUE(app.shows(u"Réel brut"));
}

/// A save sets values, so what counts is whether the stored policy holds them.
int hoursApplied(Driver& app) {
    const JsonObject& stored = storedPolicies(app, app.workspaceId()).schedule;
    // The truth value becomes 1 or 0, the number of times the save took effect. Both values must
    // be there, so a half-written policy counts as none.
    return stored["work_start_time_local"] == Json("07:45") && stored["late_tolerance_minutes"] == Json(12);
}

void saveTheHours(Driver& app) {
    // With a fault in place the form may not have come up; there is then nothing to fill in, and
    // the act does nothing. It can be repeated as it is, because filling the fields replaces what
    // they hold.
    if (!app.shows(u"tempi-schedule-save")) return;
    // Unlike the 08:00 that the form starts with, so hoursApplied() gives 0 until a save has gone
    // through.
    app.fill(u"tempi-schedule-start", u"07:45"_s);
    app.fill(u"tempi-schedule-grace", u"12"_s);
    app.tap(u"tempi-schedule-save");
}

// The call is made while the variables of this namespace are initialised, before the tests run.
// The constant only gives the call a place to stand in and is not read, hence the attribute.
[[maybe_unused]] const bool kWorkSchedulePolicySaveSwept =
    sweepJourney("WorkSchedulePolicySave", {.options = {.members = 4},
                                            .prepare =
                                                [](Driver& app) {
                                                    // The program has to be on the hours page with its
                                                    // list of employees before the act begins, so that
                                                    // the act holds nothing but the save.
                                                    app.signInAs(Account::platformOwner);
                                                    openTheHours(app);
                                                    app.waitFor(u"Exceptions par employé");
                                                },
                                            .act = saveTheHours,
                                            .recover = [](Driver&) {},
                                            .screen = u"tempi-schedule-policy"_s,
                                            .write = SweptWrite{u"Horaires de travail enregistrés."_s, hoursApplied}});

void openTheHoursOfThePlatformOwner(Driver& app) {
    app.signInAs(Account::platformOwner);
    openTheHours(app);
    app.waitFor(u"Exceptions par employé");
}

JsonObject& exceptionOfTheFirst(Driver& app) {
    // The same employee as the one whose "Modifier" button comes first on the page, so the form
    // and the count speak of one exception.
    return storedPolicies(app, app.workspaceId()).overrides[app.company().members.front().userUid];
}

void saveAnException(Driver& app) {
    // Only the start is filled in; the other fields keep what the dialog proposes. The names given
    // here let the shared helper open the dialog, send it, and find the check that follows a write
    // whose outcome is unknown.
    sendSweptForm(app, {.dialog = u"tempi-override-dialog"_s,
                        .opener = u"Modifier"_s,
                        .fields = {{u"tempi-override-start"_s, u"09:15"_s}},
                        .send = u"tempi-override-save"_s,
                        .check = u"tempi-override-write-check"_s});
}

/// An exception is set, not added: what counts is whether the stored one holds it.
[[maybe_unused]] const bool kScheduleExceptionSwept = sweepJourney(
    "EmployeeScheduleException",
    {.options = {.members = 4},
     .prepare = openTheHoursOfThePlatformOwner,
     .act = saveAnException,
     .recover = [](Driver&) {},
     .screen = u"tempi-schedule-policy"_s,
     .write = SweptWrite{u"Exception employé enregistrée."_s, [](Driver& app) {
                             // Compared by value: the same start sent twice still counts once.
                             return exceptionOfTheFirst(app)["override_start_time_local"] == Json("09:15") ? 1 : 0;
                         }}});

/// The first employee's exception is active before the journey, which resets it from its row.
[[maybe_unused]] const bool kScheduleResetSwept =
    sweepJourney("EmployeeScheduleReset",
                 {.options = {.members = 4},
                  .prepare =
                      [](Driver& app) {
                          app.signInAs(Account::platformOwner);
                          const sandbox::Member& first = app.company().members.front();
                          // Put straight into the backend before the page is opened, so that the
                          // page finds it on its first read and offers the reset.
                          storedPolicies(app, app.workspaceId()).overrides[first.userUid] =
                              JsonObject{{"workspace_id", app.workspaceId()},
                                         {"employee_user_id", first.userUid},
                                         {"override_start_time_local", "09:15"},
                                         {"override_enabled", true}};
                          openTheHours(app);
                          app.waitFor(u"Exceptions par employé");
                      },
                  .act =
                      [](Driver& app) {
                          // Without the button there is no exception on screen to reset, be it
                          // done already or not loaded.
                          if (!app.shows(u"Réinitialiser")) return;
                          app.tap(u"Réinitialiser");
                          advance(5s);
                      },
                  .recover =
                      [](Driver& app) {
                          if (!app.shows(u"tempi-settings-navigation")) return;
                          // Going to the neighbouring tab and back builds the page again, which
                          // makes it read the policy and the exceptions anew.
                          app.tap(u"global:0");
                          app.tap(u"global:1");
                          app.waitFor(u"Exceptions par employé");
                      },
                  .screen = u"tempi-schedule-policy"_s,
                  .write = SweptWrite{u"Exception réinitialisée au défaut workspace."_s, [](Driver& app) {
                                          // The flag was stored as true in the preparation, so
                                          // false can only come from the reset.
                                          return exceptionOfTheFirst(app)["override_enabled"] == Json(false) ? 1 : 0;
                                      }}});

/// The global tolerance is set: sent again it applies nothing new, so what counts is whether the workspace holds it.
void openTheToleranceOfTheOwner(Driver& app) {
    app.signInAs(Account::owner);
    openTheTolerance(app);
}

void changeTheTolerance(Driver& app, QStringView pick, QStringView send) {
    // The button that sends is the sign that the card is there; without it neither the check nor
    // the choice is tried.
    if (!app.shows(send)) return;
    // After a change whose answer was lost, the card asks to check what is stored before anything
    // is sent again. That has to be settled first, and is given two seconds.
    if (app.shows(u"tempi-tolerance-write-check")) {
        app.tap(u"tempi-tolerance-write-check");
        advance(2s);
    }
    // The choice comes after the check, which may have loaded the card again. `pick` is empty when
    // the button itself is the whole change, as for the mode.
    if (!pick.isEmpty() && app.shows(pick)) app.tap(pick);
    app.tap(send);
    advance(5s);
}

[[maybe_unused]] const bool kToleranceSwept = sweepJourney(
    "ProductivityToleranceSave",
    {.options = {.members = 4},
     .prepare = openTheToleranceOfTheOwner,
     .act =
         [](Driver& app) {
             // A repeated act stops here once the 72 seconds are stored, even if the answer that
             // would have said so was lost.
             if (app.company().workspaces.front().toleranceSeconds == 72) return;
             changeTheTolerance(app, u"tempi-global-tolerance-coarse-60", u"tempi-save-global-tolerance");
         },
     .recover = [](Driver&) {},
     .screen = u"tempi-productivity-tolerance"_s,
     .write =
         SweptWrite{.timesApplied =
                        [](Driver& app) { return app.company().workspaces.front().toleranceSeconds == 72 ? 1 : 0; },
                    // The card says nothing of a change that went through: the
                    // value it shows is the one chosen.
                    .announced = [](Driver&) { return false; }}});

sandbox::ToleranceTimeline& timelineOf(Driver& app) {
    // A reference into the backend, for the signed-in user's workspace, so what is counted is what
    // was stored and not what the card displays.
    return app.sandbox().state<sandbox::ToleranceTimelines>().byWorkspace[app.workspaceId()];
}

int adjustmentsOf(Driver& app, int seconds) {
    // A count and not a yes or no, because an adjustment recorded by mistake a second time must
    // come out as 2.
    return int(std::ranges::count(timelineOf(app).steps, seconds, &sandbox::ToleranceStep::additionalSeconds));
}

void openTheFutureTolerance(Driver& app) {
    // Signs in as well, so this can serve by itself as the preparation of a sweep.
    openTheToleranceOfTheOwner(app);
    app.tap(u"Future / intervalles");
    app.waitFor(u"Tolérance future par intervalle");
}

/// The history and the comparison that could not be read are read again as the future view is chosen again.
void chooseTheFutureToleranceAgain(Driver& app) {
    // The two labels are the switch between the views. Leaving the future view and choosing it
    // again is enough to repeat its reads; if the switch is missing there is nothing to tap.
    if (!app.shows(u"Globale / historique")) return;
    app.tap(u"Globale / historique");
    app.tap(u"Future / intervalles");
    advance(5s);
}

/// An adjustment is added at each send: it must be found recorded once, however the answers went. The mode is set.
[[maybe_unused]] const bool kFutureToleranceSwept =
    sweepJourney("FutureToleranceAppend",
                 {.options = {.members = 4},
                  .prepare = openTheFutureTolerance,
                  .act =
                      [](Driver& app) {
                          // Sending again would add a second adjustment of 30 seconds, so the
                          // backend is asked first whether one is there. A lost answer to a write
                          // that went through is thus not followed by another write.
                          if (adjustmentsOf(app, 30) > 0) return;
                          changeTheTolerance(app, u"tempi-future-tolerance-coarse-30",
                                             u"tempi-append-future-tolerance");
                      },
                  .recover = chooseTheFutureToleranceAgain,
                  .screen = u"tempi-productivity-tolerance"_s,
                  .write = SweptWrite{.timesApplied = [](Driver& app) { return adjustmentsOf(app, 30); },
                                      .announced = [](Driver&) { return false; }}}) &&
    sweepJourney(
        "FutureToleranceMode",
        {.options = {.members = 4},
         .prepare = openTheFutureTolerance,
         .act =
             [](Driver& app) {
                 // The button works as a toggle, so once the future is left out another tap would
                 // bring it back. The journey starts with the future included, and the count is 1
                 // when it no longer is. This sweep is joined to the one above by &&, so it is set
                 // up only if that call returned true.
                 if (!timelineOf(app).includesFuture) return;
                 changeTheTolerance(app, {}, u"tempi-include-future-timeline");
             },
         .recover = chooseTheFutureToleranceAgain,
         .screen = u"tempi-productivity-tolerance"_s,
         .write = SweptWrite{.timesApplied = [](Driver& app) { return timelineOf(app).includesFuture ? 0 : 1; },
                             .announced = [](Driver&) { return false; }}});

sandbox::Office& officeOf(Driver& app) {
    return app.sandbox().state<sandbox::Offices>().byWorkspace[app.workspaceId()];
}

void openTheOfficeAccess(Driver& app) {
    app.signInAs(Account::owner);
    openSettings(app);
    app.tap(u"office_access");
    // The recent journal stands on the page itself, so its title tells that the page has been
    // opened.
    app.waitFor(u"Journal récent");
}

void refreshTheOfficeAccess(Driver& app) {
    // After a failure that lost the page the whole way is taken again, signing in included.
    // Otherwise F5 reads the page anew in place.
    if (!app.shows(u"office-access-page")) return openTheOfficeAccess(app);
    app.press(Qt::Key_F5);
    advance(2s);
}

/// The mode is set rather than changed: sent again, it applies nothing new but a line of the journal, so what counts is
/// whether it holds.
[[maybe_unused]] const bool kOfficeAccessModeSwept = sweepJourney(
    "OfficeAccessMode",
    {.options = {.members = 4},
     .prepare = openTheOfficeAccess,
     .act =
         [](Driver& app) {
             // When the page has not loaded there is no mode to tap, and recovery is left to bring
             // it back.
             if (!app.shows(u"office-mode-enforce")) return;
             app.tap(u"office-mode-enforce");
             // The confirmation is answered only if it is asked for, so the act works with or
             // without it.
             if (app.shows(u"office_access_confirm_mode")) app.tap(u"office_access_confirm_mode");
             advance(5s);
         },
     .recover = refreshTheOfficeAccess,
     .screen = u"office-access-modes"_s,
     .write = SweptWrite{.timesApplied = [](Driver& app) { return officeOf(app).mode == u"enforce" ? 1 : 0; },
                         .announced = [](Driver&) { return false; }}});

/// Each unlock is a line of the journal. The journal and the tiles tell the time of the last action, which a retry
/// puts off: the modes are what must come out as without faults.
[[maybe_unused]] const bool kOfficeAccessUnlockSwept =
    sweepJourney("OfficeAccessUnlock",
                 {.options = {.members = 4},
                  .prepare = openTheOfficeAccess,
                  .act =
                      [](Driver& app) {
                          // As the page asks after a lost answer, what it shows is checked before trying again.
                          const QString uid = app.company().members.front().userUid;
                          // Each row has its own menu, named after the employee, so the unlock
                          // reaches the same member that is counted below.
                          const QString menu = u"office_access_actions_"_s + uid;
                          // The row's texts are joined because the mention of an unlock may stand
                          // in any of them. If it is there, an earlier attempt went through and
                          // another would add a second line to the journal.
                          if (!app.shows(menu) ||
                              app.texts(u"office-access-employee-"_s + uid).join(u' ').contains(u"Débloqué jusqu’à"))
                              return;
                          app.tap(menu);
                          // The menu may open without this entry, in which case nothing is sent.
                          if (!app.shows(u"Débloquer 1 h")) return;
                          app.tap(u"Débloquer 1 h");
                          if (app.shows(u"office_access_confirm_action")) app.tap(u"office_access_confirm_action");
                          advance(1s);
                      },
                  .recover = refreshTheOfficeAccess,
                  .screen = u"office-access-modes"_s,
                  .write = SweptWrite{u"« Débloquer 1 h » est enregistrée."_s, [](Driver& app) {
                                          const QString uid = app.company().members.front().userUid;
                                          // Unlocks of this member alone are counted, by event
                                          // name and user. As nothing is overwritten in the
                                          // journal, a write applied twice gives 2.
                                          return int(std::ranges::count_if(
                                              officeOf(app).ownersEvents, [&](const sandbox::OfficeEvent& event) {
                                                  return event.name == u"owner_unlock" && event.userUid == uid;
                                              }));
                                      }}});

TEST(SettingsNavigation, EveryTabOfAnOwnerShowsItsPagePicture) {
    Driver app;
    app.signInAs(Account::owner);
    openSettings(app);
    // For each tab its key, a text that only has to appear once the page has loaded, and the name
    // of its picture.
    const struct {
        const char* tab;
        const char* shown;
        const char* picture;
    } tabs[] = {{"workspace", "Captures Tempiro", "settings-tab-workspace"},
                {"teams", "Créer une équipe", "settings-tab-teams"},
                {"fraud", "Fraude · examen des services", "settings-tab-fraud"},
                {"office_access", "Journal récent", "settings-tab-office-access"},
                {"invitations", "Invitations effectuées", "settings-tab-invitations"}};
    for (const auto& [tab, shown, picture] : tabs) {
        app.tap(QString::fromLatin1(tab));
        // The French texts are UTF-8 literals and go through fromUtf8(); read as Latin-1 their
        // accents would come out wrong and nothing would match. The keys are plain ASCII.
        EXPECT_TRUE(app.waitFor(QString::fromUtf8(shown))) << tab;
        takePictures(app, QString::fromLatin1(picture));
    }
}

TEST(SettingsNavigation, AListThatCannotBeReadIsNotSaidToBeEmptyPicture) {
    Driver app;
    app.signInAs(Account::owner);
    // Set before the settings are opened, and for good: a failure that happened once could be
    // repaired by a second read, and the message would not stay.
    app.faults().fail("rpc_member_management_directory_v1", "XX000").always();
    app.faults().fail("rpc_team_management_list_v1", "XX000").always();
    openSettings(app);
    const struct {
        const char* tab;
        const char* failed;
        const char* empty;
        const char* picture;
    } lists[] = {{"member_directory", "Impossible de charger les membres.", "Aucun membre existant pour cet espace.",
                  "settings-members-failed"},
                 {"teams", "Impossible de charger les équipes.", "Aucune équipe. Créez par exemple Montage vidéo.",
                  "settings-teams-failed"}};
    for (const auto& [tab, failed, empty, picture] : lists) {
        app.tap(QString::fromLatin1(tab));
        EXPECT_TRUE(app.waitFor(QString::fromUtf8(failed))) << tab;
        // An empty list invites the user to create a first entry, which would mislead when the
        // entries exist and could not be read. The failure must therefore be shown instead of that
        // text and not beside it.
        EXPECT_FALSE(app.shows(QString::fromUtf8(empty))) << tab;
        takePictures(app, QString::fromLatin1(picture));
    }
}

} // namespace
} // namespace tempi
