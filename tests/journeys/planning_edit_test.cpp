#include <QPaintEvent>
#include <QPointer>

#include "core/date_time.h"
#include "features/planning/tempi_schedule_cell_glide.h"
#include "journeys/agent_hours_journey.h"
#include "journeys/planning_journey.h"
#include "support/app/fault_sweep.h"
#include "support/ui/failed_writes.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

constexpr auto kCells = kPlanningCells;
using sandbox::ShiftKind;

using PlanningEdit = PlanningJourney;

TEST_F(PlanningEdit, AClickTurnsARestIntoADayAndTheOtherWeekFollowsTheLinkMode) {
    // A mixed agent: the other week mirrors the shown one, day for night.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const bool rest = weekday == 2 || weekday == 7;
        setPlan(shownWeek(), weekday, rest ? ShiftKind::rest : ShiftKind::day);
        setPlan(otherWeek(), weekday, rest ? ShiftKind::rest : ShiftKind::night);
    }
    reload();

    app.tap(cell(2));
    EXPECT_EQ(app.requestCount(kCells), 0) << "a tap waits for a possible second click";
    settle();
    ASSERT_EQ(app.requestCount(kCells), 1);
    const JsonArray sent = app.lastParameters(kCells)["p_cells"].asArray();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(planned(shownWeek(), 2), ShiftKind::day);
    EXPECT_EQ(planned(otherWeek(), 2), ShiftKind::night);
    EXPECT_EQ(app.find(cell(2)).label, u"Jour");
}

