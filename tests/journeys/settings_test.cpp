/*
 * Drives the settings panels end to end against a sandbox backend: a Driver signs in, fills
 * fields, taps buttons and injects faults, while the sandbox's stored state and request counts
 * show what was really saved. The TEST cases mostly open a panel as a dialog over the dashboard,
 * save, close it with Escape and open it anew, so that the values seen come from a read. The
 * sweeps further down hand sweepJourney the steps to prepare, act and recover, plus a way to tell
 * whether the write was applied. Signing in comes first throughout, because the panels are built
 * from the signed-in view model.
 */
#include "access/supabase_ready.h"
#include "domain/people/tempi_privacy.h"
#include "features/settings/tempi_global_admin_settings_panel.h"
#include "features/settings/tempi_owner_reference_card.h"
#include "features/settings/tempi_workspace_capture_policy_panel.h"
#include "features/settings/typed_text.h"
#include "sandbox/procedures/settings.h"
#include "sandbox/procedures/work_policies.h"
#include "support/app/fault_sweep.h"
#include "ui/kit/kit.h"
#include "viewmodel/tempi_settings_ui_preferences.h"

namespace tempi {
namespace {

constexpr int kPanelHeight = 600;

using PanelOf = std::function<View(const std::shared_ptr<AdminTempiroVm>&)>;

/// Until the settings section places them, a panel is opened over the dashboard, in the program's own window.
void openOverTheDashboard(Driver& app, PanelOf panel) {
    // The dialog hangs on the shell's context, so the shell must already be on screen: callers
    // sign in before they call this.
    const Context shell = app.host().root().findNamed(u"tempi-shell"_s)->context();
    // The view model and the panel function are captured by value, since the dialog stays open
    // after this function has returned.
    tempiShowDialog(shell, {.maxWidth = 1100}, [vm = app.viewModel(), panel](Context, Close<>) -> View {
        return Box{.height = kPanelHeight, .child = panel(vm)};
    }).ignoreFailure();
    // The dialog's own result is dropped, so this does not block until it closes. The panel's data
    // may still be loading afterwards, which is why callers go on to wait for its title.
    pump();
}

View capturePolicy(const std::shared_ptr<AdminTempiroVm>& vm) {
    return TempiWorkspaceCapturePolicyPanel{.service = vm->service, .workspaceId = vm->effectiveWorkspaceId()};
}

View ownerReference(const std::shared_ptr<AdminTempiroVm>& vm) {
    // A missing workspace or actor becomes an empty string. The scope key joins the two with a
    // colon: "w1" and "u7" give "w1:u7", and with neither it is just ":".
    const QString workspace = vm->effectiveWorkspaceId().value_or(QString());
    return Page{
        .children = {TempiOwnerReferenceCard{.referenceApi = {vm->api(), workspace},
                                             .scopeKey = workspace + u':' + vm->actorUid().value_or(QString()),
                                             .onSaved = [vm] { return vm->clearDashboardCachesAndRefresh(); }}}};
}

View globalSettings(const std::shared_ptr<AdminTempiroVm>& vm) {
    return TempiGlobalAdminSettingsPanel{.viewModel = vm, .tab = 0, .canViewAntiFraud = true};
}

// Fields are found by their visible labels and take minutes, whereas the stored policy is in
// seconds: "4" is stored as 240 and "30" as 1800.
void fillCaptures(Driver& app, const QString& android, const QString& windows, const QString& idle) {
    app.fill(u"Intervalle Android (min)", android);
    app.fill(u"Intervalle Windows (min)", windows);
    app.fill(u"Seuil d'inactivité (min)", idle);
}

// Gives a reference into the sandbox's state, so a caller reads what the backend holds at that
// point, not what the panel shows.
const sandbox::WorkPolicies& storedPolicies(Driver& app) {
    return app.sandbox().state<sandbox::AllWorkPolicies>().byWorkspace[app.workspaceId()];
}

TEST(Settings, TheCapturePolicyIsSavedAndReadBackOverTheDashboard) {
    Driver app;
    app.signInAs(Account::owner);
    openOverTheDashboard(app, capturePolicy);
    ASSERT_TRUE(app.waitFor(u"Captures Tempiro"));
    // The Android interval of 0 makes this set invalid. The message alone would not show where it
    // was caught; the request count of 0 below shows that nothing was sent.
    fillCaptures(app, u"0"_s, u"5"_s, u"5"_s);
    app.tap(u"tempi_workspace_capture_save");
    EXPECT_TRUE(app.shows(u"Saisissez des durées valides."));
    EXPECT_EQ(app.requestCount("rpc_upsert_workspace_capture_policy"), 0);

    fillCaptures(app, u"4"_s, u"6"_s, u"30"_s);
    app.tap(u"tempi_workspace_capture_save");
    EXPECT_TRUE(app.waitFor(u"Paramètres enregistrés."));
    // 30 minutes typed, times 60, gives the 1800 seconds expected here.
    EXPECT_EQ(storedPolicies(app).capture["idle_timeout_seconds"], Json(1800));

    // Closing and opening again builds a new panel, so the values checked below were loaded and
    // are not text left in the old fields.
    app.press(Qt::Key_Escape);
    openOverTheDashboard(app, capturePolicy);
    ASSERT_TRUE(app.waitFor(u"Captures Tempiro"));
    EXPECT_EQ(typedIn(app, u"tempi_android_capture_minutes"), u"4"_s);
    EXPECT_EQ(typedIn(app, u"tempi_idle_timeout_minutes"), u"30"_s);
}

TEST(Settings, NoSaveClaimsSuccessWhileTheBackendIsDown) {
    Driver app;
    app.signInAs(Account::owner);
    openOverTheDashboard(app, capturePolicy);
    ASSERT_TRUE(app.waitFor(u"Captures Tempiro"));
    // The fault is set once the title shows, so the panel has opened normally and it is the save
    // that fails. It lasts until faults are cleared.
    app.faults().fail(kAnyRequest, "503", "unavailable", 503).always();
    fillCaptures(app, u"4"_s, u"6"_s, u"30"_s);
    app.tap(u"tempi_workspace_capture_save");
    EXPECT_TRUE(app.waitFor(u"Service indisponible : l’enregistrement des paramètres de capture n’a pas été pris en "
                            u"compte. Réessayez dans un instant."));
    // A failed save must leave what was typed, so that the user can try again without entering it
    // anew.
    EXPECT_EQ(typedIn(app, u"tempi_android_capture_minutes"), u"4"_s);
    app.press(Qt::Key_Escape);

    // The next card needs a working backend to open; the same fault is put back before its save.
    app.faults().clear();
    openOverTheDashboard(app, ownerReference);
    ASSERT_TRUE(app.waitFor(u"Mon temps de travail de référence"));
    app.faults().fail(kAnyRequest, "503", "unavailable", 503).always();
    app.fill(u"tempi-owner-reference-hours", u"7"_s);
    app.fill(u"tempi-owner-reference-minutes", u"45"_s);
    app.tap(u"Enregistrer ma référence");
    EXPECT_TRUE(app.waitFor(u"Enregistrement non confirmé. Vérifie la valeur rechargée avant de réessayer."));
    // The unconfirmed message is not enough: no success text may show beside it, and the sandbox
    // must hold no reference at all.
    EXPECT_FALSE(app.showsPart(u"Référence enregistrée"));
    EXPECT_EQ(storedPolicies(app).ownerMinutes, std::nullopt);
    app.press(Qt::Key_Escape);

    // The fault is still in force, so here it is the loading of the panel that fails rather than a
    // save.
    openOverTheDashboard(app, globalSettings);
    EXPECT_TRUE(app.waitFor(u"Les paramètres globaux n'ont pas pu être chargés.", 15s));
}

TEST(Settings, TheTutorialSwitchOfThePlatformSettingsMasksTheDashboardBehindThem) {
    Driver app;
    app.signInAs(Account::internalOwner);
    const QString workspaceName = app.company().workspaces.front().name;
    // Shows that the name is visible before masking; without this, its absence at the end would
    // prove nothing.
    ASSERT_TRUE(app.showsPart(workspaceName));
    openOverTheDashboard(app, globalSettings);
    ASSERT_TRUE(app.waitFor(u"Paramètres Tempiro"));
    app.tap(u"Mode tutoriel");
    EXPECT_TRUE(app.shows(u"Configuration sensible masquée en mode tutoriel"));
    app.press(Qt::Key_Escape);
    // The switch reaches beyond the panel it sits in: once the dialog is closed, the dashboard
    // under it must have lost the name too.
    EXPECT_FALSE(app.showsPart(workspaceName));
    EXPECT_TRUE(tempiPrivacyMaskingEnabled().value());
}

TEST(Settings, TheFraudSettingsAreRefusedInPlaceThenSavedAndReadBack) {
    Driver app;
    app.signInAs(Account::internalOwner);
    // An owner starts on their own activity; the fraud settings are read with the whole workspace's data.
    wait(app.viewModel()->applyFilters({}, {}));
    // The filters are emptied before this refresh because it reads for the current selection. The
    // assertion that follows stops the test if the fraud settings did not come with it.
    wait(app.viewModel()->refreshControlCenterData());
    ASSERT_TRUE(app.viewModel()->fraudSettings);
    // Same panel as globalSettings, opened on tab 5 instead of tab 0.
    const auto fraudTab = [](const std::shared_ptr<AdminTempiroVm>& vm) -> View {
        return TempiGlobalAdminSettingsPanel{.viewModel = vm, .tab = 5, .canViewAntiFraud = true};
    };
    openOverTheDashboard(app, fraudTab);
    ASSERT_TRUE(app.waitFor(u"Détection de fraude"));
    // With a minimum of 60 the maximum must lie between 60 and 100, so 40 is refused, and again no
    // save request may leave.
    app.fill(u"tempi-fraud-drop-min", u"60"_s);
    app.fill(u"tempi-fraud-drop-max", u"40"_s);
    app.tap(u"Enregistrer la détection de fraude");
    EXPECT_TRUE(app.shows(u"La baisse maximale pour suspicion doit être comprise entre la valeur minimale et 100 %."));
    EXPECT_EQ(app.requestCount("rpc_save_fraud_settings"), 0);

    // The minimum of 60 is still in its field from the refused attempt, so correcting the maximum
    // is enough. The decimal comma must be accepted and come back in the same form.
    app.fill(u"tempi-fraud-drop-max", u"75,5"_s);
    app.tap(u"Enregistrer la détection de fraude");
    // No success text is awaited here, so time is moved on to let the save finish before the
    // dialog closes.
    advance(5s);
    app.press(Qt::Key_Escape);
    openOverTheDashboard(app, fraudTab);
    ASSERT_TRUE(app.waitFor(u"Détection de fraude"));
    EXPECT_EQ(typedIn(app, u"tempi-fraud-drop-min"), u"60"_s);
    EXPECT_EQ(typedIn(app, u"tempi-fraud-drop-max"), u"75,5"_s);
}

TEST(Settings, APlatformPolicyAnsweredAfterItsTimeLimitIsDropped) {
    Driver app;
    app.signInAs(Account::internalOwner);
    app.faults().delay("rpc_get_global_runtime_policy", 6s);
    // Marks the late answer: the first row is kept but for min_version, which becomes a text that
    // could come from nowhere else. If the panel used the answer after all, that text would show.
    app.faults().tamper("rpc_get_global_runtime_policy", [](const Json& rows) {
        return JsonArray{JsonObject(rows.items().value(0).members()).set("min_version", "trop-tard")};
    });
    openOverTheDashboard(app, globalSettings);
    EXPECT_TRUE(app.waitFor(u"Version actuelle : --  •  Min : --"));
    // Goes well past the 6 s delay, so the late answer has had time to arrive and be wrongly
    // shown.
    advance(10s);
    EXPECT_FALSE(app.showsPart(u"trop-tard"));
    EXPECT_EQ(app.requestCount("rpc_get_global_runtime_policy"), 2);
}

TEST(Settings, DisplayChoicesSurviveARestartForTheirUserAndWorkspaceOnly) {
    namespace Prefs = TempiSettingsUiPreferences;
    DriverOptions options;
    Driver app(options);
    app.signInAs(Account::owner);
    const QString workspace = app.workspaceId();
    // The key is built from a scope and a setting name. The scope is given the workspace alone,
    // yet the key must also contain the signed-in user's id, as checked next.
    const QString key = Prefs::key(Prefs::scope(workspace), u"teams:mosaic"_s);
    EXPECT_TRUE(key.contains(*SupabaseReady::client()->userId()));
    wait(Prefs::write(key, u"true"_s));

    app.restart();
    ASSERT_TRUE(app.waitFor(u"tempi-shell"));
    // The key is computed again after the restart and must come out identical, or the stored
    // choice could no longer be found.
    EXPECT_EQ(Prefs::key(Prefs::scope(workspace), u"teams:mosaic"_s), key);
    EXPECT_EQ(wait(Prefs::read(key)), u"true"_s);
    EXPECT_EQ(wait(Prefs::read(Prefs::key(Prefs::scope(app.company().workspaces[1].id), u"teams:mosaic"_s))),
              std::nullopt);

    app.logOut();
    app.signInAs(Account::teamManager);
    const QString other = Prefs::key(Prefs::scope(workspace), u"teams:mosaic"_s);
    EXPECT_NE(other, key);
    // Another user in the same workspace gets a different key with nothing under it, while the
    // first user's value outlives the logout.
    EXPECT_EQ(wait(Prefs::read(other)), std::nullopt);
    EXPECT_EQ(wait(Prefs::read(key)), u"true"_s);
}

/// A save sets values, so doing it again after an unconfirmed attempt applies nothing new: what counts is whether the
/// stored policy holds them.
int capturesApplied(Driver& app) {
    const JsonObject& stored = storedPolicies(app).capture;
    // The truth value becomes a count of 1 or 0. The values match those typed by
    // saveTheCapturePolicy: 4 minutes is 240 s and 30 minutes is 1800 s; the Windows interval is
    // not compared.
    return stored["android_capture_interval_seconds"] == Json(240) && stored["idle_timeout_seconds"] == Json(1800);
}

void openTheCapturePolicy(Driver& app) {
    app.signInAs(Account::owner);
    openOverTheDashboard(app, capturePolicy);
    // The result of the wait is not checked: if the panel never shows, saveTheCapturePolicy finds
    // no save button and does nothing.
    app.waitFor(u"Captures Tempiro");
}

void saveTheCapturePolicy(Driver& app) {
    if (!app.shows(u"tempi_workspace_capture_save")) return;
    // The fields are filled at every attempt with the same values, so a repeat needs nothing from
    // the one before it.
    fillCaptures(app, u"4"_s, u"6"_s, u"30"_s);
    app.tap(u"tempi_workspace_capture_save");
}

// Initialising this constant is what calls sweepJourney; its value is not read here. The recovery
// step is empty because the act step fills in the whole form itself.
[[maybe_unused]] const bool kCapturePolicySaveSwept =
    sweepJourney("CapturePolicySave", {.options = {.members = 4},
                                       .prepare = openTheCapturePolicy,
                                       .act = saveTheCapturePolicy,
                                       .recover = [](Driver&) {},
                                       .screen = u"tempi-workspace-capture-policy"_s,
                                       .write = SweptWrite{u"Paramètres enregistrés."_s, capturesApplied}});

sandbox::SettingsPolicies& storedSettings(Driver& app) {
    return app.sandbox().state<sandbox::SettingsPolicies>();
}

constexpr Duration kUnansweredSave = 70s;

/// A card of the platform's settings: `field` set to `value` and saved, unless a check of a lost answer finds it
/// saved already.
struct PlatformSettingSave {
    QString field;
    QString value;
    QString save;
    QString check;

