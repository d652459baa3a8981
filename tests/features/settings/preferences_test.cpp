/*
 * Checks how small display choices are remembered per user and workspace, first through the
 * preference functions and then through a sample panel built on the shared state class. Writes
 * reach memory at once and the platform store later, so the tests compare the cached value, the
 * awaited read and the raw store. Restarting the world empties the memory but keeps the store,
 * which separates the two sources. The panel restores its choices when it starts and when its
 * workspace changes, and saves one each time its button is tapped.
 */
#include <gtest/gtest.h>

#include "access/supabase_ready.h"
#include "features/settings/tempi_settings_preferences_state.h"
#include "support/data/test_api.h"
#include "support/platform/fake_platform.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

namespace Prefs = TempiSettingsUiPreferences;

// Reads the fake platform's store directly, past the memory copy, so a test can tell what was
// really persisted. A missing or non-text value gives nullopt.
OptionalText stored(const QString& key) {
    const Json value = fakePlatform().preferences.values.value(key);
    return value.isString() ? OptionalText(value.asString()) : std::nullopt;
}

TEST(SettingsPreferences, ScopesTheKeysToTheSignedInUserAndTheWorkspace) {
    // No workspace and a blank one differ: the first becomes "none", the second is trimmed to an
    // empty part.
    EXPECT_EQ(Prefs::scope(std::nullopt), u"guest:none"_s);
    EXPECT_EQ(Prefs::scope(u"  ws-1 "_s), u"guest:ws-1"_s);
    EXPECT_EQ(Prefs::scope(u"  "_s), u"guest:"_s);

    const TestApi backend(Account::owner);
    // Once the client is marked ready, its user id takes the place of "guest" in the scope.
    SupabaseReady::markReady(backend.client());
    const QString user = *backend.client()->userId();
    EXPECT_EQ(Prefs::scope(u"ws-1"_s), user + u":ws-1"_s);
    EXPECT_EQ(Prefs::key(Prefs::scope(u"ws-1"_s), u"members:mosaic"_s),
              u"tempi_settings_ui_v1:"_s + user + u":ws-1:members:mosaic"_s);
}

TEST(SettingsPreferences, KeepsTheLastOfQuickWritesAndServesThemFromMemory) {
    // The slow store keeps the first write pending while the second is issued. The cache must
    // already answer with the newer value, and waiting for the second write alone must leave the
    // first one done too.
    fakePlatform().preferences.latency = 2s;
    const QString key = Prefs::key(u"guest:none"_s, u"teams:mosaic"_s);
    const auto first = Prefs::write(key, u"a"_s);
    const auto second = Prefs::write(key, u"b"_s);
    EXPECT_EQ(Prefs::cached(key), u"b"_s);
    EXPECT_EQ(wait(Prefs::read(key)), u"b"_s);
    wait(second);
    EXPECT_TRUE(first.isDone());
    EXPECT_EQ(stored(key), u"b"_s);
}

TEST(SettingsPreferences, SurviveARestartAndAFailingStoreLeavesTheValueInMemory) {
    const QString key = Prefs::key(u"guest:none"_s, u"productivity:tab"_s);
    wait(Prefs::write(key, u"1"_s));
    restartWorld();
    // The memory is empty after the restart until the awaited read fetches the stored value and
    // fills it again.
    EXPECT_EQ(Prefs::cached(key), std::nullopt);
    EXPECT_EQ(wait(Prefs::read(key)), u"1"_s);
    EXPECT_EQ(Prefs::cached(key), u"1"_s);

    // A write to a failing store still completes. Memory then holds 0 while the store keeps the
    // older 1, and reading a key that was never written gives nullopt instead of an error.
    fakePlatform().preferences.failing = true;
    wait(Prefs::write(key, u"0"_s));
    EXPECT_EQ(wait(Prefs::read(key)), u"0"_s);
    EXPECT_EQ(stored(key), u"1"_s);
    EXPECT_EQ(wait(Prefs::read(u"tempi_settings_ui_v1:guest:none:nothing"_s)), std::nullopt);
}

