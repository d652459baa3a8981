/*
 * Checks the kit's controls, overlays, pictures and theme by building a view in a test window,
 * acting on it as a user would and comparing what is shown, reported or painted. A view reaches
 * the window through its constructor or `show`; taps, keys and mouse moves follow, `pump` lets
 * pending work through and `advance` moves the time on for fades, queues and delays. Callbacks
 * write into locals of the test, which are declared before the window so that they are there for
 * as long as it calls them. Tests that fetch pictures install a scripted transport and queue its
 * answers before anything asks for them. Theme, privacy masking, the image cache and the
 * application's state are process-wide, so a test sets the value it starts from where it depends
 * on it.
 */
#include "ui/kit/kit.h"

#include <QBuffer>
#include <QPainter>

#include "core/process_wide.h"
#include "kit_sheet.h"
#include "support/backend/scripted_transport.h"
#include "support/ui/pictures.h"
#include "ui/kit/charts.h"
#include "ui/kit/network_image.h"
#include "ui/kit/table.h"
#include "ui/kit/tempi_brand.h"
#include "ui/kit/tempi_member_avatar.h"
#include "ui/kit/tempi_month_day_grid_picker.h"
#include "ui/kit/tempi_platform_filter_bar.h"
#include "ui/kit/tempi_stationary_tooltip.h"
#include "ui/kit/tempi_stationary_tooltip_panel.h"
#include "ui/kit/tempi_toolbars.h"
#include "ui/view/app_lifecycle.h"

namespace tempi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Callbacks report the index in this list, not the label, so `segment0` to `segment2` below stand
// for Jour, Semaine and Mois.
const QList<Choice> kPeriods{{u"Jour"_s}, {u"Semaine"_s}, {u"Mois"_s}};

/// A window with one button, which hands its context to `action`.
struct Opener : ViewDriver {
    // The constructor taps the button itself, so `action` has already run once when it returns.
    // Whatever `action` refers to must therefore exist before the Opener is made. A later tap on
    // Ouvrir runs it again.
    explicit Opener(Callback<Context> action)
        : ViewDriver(Builder{[action](Context context) {
              // The tap handler keeps its own copies of `action` and `context`, because it runs
              // long after this builder has returned.
              return Align{.child = Button{.label = u"Ouvrir"_s, .onTap = [=] { action(context); }}};
          }}) {
        tap(u"Ouvrir");
    }
};

// Pictures are taken first, at the window's starting size, and only then does the sweep resize it.
// `hovered` names a control of that very sheet, so a control renamed there has to be renamed here
// as well.
TEST(KitPicture, BothSheetsHoldTogetherAtEveryWidth) {
    const struct {
        View sheet;
        QString name;
        QString hovered;
    } sheets[]{{kitControlsSheet(), u"kit"_s, u"Exporter"_s},
               {kitFiguresSheet(), u"kit-figures"_s, u"Jean-Marc Ekwalla"_s}};
    for (const auto& [sheet, name, hovered] : sheets) {
        ViewDriver window(sheet);
        // One control focused from the keyboard, another under the mouse.
        window.press(Qt::Key_Tab);
        window.hover(hovered);
        takePictures(window, name);
        // One window is resized again and again rather than made anew, so a layout that fails to
        // follow a change of width is caught too.
        for (const int width : kSweptWidths) {
            window.resizeInPixels({width, 720});
            EXPECT_THAT(layoutFaults(window), IsEmpty()) << name.toStdString() << " at " << width;
        }
    }
}

// Guards the sweep itself: if `layoutFaults` stopped seeing faults, the tests that expect none
// would pass for nothing. Negative padding makes one fault of each kind, a text pulled 10 px up
// over its neighbour and a button pushed 30 px out of its card.
TEST(KitPicture, TheSweepSeesWhatSticksOutAndWhatOverlaps) {
    const View pulledUp = Pad{{0, -10, 0, 0}, Text{.text = u"Dessous"_s}};
    const View pushedOut = Pad{{-30, 0, 0, 0}, Button{.label = u"Dehors"_s}};
    const ViewDriver window(
        Column{.children = {Text{.text = u"Dessus"_s}, pulledUp, Card{.child = Row{.children = {pushedOut}}}}});
    // The place in the message follows from the card's inset of 16: 16 - 30 = -14 across and 16
    // down. The height of 66 is the button's 34 with 16 above and below.
    EXPECT_THAT(layoutFaults(window), UnorderedElementsAre(u"overlapping: Dessus / Dessous"_s,
                                                           u"clipped: Dehors (74×34 at -14,16 in 1280×66)"_s));

    // Children of a Stack lie over one another on purpose, so their overlap must not be reported.
    const ViewDriver stacked(Stack{.children = {Text{.text = u"Fond"_s}, Text{.text = u"Dessus"_s}}}, {120, 400});
    EXPECT_THAT(layoutFaults(stacked), IsEmpty());
}

TEST(KitPicture, OverlaysStackAboveThePage) {
    // The builder stores the context it is given in `page`, then returns the view through the
    // comma operator. `page` is usable only once the window has been built, and overlays can then
    // be opened from outside the tree.
    Context page;
    ViewDriver window(Builder{[&](Context context) { return page = context, kitControlsSheet(); }});
    // Question, menu and message are opened in this order and left open together, so that the
    // pictures and the sweep see them stacked.
    confirm(page, {.title = u"Vider le cache ?"_s, .message = u"Les données seront rechargées."_s});
    showMenu(page,
             {{.label = u"Modifier"_s, .icon = Icons::edit, .selected = true},
              {.label = u"Supprimer"_s, .icon = Icons::delete_, .tone = Tone::danger, .dividerAbove = true}},
             {200, 90, 1, 1});
    showMessage(page, u"Cache vidé."_s, Tone::success);
    takePictures(window, u"kit-overlays"_s);
    for (const int width : kSweptWidths) {
        window.resizeInPixels({width, 720});
        EXPECT_THAT(layoutFaults(window), IsEmpty()) << width;
    }
    // Escape closes only what was opened on top: the menu goes and the question beneath it keeps
    // its confirm button.
    window.press(Qt::Key_Escape);
    EXPECT_FALSE(window.shows(u"Modifier"));
    EXPECT_TRUE(window.shows(u"Confirmer"));
}

