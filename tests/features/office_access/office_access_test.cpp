/*
 * Tests the office access page: its three modes, the actions on one employee, the lock drawn on
 * each row and the messages for failed calls. The fixture is itself the test API, so a test plants
 * its faults or alters an answer first and then builds its own window, whose first load already
 * meets them. Writes go through a confirmation, and the tests look at the parameters sent as well
 * as the page afterwards. Counting the overview requests tells whether the page was read again.
 * The last cases cover a hidden tab and the label functions alone.
 */
#include <gtest/gtest.h>

#include "features/office_access/tempi_office_access_panel.h"
#include "support/data/test_api.h"
#include "support/ui/pictures.h"
#include "ui/kit/theme.h"

namespace tempi {
namespace {

constexpr const char* kOverview = "rpc_office_access_overview_v1";
constexpr const char* kSetMode = "rpc_office_access_set_mode_v1";
constexpr const char* kAct = "rpc_office_access_owner_action_v1";

struct OfficeAccess : testing::Test, TestApi {
    // Builds the page for the API's own workspace; `active` says whether its tab is the one on
    // show.
    View body(bool active = true) const { return tempiOfficeAccessBody(client(), active, workspaceId()); }

    QString firstEmployee() const { return member(0).userUid; }
};

TEST_F(OfficeAccess, SwitchesThroughTheThreeModesAfterEachConfirmationPicture) {
    ViewDriver window(body());
    ASSERT_TRUE(window.waitFor(u"Accès bureau"));
    EXPECT_TRUE(window.shows(u"Journal récent"));
    takePictures(window, u"office-access"_s);

    window.tap(u"office-mode-observe");
    // A tap on a mode with no confirmation after it must not write anything.
    EXPECT_EQ(count(kSetMode), 0);

    // Ends on observe, so the check after the loop finds the space in that mode.
    for (const QString& mode : {u"enforce"_s, u"off"_s, u"observe"_s}) {
        window.tap(u"office-mode-"_s + mode);
        window.tap(u"office_access_confirm_mode");
        EXPECT_TRUE(window.waitFor(u"Mode de l’espace modifié"));
        EXPECT_EQ(lastParameters(kSetMode)["p_mode"], Json(mode));
        EXPECT_EQ(lastParameters(kSetMode)["p_reason"], Json(u"Tempiro Web"_s));
    }
    EXPECT_EQ(count(kSetMode), 3);
    window.tap(u"office-mode-enforce");
    window.tap(u"Annuler");
    EXPECT_EQ(count(kSetMode), 3);
    // The dialog has been cancelled, so this wording is read on the page itself, with the space
    // still in observe mode.
    EXPECT_TRUE(window.showsPart(u"seraient bloqués"));
}

TEST_F(OfficeAccess, UnlocksOneEmployeeAndReadsItInTheJournal) {
    ViewDriver window(body());
    ASSERT_TRUE(window.waitFor(u"office_access_actions_"_s + firstEmployee()));
    window.tap(u"office_access_actions_"_s + firstEmployee());
    window.tap(u"Débloquer 4 h");
    window.tap(u"office_access_confirm_action");
    EXPECT_TRUE(window.waitFor(u"Débloqué par le propriétaire"));
    const Json sent = lastParameters(kAct);
    EXPECT_EQ(sent["p_action"], Json(u"unlock"_s));
    // The duration is sent in minutes: 4 h is 4 × 60 = 240.
    EXPECT_EQ(sent["p_minutes"], Json(240));
    EXPECT_TRUE(window.showsPart(u"Débloqué jusqu’à "));

    window.tap(u"office_access_actions_"_s + firstEmployee());
    window.tap(u"Annuler les dérogations");
    window.tap(u"office_access_confirm_action");
    EXPECT_TRUE(window.waitFor(u"Dérogations annulées"));
    // Cancelling has no duration, and the request says so with a null rather than with 0.
    EXPECT_TRUE(lastParameters(kAct)["p_minutes"].isNull());
}

/// How many pixels of `area` are near `color`.
int pixelsNear(const QImage& picture, QRect area, QColor color) {
    int near = 0;
    // QRect's bottom and right are the last pixels inside it, so both loops include them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // The area is in logical pixels and the picture in device pixels: at a ratio of 2, the
            // point (10, 5) is read at (20, 10). One sample is taken for each logical pixel, so
            // the count does not grow with the ratio.
            const QColor pixel = picture.pixelColor(x * picture.devicePixelRatio(), y * picture.devicePixelRatio());
            // Adds 1 when the three channel differences total less than 60. Differences of 10, 10
            // and 20 make 40 and count as near; 20, 20 and 20 make 60 and do not.
            near += std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                        std::abs(pixel.blue() - color.blue()) <
                    60;
        }
    return near;
}

TEST_F(OfficeAccess, EachLockFollowsItsRowAndAnOpenOneIsNotRed) {
    // Two employees in their slot without their agent, the second of them unlocked.
    faults().tamper(kOverview, [](const Json& answer) {
        // Works on a copy of the employees and puts it back into the answer, so the other rows and
        // fields stay as the API gave them.
        JsonArray employees = answer["employees"].asArray();
        for (int index : {0, 1}) {
            JsonObject row(employees[index].members());
            row.setAll({{"in_slot", true}, {"reason", "tempiro_offline"}});
            // Both rows have the same reason for being blocked; this field alone tells them apart,
            // so it must be what opens the second lock.
            if (index == 1) row.set("unlocked_until", "2030-01-01T10:00:00+01:00");
            employees[index] = row;
        }
        return JsonObject(answer.members()).set("employees", employees);
    });
    ViewDriver window(body());
    ASSERT_TRUE(window.waitFor(u"office_access_actions_"_s + firstEmployee()));
    // Finds the lock by position: the first thing on show that lies within the employee's tile and
    // whose label starts with "Accès ". An empty result, when there is none, fails the label
    // checks that follow.
    const auto lockOf = [&](int index) {
        const QRect tile = window.bounds(u"office-access-employee-"_s + member(index).userUid);
        for (const Sight& sight : window.onShow())
            if (tile.contains(sight.bounds) && sight.label.startsWith(u"Accès ")) return sight;
        return Sight{};
    };
    EXPECT_EQ(lockOf(0).label, u"Accès bloqué");
    EXPECT_EQ(lockOf(1).label, u"Accès ouvert");
    ASSERT_TRUE(window.showsPart(u"Débloqué jusqu’à "));
    // Counted over the whole window, so a blocked lock drawn on some other row would be noticed
    // too.
    EXPECT_EQ(window.count(u"Accès bloqué"), 1);

    const auto& colors = TempiThemeColors::of(TempiThemeMode::dark);
    const QImage picture = window.picture();
    // More than ten near pixels are enough for a drawn lock, as its edges blend into the
    // background. The open lock is held to exactly 0 for the accent and error colours.
    EXPECT_GT(pixelsNear(picture, lockOf(0).bounds, colors.error()), 10);
    EXPECT_GT(pixelsNear(picture, lockOf(1).bounds, colors.tone(Tone::success)), 10);
    EXPECT_EQ(pixelsNear(picture, lockOf(1).bounds, colors.accent), 0);
    EXPECT_EQ(pixelsNear(picture, lockOf(1).bounds, colors.error()), 0);
}

TEST_F(OfficeAccess, SaysWhenItCannotLoadOrWrite) {
    // Planted before the window is built so that the very first load fails; the retry then
    // succeeds because the fault is spent.
    faults().fail(kOverview, "57014");
    ViewDriver window(body());
    ASSERT_TRUE(window.waitFor(u"Accès bureau indisponible pour le moment."));
    window.tap(u"Réessayer");
    ASSERT_TRUE(window.waitFor(u"Journal récent"));

    faults().fail(kSetMode, "42501", "forbidden");
    window.tap(u"office-mode-enforce");
    window.tap(u"office_access_confirm_mode");
    EXPECT_TRUE(window.waitFor(u"Seul le propriétaire de l’espace peut modifier l’accès bureau."));
    EXPECT_TRUE(window.shows(u"Action refusée"));
    // Read after the refusal has been shown: closing the dialog must not cause another read, since
    // nothing was changed.
    const int reads = count(kOverview);
    window.tap(u"Fermer");
    EXPECT_EQ(count(kOverview), reads);
}

TEST_F(OfficeAccess, AnActionWhoseAnswerWasLostIsReadAgainAndNotCalledRefused) {
    ViewDriver window(body());
    ASSERT_TRUE(window.waitFor(u"office_access_actions_"_s + firstEmployee()));
    const auto unlock = [&] {
        window.tap(u"office_access_actions_"_s + firstEmployee());
        window.tap(u"Débloquer 1 h");
        window.tap(u"office_access_confirm_action");
    };

    // Applied, its answer lost: the page is read again and shows it, and says that it is not confirmed.
    faults().loseAnswer(kAct);
    // The later check asks for more reads than this, not for an exact number; what matters is that
    // the page was read after the action.
    int reads = count(kOverview);
    unlock();
    ASSERT_TRUE(window.waitFor(u"Action non confirmée"));
    EXPECT_TRUE(window.shows(u"L’action « Débloquer 1 h » n’est pas confirmée : la réponse du serveur s’est perdue. "
                             u"La page a été relue : vérifiez ce qu’elle montre avant de réessayer."));
    EXPECT_GT(count(kOverview), reads);
    EXPECT_TRUE(window.shows(u"Débloqué par le propriétaire"));
    // The lost answer did not make the page send the unlock again, which could have applied it
    // twice.
    EXPECT_EQ(count(kAct), 1);
    window.tap(u"Fermer");

    // Not taken: said so, and nothing to read again.
    faults().fail(kAct, "503");
    reads = count(kOverview);
    unlock();
    ASSERT_TRUE(window.waitFor(u"Service indisponible"));
    EXPECT_TRUE(window.shows(u"Service indisponible : l’action « Débloquer 1 h » n’a pas été prise en compte. "
                             u"Réessayez dans un instant."));
    // The service said that it took nothing, so the page on show is still right and no read is
    // made. The wording must also differ from a refusal for want of rights.
    EXPECT_EQ(count(kOverview), reads);
    EXPECT_FALSE(window.shows(u"Action refusée"));
}

TEST_F(OfficeAccess, IsNothingWhileItsTabIsHidden) {
    ViewDriver window(body(false));
    // Gives pending work a chance to run, so that the 0 below means that the hidden page asked for
    // nothing and not that it had no time to.
    pump();
    EXPECT_EQ(count(kOverview), 0);
}

TEST(OfficeAccessLabels, NameTimesEventsAndConnections) {
    // The day comes before the month and each part is padded to two digits: 5 March, 9 h 7 gives
    // 05/03 09:07.
    EXPECT_EQ(TempiOfficeAccessLabels::time(WallClock(2026, 3, 5, 9, 7)), u"05/03 09:07"_s);
    EXPECT_EQ(TempiOfficeAccessLabels::event(u"would_block"_s), u"Aurait été bloqué (observation)"_s);
    // An event that has no label is shown by its own code, so a new one stays readable in the
    // journal.
    EXPECT_EQ(TempiOfficeAccessLabels::event(u"new_code"_s), u"new_code"_s);
    // No reason at all means connected, a known reason has its own label, and an unknown one falls
    // back to not connected.
    EXPECT_EQ(TempiOfficeAccessLabels::connection({}), u"Connecté"_s);
    EXPECT_EQ(TempiOfficeAccessLabels::connection(u"tracking_paused"_s), u"Suivi en pause"_s);
    EXPECT_EQ(TempiOfficeAccessLabels::connection(u"other"_s), u"Non connecté"_s);
}

} // namespace
} // namespace tempi
