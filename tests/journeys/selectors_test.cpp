/*
 * Drives the header of the program, where the period, team, member, time zone and workspace are
 * chosen, and checks both what it shows and what it asks of the sandbox backend. The Header
 * fixture owns a Driver with a window wide enough for the whole header line; a test calls open()
 * first, which signs in and goes to the presence section with no filter. Choices are then made by
 * tap, key or typed text, and time is moved on with advance() so that requests can be answered.
 * Results are read from the texts on screen and from the last parameters that a named procedure
 * received, which daysAskedBy() reduces to a pair of dates.
 */
#include "domain/people/tempi_privacy.h"
#include "support/app/driver.h"
#include "support/core/local_zone.h"

#include <QElapsedTimer>
#include <QLineEdit>

namespace tempi {
namespace {

// Wide enough for the header to stay on one line; tests that narrow the window come back to this
// size before they look for a trigger again.
constexpr QSize kWide{1920, 900};
constexpr const char* kFigures = "rpc_daily_productivity_cache_read_v1";
constexpr QStringView kWorkspace = u"tempi_workspace_selector_trigger";
constexpr QStringView kTeam = u"tempi-global-team-filter";
constexpr QStringView kMember = u"tempi-global-member-filter";
constexpr QStringView kZone = u"tempi-timezone-trigger";
constexpr QStringView kLine = u"tempi-universal-header-row";
constexpr QStringView kSummary = u"tempi_mobile_filters_button";

struct Header : testing::Test {
    Header() = default;
    /// Starts the program at `start`, on a computer in `zone`.
    Header(const char* zone, Instant start)
        : zone_(std::make_unique<LocalZone>(zone)), restarted_((resetWorld(start), true)) {}

    // The program is already built when this is called, so a zone or a date that a test needs must
    // be in place by then or come from the fixture's constructor.
    void open(Account account = Account::owner) {
        app.signInAs(account);
        app.openSection(TempiUnifiedSection::presence);
        // The first argument is the team and the second the member; both are emptied so that a
        // test starts from the whole company.
        app.viewModel()->applyFilters({}, {});
        advance(1s);
    }

    /// The first and the last day that the backend is asked about after `action`.
    std::string daysAskedBy(const Callback<>& action) {
        // Forgetting the earlier requests first means that the parameters read below can only come
        // from `action`. An action that asks nothing leaves no dates to parse, and the result is
        // an empty string.
        app.sandbox().forgetRequests();
        action();
        advance(1s);
        const Json asked = app.lastParameters("rpc_attendance_range_15r");
        const auto start = parseDate(asked["p_start"].text());
        const auto endExclusive = parseDate(asked["p_end"].text());
        if (!start || !endExclusive) return {};
        // The backend is given the day after the last one, so a day is taken off: an end of
        // 2026-03-19 is reported as 2026-03-18.
        return QString(dateKey(*start) + u' ' + dateKey(endExclusive->addDays(-1))).toStdString();
    }

    void choosePreset(QStringView label) {
        app.tap(u"tempi-period-presets");
        app.tap(label);
    }

    // The first text inside the trigger, or an empty string when the trigger is not on screen or
    // holds no text.
    QString valueOf(QStringView trigger) const { return app.texts(trigger).value(0); }
    const sandbox::Member& member(int index) const { return app.company().members[index]; }
    QString workspaceName(int index) const { return app.company().workspaces[index].name; }