// Fourteen rows make a menu too tall for some of the places tried. Wherever it goes, it must stay
// inside the window and leave its anchor uncovered.
TEST(Kit, ALongMenuNeverCoversWhatOpenedIt) {
    Context page;
    ViewDriver window(Builder{[&](Context context) { return page = context, View(Text{.text = u"Page"_s}); }});
    QList<MenuItem> items;
    for (int item = 1; item <= 14; ++item) items.append({.label = u"Choix %1"_s.arg(item)});
    // Room enough below; room enough above only; too little room on either side.
    for (const int top : {60, 640, 400}) {
        // With a window 720 px high, the anchor at 400 leaves 400 px above it and 290 below, which
        // is the case where the menu fits on neither side.
        const QRect anchor{200, top, 160, 30};
        showMenu(page, items, anchor);
        pump();
        const QRect menu = window.bounds(u"tempi-menu");
        EXPECT_FALSE(menu.intersects(anchor)) << "anchored at " << top;
        EXPECT_TRUE(QRect(QPoint(), ViewDriver::kDefaultSize).contains(menu)) << "anchored at " << top;
        // The menu is closed before the next round, as `bounds` looks it up by a name that both
        // menus would share.
        window.press(Qt::Key_Escape);
    }
}

// With `flips` off, the menu starts at the point asked for and is shifted only as far as it takes
// to keep the margin at the right and bottom edges.
TEST(Kit, AMenuOfItsOwnMeasuresIsMovedUpNearTheBottomRatherThanFlipped) {
    Context page;
    ViewDriver window(Builder{[&](Context context) { return page = context, View(Text{.text = u"Page"_s}); }});
    const QList<MenuItem> items{{.label = u"Un"_s}, {.label = u"Deux"_s}, {.label = u"Trois"_s}};
    const MenuLayout layout{
        .width = 320, .margin = 12, .gap = 0, .flips = false, .rowHeight = 48, .rowGap = 0, .padding = 4};
    for (const QPoint at : {QPoint(100, 100), QPoint(1200, 700)}) {
        showMenu(page, items, QRect(at, QSize(0, 0)), layout);
        pump();
        const QRect menu = window.bounds(u"tempi-menu");
        // Three rows of 48 with no gap between them, plus the padding of 4 above and below, make
        // 152.
        EXPECT_EQ(menu.size(), QSize(320, 3 * 48 + 8));
        EXPECT_EQ(window.bounds(u"Deux").height(), 48);
        // The furthest top left corner that still leaves the margin of 12. In a window of 1280 by
        // 720 that is 948, 556, so the point 100, 100 is kept while 1200, 700 is moved to 948,
        // 556. A flipped menu would have ended at 700 instead.
        const QSize room = ViewDriver::kDefaultSize - QSize(12, 12) - menu.size();
        EXPECT_EQ(menu.topLeft(), QPoint(std::min(at.x(), room.width()), std::min(at.y(), room.height())));
        window.press(Qt::Key_Escape);
    }
}

// Compares painted cells, not styles. The chosen day, 20 March, is kept away from the cells
// compared, so that its mark cannot make them differ.
TEST(Kit, TheMonthGridDimsADayThatCannotBeChosenAsMuchAsOneOfAnotherMonth) {
    const TempiMonthDayGridPicker grid{.visibleMonth = {2026, 3, 1},
                                       .range = {{2026, 3, 20}, {2026, 3, 20}},
                                       .bounds = {{2026, 3, 6}, {2026, 4, 30}},
                                       .onMonthChanged = [](QDate) {},
                                       .onDayTap = [](QDate) {}};
    ViewDriver window(Page{.children = {Box{.width = 320, .child = grid}}});
    const QImage picture = window.picture();
    // `bounds` answers in logical pixels while the picture is in device pixels, hence the scaling
    // before the copy. At a ratio of 2, a cell at 10, 20 is copied from 20, 40.
    const auto cell = [&](const QString& day) {
        const QRect area = window.bounds(u"tempi-day-" + day);
        return picture.copy(
            QRect(area.topLeft() * picture.devicePixelRatio(), area.size() * picture.devicePixelRatio()));
    };
    // The first days of March cannot be chosen; those of April can, and lie outside the month shown.
    for (const int day : {1, 2, 5}) EXPECT_EQ(cell(u"2026-03-0%1"_s.arg(day)), cell(u"2026-04-0%1"_s.arg(day))) << day;
}

// Walks the whole form with Tab and Space, then replaces the view while the dropdown's menu is
// open. The order of `reported` is thus also the order in which the focus travels.
TEST(Kit, ControlsWorkFromTheKeyboardAndAnOpenMenuSurvivesARebuild) {
    QStringList reported;
    const auto report = [&](const QString& control) {
        // Takes whatever arguments a callback passes and appends them to the name as numbers. A
        // tap without arguments gives `chip`, a switch turned on gives `switch1` and a box
        // unchecked gives `box0`. `control` is copied, since the parameter is gone by the time the
        // callback runs.
        return [&, control](auto... value) { reported.append((control + ... + QString::number(int(value)))); };
    };
    const auto form = [&] {
        return Column{
            .children = {Button{.label = u"Inactif"_s}, Chip{.label = u"Puce"_s, .onTap = report(u"chip"_s)},
                         IconButton{.icon = Icons::refresh, .tooltip = u"Actualiser"_s, .onTap = report(u"icon"_s)},
                         Switch{.onChanged = report(u"switch"_s)},
                         Checkbox{.value = true, .onChanged = report(u"box"_s)},
                         Segmented{.choices = kPeriods, .onChanged = report(u"segment"_s)},
                         Tabs{.choices = kPeriods, .onChanged = report(u"tab"_s)},
                         ListRow{.title = u"Ligne"_s, .onTap = report(u"row"_s)},
                         Expander{.title = u"Détails"_s, .child = Text{.text = u"Ouvert"_s}},
                         Dropdown{.choices = kPeriods, .selected = 1, .onChanged = report(u"menu"_s)}}};
    };
    ViewDriver window(form());
    // Thirteen stops: chip, icon, switch, box, three segments, three tabs, row, expander and
    // dropdown. The first button has no `onTap` and is passed over. A control added to the form
    // changes this count.
    for (int stop = 0; stop < 13; ++stop) {
        window.press(Qt::Key_Tab);
        window.press(Qt::Key_Space);
    }
    EXPECT_TRUE(window.shows(u"Ouvert"));
    // The last Space left the dropdown's menu open. A freshly built form replaces the old one
    // here, and the menu must keep both its place on screen and its keyboard position: Down goes
    // from the selected 1 to 2, and Return reports `menu2`.
    window.show(form());
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Return);
    EXPECT_THAT(reported, ElementsAre(u"chip", u"icon", u"switch1", u"box0", u"segment0", u"segment1", u"segment2",
                                      u"tab0", u"tab1", u"tab2", u"row", u"menu2"));
}