/// The parts of a widget that are painted, as its paint events give them.
class PaintedParts : public QObject {
public:
    explicit PaintedParts(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintedParts() override {
        if (widget_) widget_->removeEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (recording && event->type() == QEvent::Paint)
            for (const QRect& part : static_cast<QPaintEvent*>(event)->region()) parts.append(part);
        return false;
    }

    QList<QRect> parts;
    /// Off while a picture is taken, which paints everything.
    bool recording = true;

private:
    QPointer<QWidget> widget_;
};

TEST_F(PlanningEdit, AChangedDayGlidesOnTheProgramsClockAndOnlyItsRoomIsPaintedWhileItMoves) {
    setPlan(shownWeek(), 2, ShiftKind::rest);
    reload();
    // The answer comes late, so that its ring's end does not come into the glide.
    app.faults().delay(kCells, 5s);

    const Sight day = app.find(cell(2));
    Element& row = *day.element;
    const QRect room = day.bounds.translated(-row.bounds().topLeft());
    QWidget* window = row.widget()->window();
    const QImage before = app.picture().copy(day.bounds);
    window->setUpdatesEnabled(true);
    app.tap(cell(2));
    while (app.find(cell(2)).label != u"Jour") advance(10ms);
    pump();

    PaintedParts edited(row.widget());
    PaintedParts other(app.find(cell(2, 1)).element->widget());
    QList<QImage> steps;
    for (Duration gone{}; gone <= kTempiScheduleCellGlide + 40ms; gone += 10ms) {
        // The driver's pictures turn the window's updates off and on again, which paints all of it.
        edited.recording = other.recording = false;
        steps.append(window->grab().toImage().copy(day.bounds));
        // Once its glide has ended, the day joins the row's picture, which is painted once more.
        edited.recording = gone + 10ms < kTempiScheduleCellGlide;
        other.recording = true;
        advance(10ms);
        pump();
    }
    EXPECT_NE(steps.front(), steps.back()) << "the day glides from its old frame to its new";
    EXPECT_EQ(steps[steps.size() - 2], steps.back()) << "and stays on it once it has ended";
    EXPECT_TRUE(std::ranges::any_of(steps, [&](const QImage& step) {
        return step != steps.front() && step != steps.back() && step != before;
    })) << "it passes through looks between the two";
    ASSERT_FALSE(edited.parts.isEmpty()) << "the day is painted again as it moves";
    for (const QRect& part : edited.parts)
        EXPECT_TRUE(room.adjusted(-2, -2, 2, 2).contains(part))
            << "painted " << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
    EXPECT_TRUE(other.parts.isEmpty()) << "another agent's row is not painted again";
    advance(10s);
}

TEST_F(PlanningEdit, ADoubleClickSetsRestWithOneWrite) {
    setPlan(shownWeek(), 3, ShiftKind::day);
    setPlan(otherWeek(), 3, ShiftKind::day);
    reload();

    app.tap(cell(3));
    app.tap(cell(3));
    settle();
    EXPECT_EQ(app.requestCount(kCells), 1);
    EXPECT_EQ(planned(shownWeek(), 3), ShiftKind::rest);
    EXPECT_EQ(planned(otherWeek(), 3), ShiftKind::rest);
    EXPECT_EQ(app.find(cell(3)).label, u"Repos");
}

TEST_F(PlanningEdit, DayNightDayDuringASlowSaveEndsOnDay) {
    setPlan(shownWeek(), 4, ShiftKind::rest);
    reload();

    app.faults().delay(kCells, 5s).times(3);
    for (int click = 0; click < 3; ++click) {
        app.tap(cell(4));
        advance(1s);
    }
    EXPECT_EQ(app.find(cell(4)).label, u"Jour");
    advance(30s);
    EXPECT_EQ(app.requestCount(kCells), 3);
    EXPECT_EQ(planned(shownWeek(), 4), ShiftKind::day);
    EXPECT_EQ(app.find(cell(4)).label, u"Jour");
    EXPECT_FALSE(app.shows(u"Sauvegarde impossible."));
}

TEST_F(PlanningEdit, ARefusedWriteRollsBackItsCellWithItsMessage) {
    setPlan(shownWeek(), 5, ShiftKind::rest);
    setPlan(shownWeek(), 6, ShiftKind::rest);
    reload();

    app.tap(cell(6));
    settle();
    app.faults().fail(kCells, "P0001", "stale_revision").always();
    app.tap(cell(5));
    settle();
    ASSERT_TRUE(app.waitFor(u"Sauvegarde impossible."));
    EXPECT_EQ(app.find(cell(5)).label, u"Repos");
    EXPECT_EQ(app.find(cell(6)).label, u"Jour");
    EXPECT_EQ(planned(shownWeek(), 5), ShiftKind::rest);
    app.faults().clear();
}

TEST_F(PlanningEdit, TheCellMenuSetsOneDayAndAnAgentAction) {
    setPlan(shownWeek(), 1, ShiftKind::rest);
    reload();

    ASSERT_TRUE(choose(cell(1), u"Horaires de nuit"));
    settle();
    EXPECT_EQ(planned(shownWeek(), 1), ShiftKind::night);

    ASSERT_TRUE(choose(cell(1), u"Autoriser heures sup."));
    settle();
    EXPECT_TRUE(app.lastParameters("rpc_set_overtime_policy_16n")["p_enabled"].asBool());
    EXPECT_TRUE(app.shows(u"HS"));
}

TEST_F(PlanningEdit, ADragFillsTheRectangleWithThePressedShift) {
    setPlan(shownWeek(), 1, ShiftKind::night);
    reload();

    // From Monday of the first agent's row to Wednesday of the row under it.
    const QPoint from = app.bounds(cell(1)).center();
    const QPoint to(app.bounds(cell(3)).center().x(), from.y() + app.bounds(u"tempi-planning-row").height());
    app.drag(from, to);
    settle();
    ASSERT_EQ(app.requestCount(kCells), 1);
    // Three days of two agents, each with its linked day of the other week.
    EXPECT_EQ(app.lastParameters(kCells)["p_cells"].asArray().size(), 12);
    for (int weekday = 1; weekday <= 3; ++weekday) EXPECT_EQ(planned(shownWeek(), weekday), ShiftKind::night);
    EXPECT_EQ(app.find(cell(2)).label, u"Nuit");
}

TEST_F(PlanningEdit, TheAgentMenuSetsWorkTypeAndWeekMode) {
    for (int weekday = 1; weekday <= 7; ++weekday) {
        setPlan(1, weekday, weekday <= 3 ? ShiftKind::day : weekday == 4 ? ShiftKind::night : ShiftKind::rest);
        setPlan(2, weekday, ShiftKind::rest);
    }
    reload();
    const QString label = agentLabel();

    ASSERT_TRUE(choose(label, u"Semaine mixte"));
    settle();
    for (int weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(planned(2, weekday), weekday <= 3   ? ShiftKind::night
                                       : weekday == 4 ? ShiftKind::day
                                                      : ShiftKind::rest)
            << weekday;

    // A mixed agent working nights only: the shown week at night, the other by day.
    ASSERT_TRUE(choose(label, u"Travail de nuit"));
    settle();
    for (int weekday = 1; weekday <= 7; ++weekday) {
        EXPECT_EQ(planned(shownWeek(), weekday), ShiftKind::night);
        EXPECT_EQ(planned(otherWeek(), weekday), ShiftKind::day);
    }
    EXPECT_EQ(app.find(cell(6)).label, u"Nuit");

    app.faults().fail("rpc_set_overtime_policy_16n", "42501").always();
    ASSERT_TRUE(choose(label, u"Autoriser les heures supplémentaires"));
    settle();
    EXPECT_TRUE(app.waitFor(u"Action planning impossible."));
    EXPECT_FALSE(app.shows(u"HS"));
    app.faults().clear();
}

TEST_F(PlanningEdit, ACellTheBackendKeepsTakesNoGesture) {
    // Tuesday of the first agent is closed by the backend, in a planning that otherwise may be changed.
    member().rotation[size_t(shownWeek() - 1)][1].locked = true;
    reload();
    const QString before = app.find(cell(2)).label;

    app.tap(cell(2));
    app.tap(cell(2));
    settle();
    app.drag(app.bounds(cell(2)).center(), app.bounds(cell(4)).center());
    settle();
    app.secondaryTap(cell(2));
    settle();
    EXPECT_EQ(app.requestCount(kCells), 0);
    EXPECT_FALSE(app.shows(u"Horaires de nuit"));
    EXPECT_EQ(app.find(cell(2)).label, before);

    // Its neighbour still changes.
    app.tap(cell(3));
    settle();
    EXPECT_EQ(app.requestCount(kCells), 1);
}

TEST_F(PlanningEdit, TheNewScheduleStaysAfterLeavingThePage) {
    setPlan(shownWeek(), 2, ShiftKind::rest);
    reload();
    app.tap(cell(2));
    settle();
    ASSERT_EQ(planned(shownWeek(), 2), ShiftKind::day);

    app.openSection(TempiUnifiedSection::agents);
    settle();
    app.openSection(TempiUnifiedSection::planning);
    settle();
    EXPECT_EQ(app.find(cell(2)).label, u"Jour");
}

// A rest day of last week turned into work changes the rotation, not the past: that Sunday, which nobody worked,
// gets no absence.
TEST_F(PlanningEdit, ARestDayTurnedIntoWorkLeavesThePastDayWithoutAnAbsence) {
    int index = 0;
    while (member(index).rotation[0][6].kind != ShiftKind::rest || member(index).rotation[1][6].kind != ShiftKind::rest)
        ++index;
    app.tap(u"tempi-planning-two-weeks");
    ASSERT_TRUE(app.waitFor(u"Semaine 2"));
    settle();
    // The cycle's first week is the one before today's, whose Sunday is past.
    const int pastWeek = otherWeek();
    ASSERT_EQ(pastWeek, 1);
    const auto absentIn = [&](const QString& target) {
        const QRect bounds = app.bounds(target);
        return std::ranges::count_if(app.onShow(), [&](const Sight& sight) {
            return sight.name == u"tempi-planning-history-absent" && bounds.contains(sight.bounds);
        });
    };
    ASSERT_EQ(absentIn(cell(7, index, pastWeek)), 0);

    app.tap(cell(7, index, pastWeek));
    settle();
    ASSERT_NE(planned(pastWeek, 7, index), ShiftKind::rest);
    reload();
    EXPECT_NE(app.find(cell(7, index, pastWeek)).label, u"Repos");
    EXPECT_EQ(absentIn(cell(7, index, pastWeek)), 0);
}

TEST_F(PlanningEdit, TheHoursDialogKeepsAnInvalidTimeAndWritesTheAgentsDaysAndNights) {
    for (int weekday = 1; weekday <= 7; ++weekday) {
        setPlan(1, weekday, weekday == 1 ? ShiftKind::day : weekday == 2 ? ShiftKind::night : ShiftKind::rest);
        setPlan(2, weekday, ShiftKind::rest);
    }
    reload();

    ASSERT_TRUE(sendAgentHours(cell(3), u"8h"_s));
    settle();
    EXPECT_TRUE(app.shows(u"tempi-agent-hours-dialog"));
    EXPECT_TRUE(app.shows(u"Utilise le format HH:mm."));
    EXPECT_EQ(app.requestCount(kCells), 0);

    app.fill(u"tempi-hours-day-start", u"07:30"_s);
    app.fill(u"tempi-hours-day-pause", u"1,5"_s);
    app.tap(u"tempi-hours-save");
    settle();
    EXPECT_FALSE(app.shows(u"tempi-agent-hours-dialog"));
    ASSERT_EQ(app.requestCount(kCells), 1);
    // Monday's day and Tuesday's night of week 1; rest days are left alone.
    const JsonArray sent = app.lastParameters(kCells)["p_cells"].asArray();
    ASSERT_EQ(sent.size(), 2);
    const auto& monday = member().rotation[0][0];
    ASSERT_TRUE(monday.customHours);
    EXPECT_EQ(monday.customHours->startMinute, 7 * 60 + 30);
    EXPECT_EQ(monday.customHours->pauseMinutes, 90);
    EXPECT_TRUE(member().rotation[0][1].customHours);

    // Closed without saving: no message, no write.
    ASSERT_TRUE(openAgentHours(cell(3)));
    app.tap(u"Annuler");
    settle();
    EXPECT_EQ(app.requestCount(kCells), 1);
    EXPECT_FALSE(app.shows(u"Lecture seule."));
}

// Closed while its write is not confirmed, the agent's hours dialog leaves the page reading the planning again, and
// what that read finds takes the place of the request to check: the hours stored, or not and to be sent again.
TEST_F(PlanningEdit, TheAgentHoursLeftUnconfirmedAreReadAgainOnceTheDialogClosesAndSaidAsFound) {
    constexpr auto kMatrix = "rpc_get_team_schedule_matrix";
    const std::tuple<const char*, std::function<void()>, QString> lost[] = {
        {"applied", [&] { app.faults().loseAnswer(kCells).always(); }, u"a bien été appliqué."_s},
        {"never arrived", [&] { app.faults().drop(kCells).always(); },
         u"n’a pas été appliqué. Vous pouvez réessayer."_s},
    };
    for (int weekday = 1; weekday <= 7; ++weekday) {
        setPlan(1, weekday, weekday == 1 ? ShiftKind::day : ShiftKind::rest);
        setPlan(2, weekday, ShiftKind::rest);
    }
    reload();
    QString start = u"07:30"_s;
    for (const auto& [answer, spoil, found] : lost) {
        SCOPED_TRACE(answer);
        spoil();
        // The dialog's own check reads both weeks; the page, showing one, reads on as before.
        app.faults()
            .tamper(kMatrix, [](const Json& answer) { return answer["show_two_weeks"].isTrue() ? Json() : answer; })
            .always();
        ASSERT_TRUE(sendAgentHours(cell(3), start));
        advance(5min);
        ASSERT_TRUE(app.shows(u"tempi-agent-hours-dialog"));
        ASSERT_TRUE(app.showsPart(u"Actualisez pour vérifier avant de réessayer"));
        app.faults().clear();
        const int reads = app.requestCount(kMatrix);
        const int cells = app.requestCount(kCells);
        app.tap(u"Annuler");
        settle();
        EXPECT_FALSE(app.shows(u"tempi-agent-hours-dialog"));
        EXPECT_GT(app.requestCount(kMatrix), reads);
        EXPECT_TRUE(app.showsPart(found));
        EXPECT_FALSE(app.showsPart(u"Actualisez pour vérifier"));
        EXPECT_EQ(app.requestCount(kCells), cells);
        start = u"07:45"_s;
    }
    takePictures(app, u"planning-agent-hours-found-absent"_s);
    // Found absent, the hours are sent again from the dialog, once.
    const int cells = app.requestCount(kCells);
    ASSERT_TRUE(sendAgentHours(cell(3), u"07:45"_s));
    settle();
    EXPECT_FALSE(app.shows(u"tempi-agent-hours-dialog"));
    EXPECT_EQ(app.requestCount(kCells), cells + 1);
    ASSERT_TRUE(member().rotation[0][0].customHours);
    EXPECT_EQ(member().rotation[0][0].customHours->startMinute, 7 * 60 + 45);
}

// A read of the planning that the page makes by itself, here after a refused day, and that is not answered, leaves the
// weeks on show and an open dialog as it was, says discreetly that the planning could not be read again, and is tried
// again quietly.
TEST_F(PlanningEdit, ABackgroundReadThatIsNotAnsweredKeepsTheWeeksAndAnOpenDialog) {
    constexpr auto kMatrix = "rpc_get_team_schedule_matrix";
    const int rows = app.count(u"tempi-planning-row");
    // Refused at both tries of the day's write.
    app.faults().fail(kCells, "P0001", "stale_revision").times(2);
    auto unavailable = sandbox::Reply::json(JsonObject{{"message", "Service Unavailable"}}, 503);
    unavailable.delay = 5s;
    app.faults().reply(kMatrix, unavailable);
    app.tap(cell(2));
    settle();
    const int reads = app.requestCount(kMatrix);
    ASSERT_TRUE(openAgentHours(cell(3, 1)));
    app.fill(u"tempi-hours-day-start", u"07:30"_s);
    advance(5s);
    EXPECT_EQ(app.requestCount(kMatrix), reads);
    EXPECT_TRUE(app.shows(u"tempi-agent-hours-dialog"));
    EXPECT_EQ(app.fieldText(u"tempi-hours-day-start"), u"07:30");
    EXPECT_EQ(app.count(u"tempi-planning-row"), rows);
    EXPECT_FALSE(app.shows(u"tempi-planning-failed"));
    EXPECT_TRUE(app.shows(u"Sauvegarde impossible."));

    // Read again by itself, and answered this time, under the open dialog, which then saves.
    advance(30s);
    EXPECT_GT(app.requestCount(kMatrix), reads);
    EXPECT_EQ(app.count(u"tempi-planning-row"), rows);
    ASSERT_TRUE(app.shows(u"tempi-agent-hours-dialog"));
    const int cells = app.requestCount(kCells);
    app.tap(u"tempi-hours-save");
    settle();
    EXPECT_FALSE(app.shows(u"tempi-agent-hours-dialog"));
    EXPECT_EQ(app.requestCount(kCells), cells + 1);
}

TEST_F(PlanningEdit, TheDefaultHoursRefuseAPauseThatDoesNotReadAndACancelSaysNothing) {
    app.tap(u"tempi-planning-configure-hours");
    ASSERT_TRUE(app.waitFor(u"Configurer les horaires"));
    app.tap(u"Annuler");
    settle();
    EXPECT_FALSE(app.shows(u"Utilise le format HH:mm."));
    EXPECT_EQ(app.requestCount("rpc_upsert_shift_template"), 0);

    app.tap(u"tempi-planning-configure-hours");
    ASSERT_TRUE(app.waitFor(u"Configurer les horaires"));
    app.fill(u"tempi-hours-day-pause", u"1h"_s);
    app.tap(u"tempi-hours-save");
    settle();
    EXPECT_TRUE(app.shows(u"Configurer les horaires"));
    EXPECT_EQ(app.requestCount("rpc_upsert_shift_template"), 0);

    app.fill(u"tempi-hours-day-pause", QString());
    app.fill(u"tempi-hours-night-start", u"21:00"_s);
    app.tap(u"tempi-hours-save");
    settle();
    EXPECT_FALSE(app.shows(u"Configurer les horaires"));
    EXPECT_EQ(app.requestCount("rpc_upsert_shift_template"), 2);
    const auto& workspace = app.company().workspaceOf(member());
    EXPECT_EQ(workspace.dayShift.hours.pauseMinutes, 0);
    EXPECT_EQ(workspace.nightShift.hours.startMinute, 21 * 60);
}

TEST_F(PlanningEdit, TheDefaultHoursStayOpenUntilSavedAndSayWhatWasSavedOfThem) {
    constexpr auto kTemplate = "rpc_upsert_shift_template";
    const auto& workspace = app.company().workspaceOf(member());
    const auto open = [this] {
        app.tap(u"tempi-planning-configure-hours");
        ASSERT_TRUE(app.waitFor(u"Configurer les horaires"));
    };

    // Escape does not close it while its write runs.
    open();
    EXPECT_TRUE(holdsWhileSending(kTemplate, u"tempi-hours-save", u"Configurer les horaires"));
    advance(15s);
    EXPECT_FALSE(app.shows(u"Configurer les horaires"));

    // The night refused by an unavailable service: the day is saved, and the dialog says so and keeps the night.
    open();
    app.fill(u"tempi-hours-day-start", u"07:30"_s);
    app.fill(u"tempi-hours-night-start", u"21:00"_s);
    app.faults().fail(kTemplate, "503").nth(2);
    app.tap(u"tempi-hours-save");
    settle();
    EXPECT_TRUE(app.shows(u"Service indisponible : l’enregistrement des horaires n’a pas été pris en compte. "
                          u"Réessayez dans un instant."));
    EXPECT_TRUE(app.shows(u"L’horaire de jour est enregistré ; l’horaire de nuit ne l’est pas."));
    EXPECT_FALSE(app.shows(u"Horaires incomplets."));
    EXPECT_EQ(workspace.dayShift.hours.startMinute, 7 * 60 + 30);
    EXPECT_NE(workspace.nightShift.hours.startMinute, 21 * 60);
    EXPECT_TRUE(app.holdsTyped(u"21:00"_s));
    app.tap(u"tempi-hours-save");
    settle();
    EXPECT_FALSE(app.shows(u"Configurer les horaires"));
    EXPECT_EQ(app.requestCount(kTemplate), 5) << "the day, saved already, is not sent again";
    EXPECT_EQ(workspace.nightShift.hours.startMinute, 21 * 60);

    // The day's answer lost after it was applied: the planning read again shows the night missing, which alone is sent.
    open();
    app.fill(u"tempi-hours-day-start", u"07:00"_s);
    app.fill(u"tempi-hours-night-start", u"22:00"_s);
    app.faults().loseAnswer(kTemplate);
    app.tap(u"tempi-hours-save");
    settle();
    EXPECT_TRUE(app.showsPart(u"une nouvelle lecture montre que l’enregistrement des horaires n’a pas été appliqué"));
    EXPECT_TRUE(app.shows(u"L’horaire de jour est enregistré ; l’horaire de nuit ne l’est pas."));
    EXPECT_EQ(app.requestCount(kTemplate), 6);
    app.tap(u"tempi-hours-save");
    settle();
    EXPECT_FALSE(app.shows(u"Configurer les horaires"));
    EXPECT_EQ(app.requestCount(kTemplate), 7);
    EXPECT_EQ(workspace.dayShift.hours.startMinute, 7 * 60);
    EXPECT_EQ(workspace.nightShift.hours.startMinute, 22 * 60);
}

TEST_F(PlanningEdit, TheAnchorDialogWaitsForADateThatReads) {
    app.tap(u"tempi-planning-anchor");
    ASSERT_TRUE(app.waitFor(u"Définir l'ancrage"));
    EXPECT_EQ(app.texts(u"tempi-anchor-date").value(1), u"22/05/2026"_s);
    app.fill(u"tempi-anchor-date", u"le 3 mai"_s);
    app.tap(u"tempi-anchor-apply");
    settle();
    EXPECT_TRUE(app.shows(u"Définir l'ancrage"));

    app.fill(u"tempi-anchor-date", u"02/03/2026"_s);
    app.tap(u"Semaine 2");
    app.tap(u"tempi-anchor-apply");
    settle();
    EXPECT_FALSE(app.shows(u"Définir l'ancrage"));
    const auto& workspace = app.company().workspaceOf(member());
    EXPECT_EQ(workspace.rotationAnchor, QDate(2026, 3, 2));
    EXPECT_EQ(workspace.rotationAnchorWeek, 2);
}

// The anchor stays in its dialog until it is applied: a failure says its cause, a lost answer is checked by reading
// the planning again, and an anchor left unconfirmed when the dialog closes is told by the page's next read.
TEST_F(PlanningEdit, TheAnchorStaysInItsDialogUntilAppliedAndALostAnswerIsChecked) {
    constexpr auto kAnchor = "rpc_set_schedule_rotation_anchor";
    constexpr auto kMatrix = "rpc_get_team_schedule_matrix";
    // Today's week gets the other number.
    const QString typed = localDate(now()).toString(u"dd/MM/yyyy");
    const int wanted = otherWeek();
    const auto open = [&] {
        app.tap(u"tempi-planning-anchor");
        ASSERT_TRUE(app.waitFor(u"tempi-anchor-dialog"));
        app.fill(u"tempi-anchor-date", typed);
        app.tap(u"Semaine "_s + QString::number(wanted));
    };
    open();
    sendUnderEachFailure(
        app, u"tempi-anchor-apply",
        {{[&] { app.faults().fail(kAnchor, "42501"); },
          u"Refusé : l’ancrage de la rotation, votre compte n’a pas ce droit dans cet espace."_s},
         {[&] { app.faults().fail(kAnchor, "503", "unavailable", 503); },
          u"Service indisponible : l’ancrage de la rotation n’a pas été pris en compte. Réessayez dans un instant."_s},
         {[&] { app.faults().drop(kAnchor); },
          u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que l’ancrage de la rotation n’a pas été "
          u"appliqué. Vous pouvez réessayer."_s}},
        [&] {
            EXPECT_TRUE(app.shows(u"tempi-anchor-dialog"));
            EXPECT_EQ(app.fieldText(u"tempi-anchor-date"), typed);
            EXPECT_NE(shownWeek(), wanted);
            EXPECT_FALSE(app.shows(u"Ancrage impossible."));
        });
    takePictures(app, u"planning-anchor-found-absent"_s);

    // Applied, its answer lost, and the planning cannot be read to check: nothing more is sent, and once closed the
    // page's next read tells.
    const QString unconfirmed =
        u"L’ancrage de la rotation n’est pas confirmé : la réponse du serveur s’est perdue. "
        u"Actualisez pour vérifier avant de réessayer ; rien ne sera renvoyé automatiquement."_s;
    app.faults().loseAnswer(kAnchor);
    app.faults().fail(kMatrix, "57014").always();
    const int sent = app.requestCount(kAnchor);
    app.tap(u"tempi-anchor-apply");
    ASSERT_TRUE(app.waitFor(unconfirmed, 2min));
    app.tap(u"tempi-anchor-apply");
    settle();
    EXPECT_EQ(app.requestCount(kAnchor), sent + 1);
    app.tap(u"Annuler");
    settle();
    EXPECT_FALSE(app.shows(u"tempi-anchor-dialog"));
    EXPECT_TRUE(app.shows(unconfirmed));
    app.faults().clear();
    reload();
    EXPECT_TRUE(app.showsPart(u"une nouvelle lecture montre que l’ancrage de la rotation a bien été appliqué."));
    EXPECT_EQ(shownWeek(), wanted);

    // Checked from the dialog once the planning reads: found applied, the dialog closes as done.
    open();
    app.tap(u"Semaine "_s + QString::number(3 - wanted));
    app.faults().loseAnswer(kAnchor);
    app.tap(u"tempi-anchor-apply");
    settle();
    EXPECT_FALSE(app.shows(u"tempi-anchor-dialog"));
    EXPECT_EQ(app.requestCount(kAnchor), sent + 2);
    EXPECT_EQ(shownWeek(), 3 - wanted);
    EXPECT_FALSE(app.showsPart(u"confirmé"));

    // Escape does not close it while its write runs.
    open();
    EXPECT_TRUE(holdsWhileSending(kAnchor, u"tempi-anchor-apply", u"tempi-anchor-dialog"));
    advance(5s);
    settle();
    EXPECT_FALSE(app.shows(u"tempi-anchor-dialog"));
    EXPECT_EQ(shownWeek(), wanted);
}

TEST_F(PlanningEdit, Picture) {
    app.secondaryTap(cell(2));
    ASSERT_TRUE(app.waitFor(u"Horaires de nuit"));
    takePictures(app, u"planning-cell-menu"_s);
    app.press(Qt::Key_Escape);
    app.tap(u"tempi-planning-configure-hours");
    ASSERT_TRUE(app.waitFor(u"Configurer les horaires"));
    app.fill(u"tempi-hours-day-start", u"8h"_s);
    app.tap(u"tempi-hours-save");
    takePictures(app, u"planning-default-hours-refused"_s);
    app.fill(u"tempi-hours-day-start", u"07:30"_s);
    app.faults().fail("rpc_upsert_shift_template", "503").nth(2);
    app.tap(u"tempi-hours-save");
    settle();
    takePictures(app, u"planning-default-hours-half-saved"_s);
    app.tap(u"Annuler");
    settle();

    ASSERT_TRUE(openAgentHours(cell(3)));
    takePictures(app, u"planning-agent-hours"_s);
    app.tap(u"Annuler");
    settle();
    app.secondaryTap(agentLabel());
    ASSERT_TRUE(app.waitFor(u"Semaine mixte"));
    takePictures(app, u"planning-agent-menu"_s);
    app.press(Qt::Key_Escape);
    app.tap(u"tempi-planning-anchor");
    ASSERT_TRUE(app.waitFor(u"Définir l'ancrage"));
    takePictures(app, u"planning-anchor"_s);
    app.tap(u"Annuler");
    settle();

    app.faults().fail(kCells, "42501").always();
    app.tap(cell(2));
    settle();
    ASSERT_TRUE(app.waitFor(u"Sauvegarde impossible."));
    takePictures(app, u"planning-write-refused"_s);
    app.faults().clear();
}

/// A fill of three days and an agent's work type, each with every request spoilt in turn.
void openThePlanning(Driver& app) {
    app.signInAs(Account::owner);
    wait(app.viewModel()->applyFilters({}, {}));
    app.openSection(TempiUnifiedSection::planning);
    advance(5s);
}

void refreshThePlanning(Driver& app) {
    if (app.shows(u"login-email")) return openThePlanning(app);
    app.openSection(TempiUnifiedSection::planning);
    app.tap(u"tempi-planning-refresh");
    advance(5s);
}

/// The week of today, which the planning shows; read from the clock, since the journey may end signed out.
int shownWeekOf(Driver& app) {
    return app.company().workspaceOf(app.company().members.front()).weekNumber(localDate(now()));
}

QString firstCell(Driver& app, int weekday) {
    const sandbox::Member& member = app.company().members.front();
    return u"tempi-planning-cell-%1-%2-%3"_s.arg(member.agentProfileId).arg(shownWeekOf(app)).arg(weekday);
}

ShiftKind plannedFor(Driver& app, int weekday) {
    return app.company().members.front().rotation[size_t(shownWeekOf(app) - 1)][size_t(weekday - 1)].kind;
}

/// A set of values, applied or not: the write is done again once the screen has recovered, and it must then hold.
SweptWrite plannedWrite(std::function<bool(Driver&)> holds) {
    return {.timesApplied = [holds](Driver& app) { return holds(app) ? 1 : 0; },
            .announced = [](Driver&) { return false; }};
}

/// A write on the planning of four members, recovered by reading the page again; `holds` tells from the sandbox's
/// plan whether it was applied.
bool sweepPlanningWrite(const char* name, SweptJourney::Step act, std::function<bool(Driver&)> holds,
                        SweptJourney::Step prepare = openThePlanning) {
    return sweepJourney(name, {.options = {.members = 4},
                               .prepare = std::move(prepare),
                               .act = std::move(act),
                               .recover = refreshThePlanning,
                               .screen = u"tempi-planning-body"_s,
                               .write = plannedWrite(std::move(holds))});
}

/// A rest on Monday, so that dragging it over a working Tuesday and Wednesday changes them.
void openThePlanningWithARest(Driver& app) {
    openThePlanning(app);
    auto& week = app.company().members.front().rotation[size_t(shownWeekOf(app) - 1)];
    week[0].kind = ShiftKind::rest;
    week[1].kind = week[2].kind = ShiftKind::day;
    app.tap(u"tempi-planning-refresh");
    advance(5s);
}

[[maybe_unused]] const bool kPlanningDragFillSwept = sweepPlanningWrite(
    "PlanningDragFill",
    [](Driver& app) {
        if (!app.shows(firstCell(app, 1))) return;
        app.drag(app.bounds(firstCell(app, 1)).center(), app.bounds(firstCell(app, 3)).center());
        advance(5s);
    },
    [](Driver& app) { return plannedFor(app, 2) == ShiftKind::rest && plannedFor(app, 3) == ShiftKind::rest; },
    openThePlanningWithARest);

/// The workspace's default hours, whose night starts at 21:30 once saved.
void saveTheDefaultHours(Driver& app) {
    sendSweptForm(app, {.dialog = u"tempi-shift-template-dialog"_s,
                        .opener = u"tempi-planning-configure-hours"_s,
                        .fields = {{u"tempi-hours-night-start"_s, u"21:30"_s}},
                        .send = u"tempi-hours-save"_s});
}

[[maybe_unused]] const bool kPlanningDefaultHoursSwept =
    sweepPlanningWrite("PlanningDefaultHours", saveTheDefaultHours, [](Driver& app) {
        const auto& workspace = app.company().workspaceOf(app.company().members.front());
        return workspace.nightShift.hours.startMinute == 21 * 60 + 30;
    });

/// The rotation anchored on 2 March 2026 as the second week.
void setTheAnchor(Driver& app) {
    sendSweptForm(app, {.dialog = u"tempi-anchor-dialog"_s,
                        .open =
                            [](Driver& app) {
                                if (!app.shows(u"tempi-planning-anchor")) return false;
                                app.tap(u"tempi-planning-anchor");
                                if (!app.waitFor(u"tempi-anchor-dialog", 5s)) return false;
                                app.fill(u"tempi-anchor-date", u"02/03/2026"_s);
                                app.tap(u"Semaine 2");
                                return true;
                            },
                        .send = u"tempi-anchor-apply"_s});
}

[[maybe_unused]] const bool kPlanningRotationAnchorSwept =
    sweepPlanningWrite("PlanningRotationAnchor", setTheAnchor, [](Driver& app) {
        const auto& workspace = app.company().workspaceOf(app.company().members.front());
        return workspace.rotationAnchor == QDate(2026, 3, 2) && workspace.rotationAnchorWeek == 2;
    });

/// The first member's hours, from their Monday's menu on the planning: days from 06:45, nights from 21:45.
void saveAnAgentsHours(Driver& app) {
    sendSweptForm(app, {.dialog = u"tempi-agent-hours-dialog"_s,
                        .open =
                            [](Driver& app) {
                                if (!app.shows(firstCell(app, 1))) return false;
                                app.secondaryTap(firstCell(app, 1));
                                if (!app.waitFor(u"Horaires et pause agent", 5s)) return false;
                                app.tap(u"Horaires et pause agent");
                                if (!app.waitFor(u"tempi-agent-hours-dialog", 5s)) return false;
                                fillTheSweptHours(app);
                                return true;
                            },
                        .send = u"tempi-hours-save"_s});
}

[[maybe_unused]] const bool kPlanningAgentHoursSwept =
    sweepPlanningWrite("PlanningAgentHours", saveAnAgentsHours,
                       [](Driver& app) { return holdsTheSweptHours(app.company().members.front()); });

[[maybe_unused]] const bool kPlanningAgentActionSwept = sweepPlanningWrite(
    "PlanningAgentAction",
    [](Driver& app) {
        const QString label = u"tempi-planning-agent-"_s + app.company().members.front().agentProfileId;
        if (!app.shows(label)) return;
        app.secondaryTap(label);
        if (!app.waitFor(u"Travail de nuit", 5s)) return;
        app.tap(u"Travail de nuit");
        advance(5s);
    },
    [](Driver& app) {
        for (int weekday = 1; weekday <= 7; ++weekday)
            if (plannedFor(app, weekday) != ShiftKind::night) return false;
        return true;
    });

} // namespace
} // namespace tempi