    // Declared before `app`, so the zone is set before the program is built and outlives it.
    std::unique_ptr<LocalZone> zone_;
    // The value is not read. Members are initialised in the order of their declaration, so its
    // place here makes resetWorld() run after the zone is set and before the program is built;
    // moving it below `app` would start the program at the old time.
    bool restarted_ = false;
    Driver app{{.size = kWide}};
};

/// The day after the clocks went forward in Paris, where a day of 24 hours would end an hour early.
struct HeaderAfterAClockChange : Header {
    // 10:00 UTC is noon in Paris on 30 March. The 29th had only 23 hours, so going back 24 hours
    // from midnight on the 30th lands at 23:00 on the 28th, and "yesterday" would come out a day
    // too early.
    HeaderAfterAClockChange() : Header("Europe/Paris", std::chrono::sys_days{2026y / 3 / 30} + 10h) {}
};

TEST_F(Header, EveryPresetReachesTheBackendWithItsDays) {
    open(Account::selfViewer);
    // Today is Wednesday 18 March 2026 and the week starts on Monday the 16th. Presets in days
    // count today, so "7 jours" runs from the 12th to the 18th. Presets in months keep the day of
    // the month and go back one month less than their number: "6 mois" starts on 18 October, five
    // months before.
    const std::pair<QStringView, const char*> cases[]{{u"Hier", "2026-03-17 2026-03-17"},
                                                      {u"Avant-hier", "2026-03-16 2026-03-16"},
                                                      {u"Avant-avant-hier", "2026-03-15 2026-03-15"},
                                                      {u"Cette semaine", "2026-03-16 2026-03-18"},
                                                      {u"Semaine dernière", "2026-03-09 2026-03-15"},
                                                      {u"Ce mois", "2026-03-01 2026-03-18"},
                                                      {u"Mois passé", "2026-02-01 2026-02-28"},
                                                      {u"Mois d'avant", "2026-01-01 2026-01-31"},
                                                      {u"Cette année", "2026-01-01 2026-03-18"},
                                                      {u"Année passée", "2025-01-01 2025-12-31"},
                                                      {u"Année d'avant", "2024-01-01 2024-12-31"},
                                                      {u"7 jours", "2026-03-12 2026-03-18"},
                                                      {u"30 jours", "2026-02-17 2026-03-18"},
                                                      {u"60 jours", "2026-01-18 2026-03-18"},
                                                      {u"90 jours", "2025-12-19 2026-03-18"},
                                                      {u"6 mois", "2025-10-18 2026-03-18"},
                                                      {u"12 mois", "2025-04-18 2026-03-18"},
                                                      {u"24 mois", "2024-04-18 2026-03-18"},
                                                      {u"Depuis le début", "2020-01-01 2026-03-18"}};
    for (const auto& [label, days] : cases)
        EXPECT_EQ(daysAskedBy([&] { choosePreset(label); }), days) << label.toString().toStdString();

    // Today was read on opening, so it may come back without a request.
    choosePreset(u"Aujourd'hui");
    // A single day is summed up as one date, not as a range.
    EXPECT_EQ(valueOf(u"tempi-period-summary"), u"18/03/2026");
}

TEST_F(Header, ACustomRangeAndItsStepsCountCalendarDaysAcrossAClockChange) {
    // The zone changes after the fixture has built the program but before anything is opened. In
    // Paris 26 October 2025 lasts 25 hours, which is what the range below straddles.
    const LocalZone paris("Europe/Paris");
    open();
    // The period is today, and there is no later one to go to: the empty string stands for no
    // request.
    EXPECT_EQ(daysAskedBy([&] { app.tap(u"Période suivante"); }), "");

    // A choice made in the calendar is a draft until it is applied, so cancelling leaves today in
    // the header.
    app.tap(u"tempi-calendar-icon");
    app.tap(u"Hier");
    app.tap(u"Annuler");
    EXPECT_EQ(app.texts(u"tempi-period-summary"), (QStringList{u"18/03/2026"_s, u"1 j"_s}));

    app.tap(u"tempi-calendar-icon");
    // Five steps back from March 2026 lead to October 2025, where the two days tapped next can be
    // found.
    for (int month = 0; month < 5; ++month) app.tap(u"Mois précédent");
    app.tap(u"tempi-day-2025-10-25");
    app.tap(u"tempi-day-2025-10-27");
    // The range holds three calendar days but 73 hours. Lengths must be counted in dates for "3 j"
    // and for the steps that follow to be right.
    EXPECT_EQ(daysAskedBy([&] { app.tap(u"Appliquer"); }), "2025-10-25 2025-10-27");
    EXPECT_EQ(app.texts(u"tempi-period-summary"), (QStringList{u"25/10/2025 - 27/10/2025"_s, u"3 j"_s}));
    // A step moves by the length of the range: three days from the 25th to the 27th become the
    // 28th to the 30th.
    EXPECT_EQ(daysAskedBy([&] { app.tap(u"Période suivante"); }), "2025-10-28 2025-10-30");
    // The first step back returns to the 25th to the 27th; the second, which is the one measured,
    // reaches the three days before them.
    app.tap(u"Période précédente");
    EXPECT_EQ(daysAskedBy([&] { app.tap(u"Période précédente"); }), "2025-10-22 2025-10-24");
}

TEST_F(HeaderAfterAClockChange, YesterdayAndTheLastSevenDaysAreCalendarDays) {
    open(Account::selfViewer);
    EXPECT_EQ(daysAskedBy([&] { choosePreset(u"Hier"); }), "2026-03-29 2026-03-29");
    EXPECT_EQ(daysAskedBy([&] { choosePreset(u"7 jours"); }), "2026-03-24 2026-03-30");

    app.tap(u"tempi-calendar-icon");
    app.tap(u"Hier");
    // Inside the calendar even one day is written as a range, unlike in the header's summary.
    EXPECT_TRUE(app.shows(u"29/03/2026 - 29/03/2026"));
    // A grid that moved on by hours instead of dates could drop or repeat a day around the one of
    // 23 hours, so the exact count matters and not mere presence.
    for (const QStringView day : {u"tempi-day-2026-03-28", u"tempi-day-2026-03-29", u"tempi-day-2026-03-30"})
        EXPECT_EQ(app.count(day), 1) << day.toString().toStdString();
    app.tap(u"7 jours");
    // These seven days were already applied by the preset above; applying them from the calendar
    // asks the backend for them again.
    EXPECT_EQ(daysAskedBy([&] { app.tap(u"Appliquer"); }), "2026-03-24 2026-03-30");
    EXPECT_EQ(app.texts(u"tempi-period-summary"), (QStringList{u"24/03/2026 - 30/03/2026"_s, u"7 j"_s}));
}

TEST_F(Header, TheCalendarLeadsOutOfAMonthThatIsTooOldToChoose) {
    open(Account::selfViewer);
    // This preset starts on 1 January 2020, so the calendar is opened at the far end of what can
    // be chosen.
    choosePreset(u"Depuis le début");
    app.tap(u"tempi-calendar-icon");
    // Whatever the step back does at that limit, January 2020 has to stay in view and the step
    // forward has to work afterwards, or the user would be stuck there.
    app.tap(u"Mois précédent");
    EXPECT_TRUE(app.shows(u"Janvier 2020"));
    app.tap(u"Mois suivant");
    EXPECT_TRUE(app.shows(u"Février 2020"));
}

TEST_F(Header, AMemberKeepsTheTeamAndOnlyChoosingATeamClearsTheMember) {
    open();
    const QString team = app.company().findTeam(member(1).teamId)->name;
    app.tap(kTeam);
    // A line of the menu may say more than the team's name, so the full text of the first line
    // that contains the name is looked up and tapped.
    app.tap(app.texts(u"tempi-team-menu-surface").filter(team).value(0));
    app.tap(kMember);
    app.tap(member(1).displayName());
    advance(1s);
    EXPECT_EQ(valueOf(kTeam), team);
    EXPECT_EQ(app.lastParameters(kFigures)["p_user_uids"], Json(QStringList{member(1).userUid}));

    // Leaving the menu by Escape or by a click outside it is not a choice, so the member stays.
    app.tap(kTeam);
    app.press(Qt::Key_Escape);
    app.tap(kTeam);
    app.clickAt({900, 700});
    EXPECT_FALSE(app.shows(u"tempi-team-menu-surface"));
    EXPECT_EQ(valueOf(kMember), member(1).displayName());

    app.tap(kTeam);
    // No arrow key is pressed, so Return takes the line the menu opens on, the current team.
    // Choosing the same team again still counts as a choice and clears the member.
    app.press(Qt::Key_Return);
    EXPECT_EQ(valueOf(kTeam), team);
    EXPECT_EQ(valueOf(kMember), u"Tous les employés");
}

TEST_F(Header, AMemberIsSearchedAndChosenFromTheKeyboard) {
    open();
    app.tap(kMember);
    // Nothing is tapped in between: the search field has the focus as soon as the chooser opens.
    // The address finds the member as well as the name would.
    app.type(member(2).email);
    app.press(Qt::Key_Return);
    EXPECT_EQ(valueOf(kMember), member(2).displayName());

    // Down goes to the first answer to what is typed, past "Tous les employés".
    app.press(Qt::Key_Space);
    // Upper case checks that the search ignores case. Space could open the chooser because the
    // focus went back to the trigger after the last choice.
    app.type(member(3).displayName().toUpper());
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) app.press(key);
    EXPECT_EQ(valueOf(kMember), member(3).displayName());