// The mixed state is checked through accessibility, which is what a screen reader is told, and a
// tap on such a box must ask for everything rather than clear what is partly chosen.
TEST(Kit, APartlyCheckedBoxSaysSoAndATapChoosesAll) {
    QList<bool> reported;
    ViewDriver window(
        Column{.children = {Checkbox{.name = u"partial"_s,
                                     .label = u"Toutes"_s,
                                     .mixed = true,
                                     .onChanged = [&](bool on) { reported.append(on); }},
                            Checkbox{.name = u"none"_s, .label = u"Aucune"_s, .onChanged = [](bool) {}}}});
    // Finds the widget by its object name, which is the `name` of the view, and reads the state Qt
    // hands to assistive tools. The name has to exist, as the result is used without a test for
    // null.
    const auto state = [&](const char* name) {
        auto* widget = window.host().findChild<QWidget*>(QString::fromLatin1(name));
        return QAccessible::queryAccessibleInterface(widget)->state();
    };
    // A mixed box counts as checked and mixed at once, although its `value` was left unset. The
    // empty box beside it shows that neither flag is simply always on.
    EXPECT_TRUE(state("partial").checkStateMixed);
    EXPECT_TRUE(state("partial").checked);
    EXPECT_FALSE(state("none").checkStateMixed);
    EXPECT_FALSE(state("none").checked);
    window.tap(u"partial");
    EXPECT_THAT(reported, ElementsAre(true));
}

// Covers two edges of the dropdown: a value that is not among its options, and a tap on the option
// already chosen, which is reported like any other.
TEST(Kit, AChoiceDropdownReportsEvenTheCurrentChoice) {
    QStringList chosen;
    const auto dropdown = [&](const QString& value) {
        return Row{.children = {TempiChoiceDropdown{.name = u"status"_s,
                                                    .label = u"Statut"_s,
                                                    .value = value,
                                                    .options = {{u"open"_s, u"Ouverts"_s}, {u"done"_s, u"Soldés"_s}},
                                                    .icon = Icons::filter_list,
                                                    .onChanged = [&](const QString& key) { chosen.append(key); }}}};
    };
    // Counts the checked controls in the whole tree, open menu included. The comma operator adds 0
    // or 1 and then returns true, which keeps the walk going to the next element.
    const auto checkedRows = [](const WindowDriver& window) {
        int checked = 0;
        window.host().root().visit([&](Element& element) {
            const auto* control = element.view().as<Interactive>();
            return checked += control && control->checked, true;
        });
        return checked;
    };
    // The key `gone` matches no option, so the label stands in for the missing choice, giving
    // `Statut : Statut`, and no row of the menu is checked. Closing with Escape must report
    // nothing.
    ViewDriver window(dropdown(u"gone"_s));
    window.tap(u"Statut : Statut");
    EXPECT_EQ(checkedRows(window), 0);
    window.press(Qt::Key_Escape);
    EXPECT_THAT(chosen, IsEmpty());

    // With `done` as the value, its label is shown and exactly its row is checked. Choosing that
    // same row still calls `onChanged`, so a caller cannot take a call as proof that the value
    // changed.
    window.show(dropdown(u"done"_s));
    window.tap(u"Statut : Soldés");
    EXPECT_EQ(checkedRows(window), 1);
    window.tap(u"Soldés");
    EXPECT_THAT(chosen, ElementsAre(u"done"_s));
}

// Two rules of the toolbar: dividers stand only between controls that are there, and an action
// drops its label as soon as the window is narrower than its `minWidth`.
TEST(Kit, AToolbarSeparatesItsControlsAndItsActionsShowTheirLabelFromTheirWidth) {
    const auto dividers = [](const WindowDriver& window) {
        int count = 0;
        window.host().root().visit([&](Element& element) { return count += bool(element.view().as<Divider>()), true; });
        return count;
    };
    // The threshold equals the width of the first window, so 1400 shows the label and 1399, a
    // single pixel less, does not.
    const View action = TempiToolbarAction{.label = u"Exporter"_s, .icon = Icons::download, .minWidth = 1400};
    ViewDriver window(TempiSingleLineToolbar{.children = {action}}, {1400, 200});
    EXPECT_EQ(dividers(window), 0);
    EXPECT_THAT(window.texts(), ElementsAre(u"Exporter"_s));
    window.resize({1399, 200});
    EXPECT_THAT(window.texts(), IsEmpty());
    // Without its text the action must still be found under its label, or an icon alone would have
    // no name.
    EXPECT_TRUE(window.shows(u"Exporter"));

    // The empty view among the four children gets no divider: three actions have two gaps between
    // them, not three.
    window.show(TempiSingleLineToolbar{.children = {action, View(), action, action}});
    EXPECT_EQ(dividers(window), 2);
}

// The row aligns its children at the bottom, so equal bottoms alone would prove little. Equal tops
// and heights of the two labels show that the frame is built like the text field, label included.
TEST(Kit, AFramedTriggerLinesUpWithTheTextFieldsOfItsRow) {
    const View trigger = TempiFilterTrigger{
        .name = u"zone"_s, .title = u"Fuseau horaire"_s, .value = u"Douala"_s, .icon = Icons::public_, .onTap = [] {}};
    ViewDriver window(Row{.gap = 12,
                          .align = Cross::end,
                          .children = {Expanded{.child = TextField{.name = u"start"_s, .label = u"Début"_s}},
                                       Expanded{.child = FieldFrame{.label = u"Fuseau"_s, .child = trigger}}}});
    EXPECT_EQ(window.bounds(u"Fuseau").top(), window.bounds(u"Début").top());
    EXPECT_EQ(window.bounds(u"Fuseau").height(), window.bounds(u"Début").height());
    EXPECT_EQ(window.bounds(u"zone").height(), kControlHeight);
    EXPECT_EQ(window.bounds(u"zone").bottom(), window.bounds(u"start").bottom());
}