/// A panel that remembers one layout and one filter.
struct DisplayChoices {
    OptionalText workspaceId;
    static std::shared_ptr<ViewState> createState();
};

class DisplayChoicesState : public TempiSettingsPreferencesState<DisplayChoices> {
public:
    // The section name becomes part of each key, and the map gives every preference with its
    // default, which is what a workspace with nothing stored shows.
    DisplayChoicesState()
        : TempiSettingsPreferencesState(u"members"_s, {{u"mosaic"_s, u"false"_s}, {u"status"_s, u"all"_s}}) {}

private:
    void started() override { restoreDisplayPreferences(); }
    void inputsChanged(const DisplayChoices& old) override {
        // Restoring only on a change of workspace picks up the other workspace's choices without
        // reading them again for each new set of inputs.
        if (old.workspaceId != inputs().workspaceId) restoreDisplayPreferences();
    }
    OptionalText preferencesWorkspaceId() const override { return inputs().workspaceId; }
    void applyDisplayPreferences(const TempiDisplayPreferences& values) override {
        mosaic_ = values.value(u"mosaic"_s) == u"true";
        // A stored status outside the known ones falls back to "all"; the seeded "archived" below
        // takes this path.
        status_ = isOneOf(values.value(u"status"_s), {u"active", u"inactive"}) ? values.value(u"status"_s) : u"all"_s;
    }

    View build(Context) override {
        return Column{.children = {Text{.text = mosaic_ ? u"Mosaïque"_s : u"Liste"_s}, Text{.text = status_},
                                   Button{.label = u"Basculer"_s, .onTap = [this] {
                                              // The flag is flipped before it is saved, so the
                                              // text written is the new choice. It must be exactly
                                              // "true" or "false", as the restore compares with
                                              // "true".
                                              mosaic_ = !mosaic_;
                                              saveDisplayPreference(u"mosaic"_s, mosaic_ ? u"true"_s : u"false"_s);
                                              rebuild();
                                          }}}};
    }

    bool mosaic_ = false;
    QString status_;
};

std::shared_ptr<ViewState> DisplayChoices::createState() {
    return std::make_shared<DisplayChoicesState>();
}

TEST(SettingsPreferences, AHostShowsARememberedChoiceInItsFirstFrame) {
    {
        // The inner block closes the first window before the second opens, so the choice has to
        // come from the preferences and not from a living state.
        ViewDriver window(DisplayChoices{u"ws-1"_s});
        EXPECT_TRUE(window.shows(u"Liste"));
        window.tap(u"Basculer");
    }
    ViewDriver window(DisplayChoices{u"ws-1"_s});
    EXPECT_TRUE(window.shows(u"Mosaïque"));
    window.show(DisplayChoices{u"ws-2"_s});
    EXPECT_TRUE(window.shows(u"Liste"));
}

TEST(SettingsPreferences, AHostReadsTheStoreAfterARestart) {
    // The keys are spelled out in full here, so a change in their format, which would orphan
    // stored choices, makes this test fail.
    fakePlatform().preferences.values = {{u"tempi_settings_ui_v1:guest:ws-1:members:mosaic"_s, Json(u"true"_s)},
                                         {u"tempi_settings_ui_v1:guest:ws-1:members:status"_s, Json(u"archived"_s)}};
    {
        ViewDriver window(DisplayChoices{u"ws-1"_s});
        EXPECT_TRUE(window.shows(u"Mosaïque"));
        EXPECT_TRUE(window.shows(u"all"));
    }
    restartWorld();
    ViewDriver window(DisplayChoices{u"ws-1"_s});
    EXPECT_TRUE(window.shows(u"Mosaïque"));
    window.tap(u"Basculer");
    EXPECT_TRUE(window.shows(u"Liste"));
    EXPECT_EQ(stored(u"tempi_settings_ui_v1:guest:ws-1:members:mosaic"_s), u"false"_s);
}

} // namespace
} // namespace tempi