    // With nothing typed, past the current choice; "Tous les employés" is the first line.
    app.press(Qt::Key_Space);
    // The current choice is member 3, so the first line that Down reaches is "Tous les employés".
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) app.press(key);
    EXPECT_EQ(valueOf(kMember), u"Tous les employés");
    app.press(Qt::Key_Space);
    // Now "Tous les employés" is itself the current choice, so Down passes it and lands on a
    // member.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) app.press(key);
    EXPECT_NE(valueOf(kMember), u"Tous les employés");
}

// An open menu stays against the control that opened it when the window's size moves that control, and closes when
// the control goes.
TEST_F(Header, AnOpenMenuFollowsItsTriggerAsTheWindowIsResized) {
    open();
    // The trigger lies under the menu, out of the reach of a search.
    const auto placeOf = [&](QStringView named) {
        for (const Sight& sight : app.onShow())
            if (sight.name == named) return sight.bounds.topLeft();
        // Stands for a trigger that is not drawn; the checks below compare with it so that two
        // missing places are not taken for a match.
        return QPoint(-1, -1);
    };
    for (const auto& [trigger, menu] :
         {std::pair{kTeam, u"tempi-team-menu-surface"}, std::pair{kWorkspace, u"tempi-menu"}}) {
        app.tap(trigger);
        ASSERT_TRUE(app.shows(menu));
        // The distance between menu and trigger is kept, not the position, since the trigger
        // itself moves as the window narrows.
        const QPoint from = app.bounds(menu).topLeft() - placeOf(trigger);
        app.resize({1600, 900});
        advance(1s);
        ASSERT_TRUE(app.shows(menu));
        EXPECT_NE(placeOf(trigger), QPoint(-1, -1));
        EXPECT_EQ(app.bounds(menu).topLeft() - placeOf(trigger), from);
        // At this width the header line gives way to the summary button, so the trigger is gone
        // and its menu has to go with it.
        app.resize({1000, 900});
        advance(1s);
        EXPECT_FALSE(app.shows(kLine));
        EXPECT_FALSE(app.shows(menu));
        // The next trigger can only be tapped once the header line is back.
        app.resize(kWide);
        advance(1s);
    }
}