// The line is built once and never shown again with another view, so a new colour can only come
// from its following the theme.
TEST(Kit, AnErrorLineFollowsTheErrorColourOfTheChosenTheme) {
    ViewDriver window(ErrorLine{.name = u"failure"_s, .text = u"Chargement impossible."_s});
    // Reads the colour from the text's view in the tree, not from pixels, which softened letter
    // edges would blur. If the text were missing, the invalid default colour would be returned and
    // the comparison would fail.
    const auto ink = [&window] {
        QColor color;
        window.host().root().visit([&](Element& element) {
            if (const Text* text = element.view().as<Text>(); text && text->text == u"Chargement impossible.")
                color = text->style.color;
            return true;
        });
        return color;
    };
    for (const auto mode : {TempiThemeMode::light, TempiThemeMode::dark}) {
        processWide<TempiThemeChoice>().set(mode);
        // The theme's change is given 400 ms before the ink is read, so that the colour compared
        // is the one the change ends on.
        advance(400ms);
        EXPECT_EQ(ink(), TempiThemeColors::of(mode).error());
    }
    EXPECT_THAT(window.texts(u"failure"), ElementsAre(u"Chargement impossible."_s));
}

// The tap on the disabled Mois must neither report nor close the menu: the tap on Jour right after
// it needs the menu still open to report its index 0.
TEST(Kit, ADisabledChoiceOfADropdownCannotBePicked) {
    QList<int> reported;
    ViewDriver window(Column{.children = {Dropdown{.label = u"Période"_s,
                                                   .choices = {{u"Jour"_s}, {.label = u"Mois"_s, .enabled = false}},
                                                   .onChanged = [&](int value) { reported.append(value); }}}});
    window.press(Qt::Key_Tab);
    window.press(Qt::Key_Space);
    window.tap(u"Mois");
    window.tap(u"Jour");
    EXPECT_THAT(reported, ElementsAre(0));
}

// Tells literal text from rendered markup by width. Were the tags interpreted, the name would be
// about as wide as the plain `A & B`; written out, it takes more than twice that.
TEST(Kit, MarkupInANameStaysText) {
    const QString name = u"<b>A & B</b>"_s;
    const QString plain = u"A & B"_s;
    ViewDriver window(Column{.align = Cross::start,
                             .children = {Text{.name = u"marked"_s, .text = name}, Text{.text = plain},
                                          Button{.name = u"button"_s, .label = name, .tooltip = name},
                                          Button{.name = u"plain button"_s, .label = plain},
                                          Dropdown{.name = u"menu"_s, .choices = {{name}}, .onChanged = [](int) {}}}});
    const int plainWidth = window.bounds(plain).width();
    EXPECT_GT(window.bounds(u"marked").width(), 2 * plainWidth);
    // The two buttons differ only in their label as far as width goes, so their padding cancels
    // out and the difference is that of the texts.
    EXPECT_GT(window.bounds(u"button").width(), window.bounds(u"plain button").width() + plainWidth);
    // The tooltip and the menu row are separate ways for a name to reach the screen, so both are
    // opened and checked as well. The tooltip appears only after the mouse has rested, hence the
    // second that passes.
    window.hover(u"button");
    advance(1s);
    EXPECT_THAT(window.texts(u"tempi-tooltip"), ElementsAre(name));
    window.tap(u"menu");
    EXPECT_GT(window.bounds(name).width(), 2 * plainWidth);
}

// Covers the whole round of a form: a refusal is shown, the first refused field takes the focus,
// and the message goes while the user types.
TEST(Kit, AFormShowsItsRefusalsAndFocusesTheFirst) {
    const Form form;
    const auto code = makeTextController();
    // A validator returns the message to show, or nothing when the text is accepted.
    const Validator sixDigits = [](const QString& text) {
        return text.size() == 6 ? std::nullopt : std::optional(u"Six chiffres."_s);
    };
    ViewDriver window(Provide{
        form,
        Column{.children = {
                   TextField{.name = u"note"_s, .lines = 3},
                   TextField{.controller = code, .label = u"Code"_s, .digitsOnly = true, .validator = sixDigits}}}});
    window.fill(u"note", u"vu"_s);
    EXPECT_FALSE(form.validate());
    pump();
    EXPECT_TRUE(window.shows(u"Six chiffres."));
    // Typed without choosing a field: the digits reach the code only if `validate` moved the focus
    // there from the note filled before. The letter is dropped because of `digitsOnly`, which
    // leaves the six digits the validator asks for.
    window.type(u"12a3456"_s);
    EXPECT_FALSE(window.shows(u"Six chiffres."));
    EXPECT_EQ(code->value(), u"123456"_s);
    // Filling replaces the former content instead of adding to it, so the value is 7 and not
    // 1234567.
    window.fill(u"Code", u"7"_s);
    EXPECT_EQ(code->value(), u"7"_s);
}

// In a dialog, a vanishing message must not pull the buttons up under the user's mouse, so the
// room it took is kept.
TEST(Kit, AFieldOfADialogKeepsTheRoomOfAMessageThatGoesAsOneTypes) {
    const Form form;
    Opener window([form](const Context& context) {
        // The form is captured by value at each level because the dialog outlives these lambdas'
        // scopes. The copies stand for one form: validating the button's copy refuses the field
        // provided with another.
        tempiShowDialog(context, {}, [form](Context, Close<>) {
            const Validator named = [](const QString& text) {
                return text.isEmpty() ? std::optional(u"Nom requis."_s) : std::nullopt;
            };
            return DialogBody{.title = u"Équipe"_s,
                              .content = Provide{form, TextField{.name = u"name"_s, .validator = named}},
                              .actions = {Button{.label = u"Créer"_s, .onTap = [form] { form.validate(); }}}};
        });
    });
    const QRect before = window.bounds(u"Créer");
    window.tap(u"Créer");
    ASSERT_TRUE(window.shows(u"Nom requis."));
    // Taken while the message is shown. The button moves down once, when the message appears, and
    // must be at this very place after the message has gone.
    const QRect refused = window.bounds(u"Créer");
    EXPECT_GT(refused.top(), before.top());
    window.fill(u"name", u"Ventes"_s);
    EXPECT_FALSE(window.shows(u"Nom requis."));
    EXPECT_EQ(window.bounds(u"Créer"), refused);
}

// Both messages are asked for at once, but only the first may be on screen; the second waits its
// turn.
TEST(Kit, MessagesQueueAndAPersistentOneWaitsForItsAction) {
    bool retried = false;
    Opener window([&](const Context& context) {
        showMessage(context, u"Un"_s);
        showMessage(context, {.text = u"Deux"_s, .persistent = true, .actionLabel = u"Réessayer"_s, .onAction = [&] {
                                  retried = true;
                              }});
    });
    EXPECT_THAT(window.texts(u"tempi-message"), ElementsAre(u"Un"_s));
    // A minute is far more than the first message needs to leave, and it would also take the
    // second away if a persistent message were timed like the others.
    advance(1min);
    window.tap(u"Réessayer");
    EXPECT_TRUE(retried);
    EXPECT_FALSE(window.shows(u"tempi-message"));
}