    void operator()(Driver& app) const {
        if (!app.shows(save)) return;
        // A check on offer is taken before any new save, and given 2 s to answer, so that the card
        // first learns what it holds.
        if (app.shows(check)) {
            app.tap(check);
            advance(2s);
        }
        // A failed attempt can leave the value typed, and then it is not entered twice. The test
        // goes by the value, not by the field that holds it.
        if (!app.holdsTyped(value)) app.fill(field, value);
        app.tap(save);
        // Past the time limit of a save that is not answered, and the read that checks it.
        advance(kUnansweredSave);
    }
};

/// In the settings section rather than over the dashboard, whose own reads after a save may fail beneath the panel.
void openThePlatformSettings(Driver& app, const QString& tab, const QString& title) {
    app.openSection(TempiUnifiedSection::settings);
    // The tabs belong to this navigation, so it has to be there before one is tapped.
    app.waitFor(u"tempi-settings-navigation");
    app.tap(tab);
    app.waitFor(title, 15s);
}

/// The platform's settings that could not be read are read again, until `title` shows.
SweptJourney::Step retryThePlatformSettings(QString title) {
    // The title is captured by value because the step runs after this function has returned.
    // Without a retry button on screen the step does nothing.
    return [title](Driver& app) {
        if (!app.shows(u"tempi-global-settings-retry")) return;
        app.tap(u"tempi-global-settings-retry");
        app.waitFor(title, 15s);
    };
}

/// A card of the platform's settings, swept: opened on its tab by the platform's owner, and saved. Its setting is set,
/// not added to: what counts is whether the platform `holds` it. The card says nothing of a save that went through,
/// but shows what it holds.
struct PlatformSettingSweep {
    QString tab;
    QString title;
    /// Before the settings are opened.
    SweptJourney::Step ready = [](Driver&) {};
    PlatformSettingSave save;
    QString screen;
    std::function<bool(Driver&)> holds;
};

bool sweepPlatformSetting(const char* name, PlatformSettingSweep sweep) {
    return sweepJourney(
        name, {.options = {.members = 4},
               .prepare =
                   [sweep](Driver& app) {
                       // The order matters: `ready` uses the signed-in view model, and what it
                       // loads must be there before the settings are opened.
                       app.signInAs(Account::platformOwner);
                       sweep.ready(app);
                       openThePlatformSettings(app, sweep.tab, sweep.title);
                   },
               .act = sweep.save,
               .recover = retryThePlatformSettings(sweep.title),
               .screen = sweep.screen,
               .write = SweptWrite{.timesApplied = [holds = sweep.holds](Driver& app) { return holds(app) ? 1 : 0; },
                                   .announced = [](Driver&) { return false; }}});
}

// The four strings of `save` are the field, the value, the save button and the check button, in
// the member order of PlatformSettingSave. The version is compared as a string.
[[maybe_unused]] const bool kRuntimePolicySwept = sweepPlatformSetting(
    "GlobalRuntimePolicySave",
    {.tab = u"global:0"_s,
     .title = u"Paramètres Tempiro"_s,
     .save = {u"Version minimale"_s, u"3.1.4"_s, u"tempi-runtime-policy-save"_s, u"tempi-runtime-policy-write-check"_s},
     .screen = u"tempi-runtime-policy"_s,
     .holds = [](Driver& app) { return storedSettings(app).runtime["min_version"] == Json("3.1.4"); }});

[[maybe_unused]] const bool kFraudSettingsSwept = sweepPlatformSetting(
    "FraudSettingsSave",
    {.tab = u"global:5"_s,
     .title = u"Détection de fraude"_s,
     // The fraud settings are read with the whole workspace's data.
     .ready =
         [](Driver& app) {
             // The same two steps as in the fraud test above, needed here because each sweep signs
             // in for itself.
             wait(app.viewModel()->applyFilters({}, {}));
             wait(app.viewModel()->refreshControlCenterData());
         },
     .save = {u"tempi-fraud-drop-max"_s, u"73"_s, u"tempi-fraud-settings-save"_s, u"tempi-fraud-write-check"_s},
     .screen = u"tempi-fraud-settings"_s,
     .holds =
         [](Driver& app) {
             // Typed as the text "73" but stored as a number, hence the comparison with 73.0,
             // under the current workspace's own entry.
             return storedSettings(app).fraudByWorkspace[app.workspaceId()]["fraud_suspicion_drop_pct_max"] ==
                    Json(73.0);
         }});

} // namespace
} // namespace tempi