TEST_F(Header, AnOwnerSwitchesWorkspaceFromAMenu) {
    open();
    app.tap(kWorkspace);
    // The menu opens on the current workspace, number 0, so one step down is number 1.
    app.press(Qt::Key_Down);
    app.press(Qt::Key_Return);
    advance(1s);
    EXPECT_EQ(valueOf(kWorkspace), workspaceName(1));
    EXPECT_EQ(app.lastParameters(kFigures)["p_workspace_id"].text(), app.company().workspaces[1].id);

    app.tap(kWorkspace);
    app.tap(workspaceName(0));
    advance(1s);
    EXPECT_EQ(valueOf(kWorkspace), workspaceName(0));
}

TEST_F(Header, SupportSearchesForAWorkspaceAndComesBack) {
    open(Account::internalOwner);
    app.tap(kWorkspace);
    app.type(u"zzz"_s);
    EXPECT_TRUE(app.shows(u"Aucun workspace accessible."));
    // The text is replaced rather than typed after "zzz", which would still match nothing. Lower
    // case must find the name too.
    app.fill(u"tempi_workspace_search_field", workspaceName(1).toLower());
    app.press(Qt::Key_Return);
    advance(1s);
    // The second text tells support that it is acting inside someone else's workspace.
    EXPECT_EQ(app.texts(kWorkspace), (QStringList{workspaceName(1), u"Support propriétaire actif"_s}));

    app.tap(u"Revenir à mon espace");
    advance(1s);
    EXPECT_EQ(valueOf(kWorkspace), workspaceName(0));
    app.tap(kWorkspace);
    app.tap(workspaceName(1));
    advance(1s);
    EXPECT_EQ(valueOf(kWorkspace), workspaceName(1));
}