// A future that ends without a choice answers `nullopt`, whether the overlay was closed with
// Escape or by a click beside it. Both results are held in optionals, as they are filled only when
// the opener's action runs.
TEST(Kit, AContextMenuAndASheetAnswerWhatIsChosenAndNothingWhenDismissed) {
    std::optional<Future<std::optional<QString>>> menu;
    std::optional<Future<std::optional<int>>> sheet;
    Opener window([&](const Context& context) {
        // The opener's own tap finds `menu` empty and opens the menu; later taps on Ouvrir find it
        // filled and open the sheet.
        if (!menu)
            menu = tempiShowContextMenu<QString>(
                context, {{u"edit"_s, {.label = u"Modifier"_s}}, {u"drop"_s, {.label = u"Supprimer"_s}}}, {300, 200});
        else
            sheet = tempiShowBottomSheet<int>(context, {}, [](Context, Close<int> close) {
                return DialogBody{.title = u"Filtres"_s,
                                  .actions = {Button{.label = u"Trois"_s, .onTap = [=] { close(3); }}}};
            });
    });
    // The menu opens below a point counted as one pixel high, at a gap of 4, which makes 205.
    EXPECT_EQ(window.bounds(u"tempi-menu").top(), 200 + 1 + 4);
    window.press(Qt::Key_Escape);
    EXPECT_EQ(wait(*menu), std::nullopt);

    window.tap(u"Ouvrir");
    window.clickAt({5, 5});
    EXPECT_EQ(wait(*sheet), std::nullopt);
    // Opens a second sheet, whose future replaces the one already answered, so the wait below
    // concerns this sheet and not the dismissed one.
    window.tap(u"Ouvrir");
    window.tap(u"Trois");
    EXPECT_EQ(wait(*sheet), 3);
}

// Content of 3000 px cannot fit, so the dialog stops at its greatest height and scrolls inside,
// with its button still in reach.
TEST(Kit, ATallDialogScrollsAndFollowsMasking) {
    Opener window([](const Context& context) {
        tempiShowDialog(context, {}, [](Context, Close<> close) {
            return DialogBody{.content =
                                  TempiPrivateContent{.child = Box{.height = 3000, .child = Text{.text = u"Awa"_s}}},
                              .actions = {Button{.label = u"OK"_s, .onTap = close}}};
        });
    });
    // The height is capped at 92 hundredths of the window's 720, which whole-number division makes
    // 662.
    EXPECT_EQ(window.bounds(u"tempi-dialog").size(), QSize(600, 720 * 92 / 100));
    window.tap(u"Awa");
    // Masking is switched while the dialog is open, so its content must follow without being
    // opened again. Only what lies in the private part disappears; the button stays.
    tempiSetPrivacyMaskingEnabled(true);
    pump();
    EXPECT_FALSE(window.shows(u"Awa"));
    EXPECT_TRUE(window.shows(u"OK"));
    window.clickAt({5, 5});
    EXPECT_FALSE(window.shows(u"OK"));
}

// The close button carries the name given by the dialog, so it can be found among others, and
// closing with it answers like a dismissal, never like one of the actions.
TEST(Kit, ADialogNamesItsCloseButtonWhichAnswersNothing) {
    std::optional<Future<std::optional<int>>> dialog;
    Opener window([&](const Context& context) {
        dialog = tempiShowDialog<int>(context, {}, [](Context, Close<int> close) {
            return DialogBody{.title = u"Agent"_s,
                              .closable = true,
                              .closeName = u"tempi-agent-close"_s,
                              .actions = {Button{.label = u"Trois"_s, .onTap = [=] { close(3); }}}};
        });
    });
    ASSERT_TRUE(window.shows(u"tempi-agent-close"));
    window.tap(u"tempi-agent-close");
    EXPECT_EQ(wait(*dialog), std::nullopt);
    EXPECT_FALSE(window.shows(u"Trois"));
}

TEST(Kit, EnterConfirmsUnlessThatDestroysAndPressesADialogsFilledButtonFromAField) {
    // Return closes the question in both tones, but with `danger` it answers false, so a hasty
    // Enter never destroys anything.
    for (const auto& [tone, confirmed] : {std::pair{Tone::accent, true}, std::pair{Tone::danger, false}}) {
        std::optional<Future<bool>> answer;
        Opener window([&](const Context& context) {
            answer =
                confirm(context, {.title = u"Archiver ?"_s, .message = u"Le membre sera archivé."_s, .tone = tone});
        });
        window.press(Qt::Key_Return);
        EXPECT_EQ(wait(*answer), confirmed);
        EXPECT_FALSE(window.shows(u"Archiver ?"));
    }

    QStringList pressed;
    // Makes the action for an opener from the two things that vary. They are captured by value
    // because they are parameters of this lambda and gone when the dialog is built, whereas
    // `pressed` belongs to the test and is shared by all the windows.
    const auto dialog = [&](Callback<> onSubmitted, bool saving) {
        return [&, onSubmitted, saving](const Context& context) {
            tempiShowDialog(context, {}, [&, onSubmitted, saving](Context, Close<> close) {
                return DialogBody{
                    .title = u"Horaires"_s,
                    .content = Column{.children = {TextField{.name = u"start"_s, .onSubmitted = onSubmitted},
                                                   TextField{.name = u"note"_s, .lines = 3}}},
                    .actions = {
                        Button{.label = u"Annuler"_s, .onTap = close},
                        Button{.label = u"Enregistrer"_s, .kind = ButtonKind::filled, .busy = saving, .onTap = [&] {
                                   pressed.append(u"save"_s);
                               }}}};
            });
        };
    };
    {
        Opener window(dialog({}, false));
        // Enter in a field of several lines does not press the filled button. In the single-line
        // field below it does, and the dialog stays open since that button's handler does not
        // close it.
        window.fill(u"note", u"a"_s);
        window.press(Qt::Key_Return);
        EXPECT_THAT(pressed, IsEmpty());
        window.fill(u"start", u"08:00"_s);
        window.press(Qt::Key_Return);
        EXPECT_THAT(pressed, ElementsAre(u"save"));
        EXPECT_TRUE(window.shows(u"Horaires"));
    }
    {
        // A field that submits on its own keeps Enter; a busy button is not pressed twice.
        Opener window(dialog([&] { pressed.append(u"field"_s); }, false));
        window.fill(u"start", u"08:00"_s);
        window.press(Qt::Key_Return);
        // `pressed` goes on growing from block to block: `save` is left from the window before,
        // and only `field` is new.
        EXPECT_THAT(pressed, ElementsAre(u"save", u"field"));
    }
    {
        Opener window(dialog({}, true));
        window.fill(u"start", u"08:00"_s);
        window.press(Qt::Key_Return);
        // Still the two entries from before: the busy button ignored Enter.
        EXPECT_EQ(pressed.size(), 2);
    }
    // Before anything inside has the focus.
    Opener window([&](const Context& context) {
        tempiShowDialog(context, {}, [&](Context, Close<>) {
            return DialogBody{.title = u"Mode"_s,
                              .content = Text{.text = u"Passer en observation ?"_s},
                              .actions = {Button{.label = u"Confirmer"_s, .kind = ButtonKind::filled, .onTap = [&] {
                                                     pressed.append(u"confirm"_s);
                                                 }}}};
        });
    });
    window.press(Qt::Key_Return);
    EXPECT_EQ(pressed.last(), u"confirm");
}

// Follows one row of avatars from masked to shown. Two share a good address, one gets a broken
// picture and one has an address that is not fetched at all.
TEST(Kit, AnAvatarFetchesItsPhotoOnceAndNeverWhileMasked) {
    // Twice as wide as high, so that the size held in the cache also shows whether the proportions
    // were kept.
    const QByteArray png = encodedPicture({800, 400}, Qt::red);
    const auto transport = ScriptedTransport::install();
    const auto avatar = [](const QString& url) { return TempiMemberAvatar{u" élodie"_s, url}; };
    const QString good = u"https://photos.test/a.png"_s;

    tempiSetPrivacyMaskingEnabled(true);
    ViewDriver window(Row{.children = {avatar(good), avatar(good), avatar(u"https://photos.test/bad"_s),
                                       avatar(u"file:///etc/hosts"_s)}});
    EXPECT_EQ(window.count(u"Avatar anonyme"), 4);
    EXPECT_THAT(transport->requests, IsEmpty());

    transport->replyWith({.status = 200, .body = png});
    // The second answer is cut after 60 bytes and cannot be decoded. Only two answers are queued
    // for four avatars: the shared address is asked for once, and the file address never reaches
    // the transport.
    transport->replyWith({.status = 200, .body = png.left(60)});
    tempiSetPrivacyMaskingEnabled(false);
    pump();
    EXPECT_EQ(window.count(u"tempi-picture"), 2);
    // The two avatars without a picture fall back on the initial, taken from the name without its
    // leading space and made a capital.
    EXPECT_EQ(window.count(u"É"), 2);
    // The picture is held reduced, not as it came: 800 by 400 becomes 192 by 96.
    EXPECT_EQ(processWide<ImageCache>().held(tempiMemberAvatarImage(good)).size(), QSize(192, 96));

    // A picture survives the first sweep after its use and is dropped by the second. The avatars
    // on screen keep theirs, as what they show does not depend on the cache still holding it.
    advance(ImageCache::kSweepPeriod);
    EXPECT_GT(processWide<ImageCache>().heldBytes(), 0);
    advance(ImageCache::kSweepPeriod);
    EXPECT_EQ(processWide<ImageCache>().heldBytes(), 0);
    EXPECT_EQ(window.count(u"tempi-picture"), 2);
}

/// The widgets of a window, each followed, to tell those that stayed from those made anew.
QList<QPointer<QWidget>> widgetsOf(const WindowDriver& window) {
    QList<QPointer<QWidget>> widgets;
    // The search goes through all levels below the host, but the host itself is not in the list.
    for (QWidget* widget : window.host().findChildren<QWidget*>()) widgets.append(widget);
    return widgets;
}

// A QPointer turns null when its widget is destroyed, so this counts the widgets still alive,
// hidden ones included.
int stayed(const QList<QPointer<QWidget>>& widgets) {
    return int(std::ranges::count_if(widgets, [](const QPointer<QWidget>& widget) { return !widget.isNull(); }));
}

TEST(Kit, WhatArrivesLaterAddsItsOwnWidgetsAndLeavesThoseShown) {
    // A picture fades in over its placeholder, which stays until the picture is whole.
    const auto transport = ScriptedTransport::install();
    // The answer is held back so that the placeholder can be seen first and the moment of arrival
    // is chosen by the test.
    Completer<HttpResponse> answer = transport->hold();
    ViewDriver window(Align{
        .child = Box{.width = 80,
                     .height = 60,
                     .child = CvNetworkImageTransition{.source = {u"https://photos.test/a.png"_s, QSize(160, 120)},
                                                       .placeholder = Text{.name = u"attente"_s, .text = u"…"_s}}}});
    ASSERT_TRUE(window.shows(u"attente"));
    auto before = widgetsOf(window);
    answer.complete({.status = 200, .body = encodedPicture({160, 120}, Qt::red)});
    pump();
    EXPECT_TRUE(window.shows(u"tempi-picture") && window.shows(u"attente"));
    // All the former widgets are still alive and exactly one has come in addition. A view built
    // anew would look the same but would lose widgets here.
    EXPECT_EQ(stayed(before), before.size());
    EXPECT_EQ(widgetsOf(window).size(), before.size() + 1);
    advance(1s);
    EXPECT_TRUE(window.shows(u"tempi-picture"));
    EXPECT_FALSE(window.shows(u"attente"));

    // The chips' counts come as badges beside the discs shown without them.
    const auto bar = [](std::optional<TempiPlatformCounts> counts) {
        return TempiAgentsPlatformFilterBar{.counts = counts};
    };
    window.show(bar(std::nullopt));
    EXPECT_FALSE(window.shows(u"Windows, 2"));
    before = widgetsOf(window);
    window.show(bar(TempiPlatformCounts{.all = 5, .windows = 2, .android = 1, .other = 2}));
    EXPECT_TRUE(window.shows(u"Windows, 2"));
    // The counts are 5, 2, 1 and 2, so the text 2 stands on two badges.
    EXPECT_EQ(window.count(u"2"), 2);
    EXPECT_EQ(stayed(before), before.size());
}