TEST_F(Header, AZoneIsChosenOrNamed) {
    open();
    app.tap(kZone);
    app.type(u"kolkata"_s);
    app.tap(u"tempi-timezone-option-Asia/Kolkata");
    advance(1s);
    EXPECT_EQ(valueOf(kZone), u"Kolkata · UTC+5:30");
    EXPECT_EQ(app.lastParameters(kFigures)["p_timezone"].text(), u"Asia/Kolkata");

    app.tap(kZone);
    app.tap(u"Créer un fuseau personnalisé");
    // The word is refused as a zone even with the spaces around it, and the name is still empty,
    // so both messages must appear at once.
    app.fill(u"tempi-custom-timezone-zone", u" auto_system "_s);
    app.tap(u"Créer");
    EXPECT_TRUE(app.shows(u"Saisissez un nom."));
    EXPECT_TRUE(app.shows(u"Choisissez un fuseau reconnu dans la liste."));
    // The spaces are trimmed: the trigger shows "Agence" alone.
    app.fill(u"tempi-custom-timezone-name", u" Agence "_s);
    app.fill(u"tempi-custom-timezone-zone", u"lima"_s);
    app.tap(u"America/Lima");
    app.tap(u"Créer");
    EXPECT_EQ(valueOf(kZone), u"Agence");

    advance(1s);
    app.restart();
    ASSERT_TRUE(app.waitFor(kZone));
    // The zone is shown under the name given to it, before and after the restart, so name and
    // choice are both stored.
    EXPECT_EQ(valueOf(kZone), u"Agence");
}

TEST_F(Header, MaskingHidesNamesAndTypedTextInOpenDialogs) {
    open(Account::internalOwner);
    const std::pair<QStringView, QString> cases[]{{kMember, member(1).displayName()}, {kWorkspace, workspaceName(1)}};
    for (const auto& [trigger, name] : cases) {
        app.tap(trigger);
        app.type(name.left(4));
        EXPECT_TRUE(app.texts(u"tempi-search-results").contains(name));

        // The switch belongs to the whole program and is thrown while the chooser is open, so what
        // is already drawn has to change and not just what opens later.
        tempiSetPrivacyMaskingEnabled(true);
        pump();
        EXPECT_FALSE(app.showsPart(name));
        // displayText() is what the field draws, while text() would still hold the letters typed.
        const auto* field = qobject_cast<QLineEdit*>(app.host().focusWidget());
        ASSERT_TRUE(field);
        EXPECT_FALSE(field->displayText().contains(name.left(4)));
        app.press(Qt::Key_Escape);
        // Masking must be off again for the next case, whose name has to be found in the results.
        tempiSetPrivacyMaskingEnabled(false);
        pump();
    }
}

TEST_F(Header, CollapsesIntoASheetWhenItsControlsDoNotFit) {
    open();
    // The width that the window needs beside the controls, plus 16. If the controls took 1600 of
    // the 1920, this would be 336, and the header would be tried at 1464 and 1463: the line must
    // hold at the first and give way one pixel below.
    const int around = kWide.width() - app.bounds(u"tempi-top-controls").width() + 16;
    app.resize({around + 1128, 900});
    EXPECT_TRUE(app.shows(kLine));
    app.resize({around + 1127, 900});
    EXPECT_FALSE(app.shows(kLine));

    app.tap(kSummary);
    app.tap(u"Période précédente");
    // The summary button repeats what was chosen in the sheet: the workspace, then the team and
    // the period in one text.
    EXPECT_EQ(app.texts(kSummary), (QStringList{workspaceName(0), u"Toute l'équipe | 17/03/2026"_s}));
    EXPECT_EQ(valueOf(u"tempi-period-summary"), u"17/03/2026");

    app.tap(u"Vider le cache local");
    // Escape answers the confirmation only. The sheet stays open under it, which is why the button
    // can be tapped again.
    app.press(Qt::Key_Escape);
    EXPECT_FALSE(app.showsPart(u"Cache vidé"));
    app.tap(u"Vider le cache local");
    app.tap(u"Vider et recharger");
    EXPECT_TRUE(app.showsPart(u"Cache vidé"));
}

TEST_F(Header, AManagerChoosesOnlyThePeriodAndTheZone) {
    open(Account::teamManager);
    EXPECT_TRUE(app.shows(kZone));
    EXPECT_FALSE(app.shows(kMember));
    // Narrow enough for the sheet, which must leave out the same choosers as the wide header does.
    app.resize({480, 800});
    app.tap(kSummary);
    EXPECT_TRUE(app.shows(kZone));
    EXPECT_FALSE(app.shows(kMember));
}

TEST_F(Header, TheCaptureSwitchReplacesBothFilters) {
    open();
    app.openSection(TempiUnifiedSection::screenshots);
    // A team is set beforehand so that the switch has something to replace.
    app.viewModel()->applyFilters(member(1).teamId, {});
    pump();
    app.tap(u"Moi seul");
    EXPECT_EQ(app.viewModel()->memberFilter, app.company().user(Account::owner).uid);
    EXPECT_EQ(app.viewModel()->groupFilter, QString());
    app.tap(u"Toute l'équipe");
    EXPECT_EQ(app.viewModel()->memberFilter, QString());
}

TEST(HeaderOfALargeCompany, BuildsOnlyTheMembersInSight) {
    Driver app({.members = 250, .size = kWide});
    app.signInAs(Account::owner);
    // Without a long directory the limit on built lines below would prove nothing.
    ASSERT_GT(app.viewModel()->memberDirectory().size(), 200);
    QElapsedTimer opening;
    opening.start();
    app.tap(kMember);
    // Recorded with the test's results and not checked, as the time depends on the machine.
    RecordProperty("scope_dialog_opening_ms", int(opening.elapsed()));
    EXPECT_LT(app.texts(u"tempi-search-results").size(), 100);

    // The keyboard has to walk far down a list that is only partly built. A Return that fell on
    // "Tous les employés" or on nothing would leave the filter empty.
    for (int line = 0; line < 41; ++line) app.press(Qt::Key_Down);
    app.press(Qt::Key_Return);
    EXPECT_FALSE(app.viewModel()->memberFilter.isEmpty());
}

TEST_F(Header, EveryChooserHoldsTogetherAtEveryWidth) {
    open(Account::internalOwner);
    for (const QStringView trigger : {QStringView(u"tempi-calendar-icon"), QStringView(u"tempi-period-presets"), kTeam,
                                      kMember, kZone, kWorkspace}) {
        app.tap(trigger);
        // The chooser stays open through the sweep, so it is also tried at widths where its
        // trigger is no longer drawn.
        for (const int width : kSweptWidths) {
            app.resize({width, 720});
            EXPECT_THAT(layoutFaults(app), testing::IsEmpty()) << trigger.toString().toStdString() << " at " << width;
        }
        app.press(Qt::Key_Escape);
        app.resize(kWide);
    }
}

TEST_F(Header, Picture) {
    open();
    takePictures(app, u"header"_s);
    // Still the header line, but with little room to spare.
    app.resize({1410, 900});
    takePictures(app, u"header-tight"_s);
    app.resize(kWide);
    const std::pair<QStringView, QString> choosers[]{{u"tempi-calendar-icon", u"period"_s},
                                                     {u"tempi-period-presets", u"presets"_s},
                                                     {kTeam, u"teams"_s},
                                                     {kMember, u"members"_s},
                                                     {kZone, u"zones"_s}};
    for (const auto& [trigger, name] : choosers) {
        app.tap(trigger);
        takePictures(app, u"header-"_s + name);
        app.press(Qt::Key_Escape);
    }
    app.tap(kZone);
    app.tap(u"Créer un fuseau personnalisé");
    takePictures(app, u"header-named-zone"_s);
}

TEST_F(Header, SupportPicture) {
    open(Account::internalOwner);
    app.tap(kWorkspace);
    takePictures(app, u"header-workspaces"_s);
    app.tap(workspaceName(1));
    advance(1s);
    app.openSection(TempiUnifiedSection::screenshots);
    choosePreset(u"7 jours");
    takePictures(app, u"header-support"_s);
    // At the default size the summary button stands in for the header line, and the sheet is
    // opened from it.
    app.resize(WindowDriver::kDefaultSize);
    takePictures(app, u"header-summary"_s);
    app.tap(kSummary);
    takePictures(app, u"header-sheet"_s);
}

} // namespace
} // namespace tempi