/// A spinner of `size` px in `ink` whose arc starts at `start` and goes `span` sixteenths of a degree, stroked on
/// `ground` where `box` lies on a window of `scale` device pixels to the logical one: the device pixels around it.
QImage strokedSpinner(const QRect& box, double scale, QColor ground, int size, QColor ink, int start, int span) {
    // The box may start between device pixels, so the area is widened outward to whole ones. The
    // painter is then moved by the part that was cut off: a box at 11 on a scale of 1.5 starts at
    // 16.5, the picture at 16, and the stroke 0.5 further in.
    const QRect pixels = QRectF(QPointF(box.topLeft()) * scale, QSizeF(box.size()) * scale).toAlignedRect();
    QImage stroked(pixels.size(), QImage::Format_RGB32);
    stroked.fill(ground);
    QPainter painter(&stroked);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.x() * scale - pixels.x(), box.y() * scale - pixels.y());
    painter.scale(scale, scale);
    // A tenth of the size, but at least 2 px: a spinner of 18 gets 2 rather than 1.8.
    const double width = std::max(2.0, size / 10.0);
    // A pen paints half its width on either side of the line, so the ring is made smaller by one
    // width and centred; its outer edge then just touches the box.
    QRectF ring(0, 0, size - width, size - width);
    ring.moveCenter(QRectF(0, 0, size, size).center());
    painter.setPen(QPen(withAlpha(ink, 0.18), width));
    painter.drawEllipse(ring);
    // Drawn after the faint full ring, so that the arc lies over it.
    painter.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, start, span);
    return stroked;
}

/// How far apart two pictures of one size are, in levels of the channel that differs most.
int farthestChannel(const QImage& one, const QImage& other) {
    // Goes by the first picture's size, so the second must not be smaller. Transparency is not
    // compared.
    int farthest = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            farthest = std::max({farthest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))});
        }
    return farthest;
}

TEST(Kit, SpinnersPaintTheirRingAndArcWhereverTheyStandAtEachPlaceOfTheirTurn) {
    const QColor ink(0x1B, 0x5E, 0x20);
    const QColor other(0xC6, 0x28, 0x28);
    // The name finds the spinner's box in the window again, and the ink and the spinner tell the
    // reference how to stroke it.
    struct Shown {
        QString name;
        QColor ink;
        Spinner spinner;
    };
    const QList<Shown> spinners{{u"large"_s, ink, Spinner{.inheritsColor = true}},
                                {u"small"_s, ink, Spinner{.size = 18, .inheritsColor = true}},
                                {u"other"_s, other, Spinner{.inheritsColor = true}},
                                {u"filled"_s, ink, Spinner{.value = 0.7, .inheritsColor = true}}};
    // The ink reaches a spinner only through the text style provided around it, as each of them is
    // set to inherit its colour.
    Views row;
    for (const Shown& shown : spinners)
        row.append(Provide{TextStyle{.color = shown.ink}, Box{.name = shown.name, .child = shown.spinner}});
    ViewDriver window(Align{.child = Row{.gap = 16, .children = row}});

    // At whole hundredths of a second, where a turning spinner's places lie: none is lost between them.
    advance(10ms - elapsed() % 10ms);
    // The steps add up, so the pictures are taken 0, 10, 260 and 1160 ms after the start. The last
    // step is one full turn of 900 ms and must bring the spinners back to the same place.
    for (const Duration later : {0ms, 10ms, 250ms, 900ms}) {
        advance(later);
        const QImage picture = window.picture();
        const double scale = double(picture.width()) / window.host().width();
        // Copied where it was stroked apart, each softened pixel may be a level off. Where the window's widgets fall
        // between device pixels, a stroke apart lands only near where Qt's does, some tens of levels apart on the
        // ring's edges; a picture copied there a fraction of a pixel aside is off by twice as much or more.
        const int farthest = scale == std::round(scale) ? 1 : 40;
        // The part of the turn already done, from 0 up to but not including 1. It is computed from
        // the same clock the window runs on, and nothing may advance between the picture and this
        // line.
        const double turned = double((elapsed() % 900ms).count()) / double(Duration(900ms).count());
        for (const Shown& shown : spinners) {
            const QRect box = window.bounds(shown.name);
            // Qt counts angles in sixteenths of a degree, 5760 to a circle, anticlockwise from
            // three o'clock. A quarter, 1440, is the top, where a spinner with a value stays; a
            // turning one goes clockwise from there, so after a quarter of its turn it starts at
            // 0.
            const int start = shown.spinner.value ? 1440 : int(5760 * (0.25 - turned));
            // Negative, so that the arc runs clockwise. Without a value it covers 0.3 of the
            // circle, which is -1728 or 108 degrees.
            const int span = -int(5760 * shown.spinner.value.value_or(0.3));
            const QRect pixels = QRectF(QPointF(box.topLeft()) * scale, QSizeF(box.size()) * scale).toAlignedRect();
            // The ground is read from the corner of the copied area, which a round ring leaves
            // unpainted, so the reference does not depend on the theme.
            const QImage expected = strokedSpinner(box, scale, picture.pixelColor(pixels.topLeft()), shown.spinner.size,
                                                   shown.ink, start, span);
            EXPECT_LE(farthestChannel(picture.copy(pixels), expected), farthest)
                << shown.name.toStdString() << " at " << later.count();
        }
    }
}

TEST(Kit, APictureFittedAsItLoadsPaintsAsOneFittedAsItIsPainted) {
    // A pattern that changes from pixel to pixel, so that the slightest difference in scaling or
    // placing shows up in the comparison. PNG stores it without loss.
    QImage stripes(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(stripes.save(&buffer, "PNG"));
    const auto transport = ScriptedTransport::install();
    // One answer for two windows: the second must take the picture from the cache.
    transport->replyWith({.status = 200, .body = png});
    const View picture =
        Align{.child = Box{.width = 90,
                           .height = 50,
                           .child = CvNetworkImageTransition{
                               .source = {u"https://photos.test/stripes.png"_s, QSize(400, 300)}, .radius = 6}}};

    // Here the picture arrives after the window is built and fades in, so a second passes before
    // it is compared.
    ViewDriver loaded(picture);
    advance(1s);
    ASSERT_TRUE(loaded.shows(u"tempi-picture"));
    // No time passes for this window: the picture is already held, so it must be whole from the
    // start, without a fade that would make the two differ.
    ViewDriver held(picture);
    ASSERT_TRUE(held.shows(u"tempi-picture"));
    EXPECT_EQ(transport->requests.size(), 1);
    EXPECT_EQ(loaded.picture(), held.picture());
}

// Warming fetches ahead for a long list, so it has to be bounded, spread over turns and stopped by
// masking even halfway.
TEST(Kit, WarmingAvatarsFetchesTheFirstPhotosOnlyAFewATurnAndNoneWhileMasked) {
    const auto transport = ScriptedTransport::install();
    QList<TempiAgentProfile> agents(100);
    for (int i = 0; i < agents.size(); ++i) agents[i].avatarUrl = u"https://photos.test/%1.png"_s.arg(i);
    // A blank address asks for nothing, yet its agent still counts among those considered.
    agents[1].avatarUrl = u"  "_s;

    tempiSetPrivacyMaskingEnabled(true);
    tempiWarmMemberAvatars(agents);
    pump();
    // The call made while masked is not kept for later either, since the count further down covers
    // only the second call.
    EXPECT_THAT(transport->requests, IsEmpty());
    tempiSetPrivacyMaskingEnabled(false);
    // The answers are never given, as only the requests matter here.
    for (int i = 0; i < 64; ++i) transport->hold();
    tempiWarmMemberAvatars(agents);
    pump();
    // The first 64 of the 100 agents are considered, and the blank one among them leaves 63
    // requests.
    EXPECT_EQ(transport->requests.size(), 63);

    // Masked while the photos are asked for a screen of cards a turn: the first screen's alone were asked for.
    for (int i = 0; i < agents.size(); ++i) agents[i].avatarUrl = u"https://photos.test/other-%1.png"_s.arg(i);
    for (int i = 0; i < 16; ++i) transport->hold();
    tempiWarmMemberAvatars(agents);
    // The first 16 are asked for within the call itself, before any pump. The rest wait for later
    // turns, and masking in between must cancel them.
    EXPECT_EQ(transport->requests.size(), 63 + 16);
    tempiSetPrivacyMaskingEnabled(true);
    pump();
    EXPECT_EQ(transport->requests.size(), 63 + 16);
}

// The panel appears after the mouse has rested for one second, and whatever disturbs that rest
// hides it and starts the wait again. A touch never brings it up.
TEST(Kit, TheStationaryTooltipWaitsForAStillMouse) {
    constexpr auto kPanel = u"tempi-stationary-tooltip-panel";
    ViewDriver window(Align{Qt::AlignBottom, TempiStationaryTooltip{.message = u"SA : 5\nSD : 2"_s,
                                                                    .child = Box{.width = 100, .height = 40}}});
    window.touch({10, 700});
    advance(2s);
    EXPECT_FALSE(window.shows(kPanel));

    window.moveTo({10, 700});
    advance(900ms);
    // This move, after 900 ms, starts the second over: another 900 ms are not enough, and the 100
    // ms that follow complete it.
    window.moveTo({12, 700});
    advance(900ms);
    EXPECT_FALSE(window.shows(kPanel));
    advance(100ms);
    // The child is 40 px high at the bottom of a window of 720, so it starts at 680. The panel
    // ends 8 px above it, and the last 1 is there because the bottom of a QRect is its last row
    // inside. Across, the panel starts at the mouse.
    EXPECT_EQ(window.bounds(kPanel).bottomLeft(), QPoint(12, 680 - 8 - 1));
    window.wheel({12, 700}, 1);
    EXPECT_FALSE(window.shows(kPanel));
    // The mouse has not moved since the wheel turned, so resting on is enough for the panel to
    // come back.
    advance(1s);
    EXPECT_TRUE(window.shows(kPanel));
    window.resize({1000, 720});
    EXPECT_FALSE(window.shows(kPanel));
    advance(1s);
    EXPECT_TRUE(window.shows(kPanel));
    processWide<AppLifecycle>().inFront.set(false);
    pump();
    EXPECT_FALSE(window.shows(kPanel));
    window.moveTo({500, 100});
    advance(2s);
    EXPECT_FALSE(window.shows(kPanel));
}

// The restart key, not the message, decides whether a rebuilt tooltip is the same. The text stays
// equal throughout, so only the new date can hide the panel and start the wait again.
TEST(Kit, TheStationaryTooltipStaysForTheSameContentAndStartsAgainForANewOne) {
    constexpr auto kPanel = u"tempi-stationary-tooltip-panel";
    const auto tooltip = [](const QString& message, const QString& restartKey) {
        return Align{.child = TempiStationaryTooltip{.message = message,
                                                     .restartKey = restartKey,
                                                     .child = Box{.name = u"day"_s, .width = 100, .height = 40}}};
    };
    const QString tall = u"Une ligne\n"_s.repeated(100);
    ViewDriver window(tooltip(tall, u"2026-03-18"_s));
    window.hover(u"day");
    advance(1s);
    // A hundred lines are taller than the window, so the panel has to be limited to the window's
    // height less 24.
    EXPECT_LE(window.bounds(kPanel).height(), 720 - 24);
    window.show(tooltip(tall, u"2026-03-18"_s));
    EXPECT_TRUE(window.shows(kPanel));
    window.show(tooltip(tall, u"2026-03-19"_s));
    EXPECT_FALSE(window.shows(kPanel));
    advance(1s);
    EXPECT_TRUE(window.shows(kPanel));

    const Text shown = tempiStationaryTooltipText(u"Solde\nSA : 5 j"_s, {});
    EXPECT_EQ(shown.text, u"Solde\nSA : 5 j\n"_s);
    // The first line and its line break take six characters, so the bold part starts at 6 and
    // covers the four of `SA :`, leaving the value in normal weight. The text also gains a line
    // break at its end.
    EXPECT_THAT(shown.spans, ElementsAre(TextSpan{6, 4, {.weight = 700}}));
}

// Pairs eight inks with four grounds in three themes and asks for a contrast of 4.5, the WCAG
// minimum for ordinary text. A colour changed in the theme has to hold against all its
// counterparts.
TEST(Theme, EveryInkIsReadableOnEveryGround) {
    const auto luminance = [](const QColor& color) {
        // Undoes the sRGB curve, since brightness adds up only in linear light.
        const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        // The 0.05 that the contrast formula adds to both sides is already included, so two
        // results can be divided directly: white gives 1.05 and black 0.05, a contrast of 21.
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF()) + 0.05;
    };
    for (const auto mode : {TempiThemeMode::dark, TempiThemeMode::grey, TempiThemeMode::light}) {
        const auto& c = TempiThemeColors::of(mode);
        // The ratio is taken both ways and the greater kept, because inks are lighter than their
        // ground in some themes and darker in others.
        for (const QColor& ink : {c.text, c.muted, c.accent, c.synthesis, c.team, c.payroll, c.admin, c.error()})
            for (const QColor& ground : {c.background, c.panel, c.surface, c.surface2})
                EXPECT_GE(std::max(luminance(ink) / luminance(ground), luminance(ground) / luminance(ink)), 4.5)
                    << ink.name().toStdString() << " on " << ground.name().toStdString();
    }
}

} // namespace
} // namespace tempi
