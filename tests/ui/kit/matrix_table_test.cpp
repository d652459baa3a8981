/*
 * Drives the matrix table in a simulated window and checks its column widths, both orientations,
 * stored settings, cells, titles and height. Tests build tables over `agents()` rows, act on the
 * column grips by mouse, keyboard or accessibility, and read the outcome back through `widths()`.
 * Settings go to the fake platform's preferences under one fixed key, which `stored()` reads; a
 * restart followed by a new window shows what survives. Two tests skip the window and ask the grid
 * and the preferences objects directly.
 */
#include "ui/kit/tempi_matrix_table.h"

#include <QAccessibleValueInterface>
#include <QApplication>
#include <QKeyEvent>

#include "kit_sheet.h"
#include "support/platform/fake_platform.h"
#include "support/ui/pictures.h"
#include "ui/kit/tempi_matrix_grid.h"
#include "ui/kit/tempi_matrix_preferences.h"
#include "ui/kit/theme.h"

namespace tempi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const TempiMatrixPlace kPlace{u"user-1|workspace-1|clientOwner|false"_s, u"sav"_s};
// Titles with the characters that joined titles and scope keys hold.
const QStringList kTitles{u"Agent"_s, u"Catégorie"_s, u"Note / 5"_s, u"Réponses"_s, u"Prime"_s};
// Spelled out rather than built with `tempiMatrixPageKey`, so a change to the key's order of
// section, titles and identity fails these tests instead of passing unseen.
const QString kStorageKey =
    u"tempi.presentation.v1.matrix.sav.Agent|Catégorie|Note / 5|Réponses|Prime.user-1|workspace-1|clientOwner|false"_s;

// Cell texts give agent and field: agent 2's second field reads "2.2". `cells` counts the agent's
// name too and has to match the number of titles; a count of 0 gives an empty list, not a null
// pointer.
TempiMatrixRows agents(int count, int cells = int(kTitles.size())) {
    auto rows = std::make_shared<QList<TempiMatrixRow>>();
    for (int agent = 1; agent <= count; ++agent) {
        TempiMatrixRow row{{.text = u"Agent %1"_s.arg(agent)}};
        for (int cell = 1; cell < cells; ++cell) row.append({.text = u"%1.%2"_s.arg(agent).arg(cell)});
        rows->append(row);
    }
    return rows;
}

View table(const TempiMatrixRows& rows = agents(3), const QStringList& titles = kTitles) {
    return TempiMatrixTable{.name = u"tempi-sav-table"_s,
                            .titles = titles,
                            .rows = rows,
                            .emptyText = u"Aucune réponse SAV pour cette période."_s,
                            .place = kPlace};
}

QString grip(int column) {
    return u"tempi-resize-column-"_s + QString::number(column);
}

/// The widths of the columns, as their grips show them: each lies against its column's right edge.
QList<int> widths(const WindowDriver& window) {
    pump();
    QList<int> found;
    int edge = window.bounds(u"tempi-matrix-grid").left();
    for (int column = 0; window.shows(grip(column)); ++column) {
        // QRect::right() is the last pixel inside, hence the + 1. std::exchange then returns the
        // previous edge while storing the new one: with edges at 190 and 346, the second column is
        // 346 - 190 = 156.
        const int right = window.bounds(grip(column)).right() + 1;
        found.append(right - std::exchange(edge, right));
    }
    return found;
}

QAccessibleInterface* spoken(const WindowDriver& window, int column) {
    return QAccessible::queryAccessibleInterface(window.host().findChild<QWidget*>(grip(column)));
}

void pressHeld(Qt::Key key) {
    // The last argument marks the event as an auto-repeat, as from a key held down. It goes to
    // whichever widget has the focus, so a test must tap a grip first.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    pump();
}

void doubleClick(const WindowDriver& window, int column) {
    QWidget* target = window.host().findChild<QWidget*>(grip(column));
    const QPointF middle = QRectF(target->rect()).center();
    QMouseEvent event(QEvent::MouseButtonDblClick, middle, target->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                      {});
    QApplication::sendEvent(target, &event);
    pump();
}

QString stored() {
    const Json value = fakePlatform().preferences.values.value(kStorageKey);
    return value.isString() ? value.asString() : QString();
}

TEST(MatrixPicture, StandardAndTransposedInEveryTheme) {
    // Tall enough for both tables and the empty one.
    ViewDriver window(kitMatrixSheet(), {1280, 1100});
    window.hover(u"Jean-Marc Ekwalla");
    takePictures(window, u"kit-matrix"_s);
    window.moveTo({1, 1});
    auto& theme = processWide<TempiThemeChoice>();
    theme.set(TempiThemeMode::grey);
    advance(400ms);
    if (const QString folder = qEnvironmentVariable("TEMPIRO_PICTURES"); !folder.isEmpty())
        EXPECT_TRUE(window.picture().save(folder + u"/kit-matrix-grey.png"));
    for (const int width : kSweptWidths) {
        window.resizeInPixels({width, 1100});
        EXPECT_THAT(layoutFaults(window), IsEmpty()) << width;
    }
}

TEST(MatrixTable, AColumnResizedByMouseAndKeyboardComesBackAfterARestart) {
    {
        ViewDriver window(table());
        EXPECT_THAT(widths(window), ElementsAre(190, 156, 156, 156, 156));

        const QPoint handle = window.bounds(grip(1)).center();
        window.drag(handle, handle + QPoint(40, 0));
        window.tap(grip(0));
        // One press is a step of 16, so 190 becomes 206; the two auto-repeats add nothing, or the
        // width would be 238. The tap before it puts the focus on the grip.
        window.press(Qt::Key_Right);
        pressHeld(Qt::Key_Right);
        pressHeld(Qt::Key_Right);
        EXPECT_THAT(widths(window), ElementsAre(206, 196, 156, 156, 156));
        EXPECT_EQ(spoken(window, 0)->text(QAccessible::Value), u"206");

        // The orientations keep their widths apart: the agents' column 0 is not the field "Agent".
        window.tap(u"tempi-matrix-agents-columns");
        EXPECT_TRUE(window.shows(u"Rubrique"));
        window.tap(grip(1));
        window.press(Qt::Key_Left);
        EXPECT_THAT(widths(window), ElementsAre(190, 140, 156, 156));
    }
    // Widths are saved as text with one decimal, under the agent's number or the field's title,
    // and untouched columns are left out.
    EXPECT_EQ(stored(), uR"({"transposed":"true","width.agent:1":"140.0","width.field:Agent":"206.0",)"
                        uR"("width.field:Catégorie":"196.0"})");

    // The end of the block has closed the first window before the restart, so the new one can take
    // its state from the preferences alone.
    restartWorld();
    ViewDriver window(table());
    EXPECT_TRUE(window.shows(u"Rubrique"));
    EXPECT_THAT(widths(window), ElementsAre(190, 140, 156, 156));
    window.tap(u"tempi-matrix-agents-rows");
    EXPECT_FALSE(window.shows(u"Rubrique"));
    EXPECT_THAT(widths(window), ElementsAre(206, 196, 156, 156, 156));
}

TEST(MatrixTable, AGripStepsWithinItsBoundsAndADoubleClickResetsIt) {
    ViewDriver window(table());
    QAccessibleInterface* first = spoken(window, 0);
    ASSERT_NE(first->valueInterface(), nullptr);
    EXPECT_EQ(first->role(), QAccessible::Slider);
    EXPECT_EQ(first->text(QAccessible::Name), u"Largeur de colonne");

    // 596 + 16 would be 612, so the step is cut to the upper bound of 600.
    first->valueInterface()->setCurrentValue(596);
    window.tap(grip(0));
    window.press(Qt::Key_Right);
    EXPECT_EQ(widths(window).first(), 600);
    first->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(widths(window).first(), 600);
    // Steps that come faster than the frames all count.
    for (int step = 0; step < 40; ++step)
        first->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    // 40 steps of 16 make 640, more than the 504 between 600 and the lower bound of 96. Had enough
    // steps been merged, the width would stop above it.
    EXPECT_EQ(widths(window).first(), 96);

    // To the width of any column, the first one included, and saved at once.
    doubleClick(window, 0);
    EXPECT_EQ(widths(window).first(), 156);
    // Resetting saves the width itself and does not remove the entry.
    EXPECT_TRUE(stored().contains(uR"("width.field:Agent":"156.0")"));

    // Other keys are left to the page.
    window.press(Qt::Key_Tab);
    EXPECT_TRUE(window.hasFocus(grip(1)));

    window.hover(grip(2));
    advance(1s);
    EXPECT_TRUE(window.shows(u"Redimensionner la colonne · flèches gauche/droite au clavier"));
}

// A page's own widths: the agent's column narrow, the third field wider, the others the grid's.
const QList<TempiMatrixColumn> kOwnColumns{{.width = 96, .minWidth = 58, .maxWidth = 280}, {}, {.width = 120}};

TEST(MatrixTable, AColumnOfItsOwnOpensAtItsWidthComesBackToItAndKeepsItsBounds) {
    ViewDriver window(TempiMatrixTable{.titles = kTitles, .columns = kOwnColumns, .rows = agents(3), .place = kPlace});
    // `kOwnColumns` has three entries for five titles; the empty one and the two missing ones take
    // the grid's 156. The agent's column opens at its own 96 instead of 190.
    EXPECT_THAT(widths(window), ElementsAre(96, 156, 120, 156, 156));

    const QPoint handle = window.bounds(grip(0)).center();
    window.drag(handle, handle - QPoint(40, 0));
    // 96 - 40 = 56 is held at the column's minimum of 58; then 58 + 400 = 458 is held at 280.
    // These bounds replace the grid's 96 and 600.
    EXPECT_EQ(widths(window).first(), 58);
    window.drag(window.bounds(grip(0)).center(), window.bounds(grip(0)).center() + QPoint(400, 0));
    EXPECT_EQ(widths(window).first(), 280);
    EXPECT_EQ(spoken(window, 0)->valueInterface()->maximumValue().toDouble(), 280);
    EXPECT_EQ(spoken(window, 0)->valueInterface()->minimumValue().toDouble(), 58);

    // Each back to its own width; a column without one to the grid's.
    doubleClick(window, 0);
    doubleClick(window, 2);
    window.drag(window.bounds(grip(1)).center(), window.bounds(grip(1)).center() + QPoint(40, 0));
    doubleClick(window, 1);
    EXPECT_THAT(widths(window), ElementsAre(96, 156, 120, 156, 156));
    EXPECT_TRUE(stored().contains(uR"("width.field:Agent":"96.0")"));

    // A page's width too narrow for its heading opens, and comes back, as wide as the heading needs.
    ViewDriver narrow(TempiMatrixTable{
        .titles = {u"Agent"_s, u"Rang"_s}, .columns = {{}, {.width = 40, .minWidth = 30}}, .rows = agents(1, 2)});
    const int opened = widths(narrow).value(1);
    // A range, since the heading's width depends on the font; both ends lie above the 40 asked
    // for.
    EXPECT_GT(opened, 60);
    EXPECT_LT(opened, 90);

    // A heading of several words is read on two lines rather than widening its column; a single long word widens it.
    ViewDriver long_(TempiMatrixTable{
        .titles = {u"Agent"_s, u"Absences non autorisées"_s, u"Anticonstitutionnellement"_s}, .rows = agents(1, 3)});
    EXPECT_EQ(widths(long_).value(1), 156);
    EXPECT_GT(widths(long_).value(2), 156);

    // A stored width is held within the column's bounds; agents as columns, the grid's own widths.
    fakePlatform().preferences.values[kStorageKey] =
        Json(uR"({"width.field:Agent":"20","width.field:Note / 5":"900"})"_s);
    restartWorld();
    ViewDriver again(TempiMatrixTable{.titles = kTitles, .columns = kOwnColumns, .rows = agents(3), .place = kPlace});
    // The stored 20 rises to the agent column's 58. "Note / 5" has a width of its own but no
    // maximum, so 900 stops at the grid's 600.
    EXPECT_THAT(widths(again), ElementsAre(58, 156, 600, 156, 156));
    again.tap(u"tempi-matrix-agents-columns");
    EXPECT_THAT(widths(again), ElementsAre(190, 156, 156, 156));
}

TEST(MatrixTable, AFieldKeepsItsColourAndGroundInBothOrientations) {
    const QColor amber(0xFFD740);
    const QColor ground(0xFF, 0xD7, 0x40, 26);
    const TempiMatrixTable table{
        .titles = kTitles, .columns = {{}, {.color = amber}, {.color = amber, .ground = ground}}, .rows = agents(2)};
    const TempiMatrixGrid standard(table, false);
    EXPECT_EQ(standard.headingColor(2), amber);
    EXPECT_EQ(standard.ground(1, 2), ground);
    // An explicit ground is used as it is; a colour alone gives a ground of that colour at 0.08,
    // and a field with neither takes the palette colour of its position.
    EXPECT_EQ(standard.ground(1, 1), withAlpha(amber, 0.08));
    EXPECT_EQ(standard.ground(1, 3), withAlpha(tempiMatrixPaletteColor(3), 0.08));
    // Agents as columns, the fields are the rows after the first title and the agents head the columns.
    const TempiMatrixGrid transposed(table, true);
    // Row 1 holds field 2, because the first title has no row of its own here: field = row + 1.
    // Column 2 is an agent, so its heading takes the palette's colour and not the field's amber.
    EXPECT_EQ(transposed.ground(1, 2), ground);
    EXPECT_EQ(transposed.ground(0, 2), withAlpha(amber, 0.08));
    EXPECT_EQ(transposed.headingColor(2), tempiMatrixPaletteColor(2));
}

TEST(MatrixTable, StoredSettingsAreReadWithinBoundsAndAnythingElseIsIgnored) {
    // "50" is raised to 96 and "1e9" cut to 600. Text that is no finite number, such as "inf" or
    // the overflowing "1e999", leaves the default of 190, and so does 212 stored without quotes.
    // The orientation turns for "true", but not for "TRUE" or "yes".
    const struct {
        QString stored;
        double agentWidth;
        bool transposed;
    } cases[]{
        {uR"({"transposed":"true","width.field:Agent":"50"})"_s, 96, true},
        {uR"({"transposed":"TRUE","width.field:Agent":"1e9"})"_s, 600, false},
        {uR"({"transposed":"yes","width.field:Agent":"212.5"})"_s, 212.5, false},
        {uR"({"width.field:Agent":"large"})"_s, 190, false},
        {uR"({"width.field:Agent":"inf"})"_s, 190, false},
        {uR"({"width.field:Agent":"1e999"})"_s, 190, false},
        {uR"({"width.field:Agent":212})"_s, 190, false},
        {u"not json"_s, 190, false},
    };
    for (const auto& [text, agentWidth, transposed] : cases) {
        fakePlatform().preferences.values[kStorageKey] = Json(text);
        TempiMatrixPreferences preferences;
        preferences.bind(kPlace.workspaceIdentity, tempiMatrixPageKey(kPlace.sectionName, kTitles));
        EXPECT_EQ(preferences.width(u"field:Agent"_s, 190), agentWidth) << text.toStdString();
        EXPECT_EQ(preferences.transposed(), transposed) << text.toStdString();
    }

    // Nothing is kept for a view without a workspace identity.
    fakePlatform().preferences.values.clear();
    TempiMatrixPreferences unscoped;
    // A blank identity counts as none. The choices still hold in memory, as 250 shows, but
    // `save()` writes nothing. NaN is refused even there, so "Prime" keeps the fallback of 156.
    unscoped.bind(u" "_s, tempiMatrixPageKey({}, kTitles));
    unscoped.resize(u"field:Agent"_s, 250);
    unscoped.resize(u"field:Prime"_s, std::nan(""));
    unscoped.setTransposed(true);
    unscoped.save();
    EXPECT_TRUE(fakePlatform().preferences.values.isEmpty());
    EXPECT_EQ(unscoped.width(u"field:Agent"_s, 190), 250);
    EXPECT_EQ(unscoped.width(u"field:Prime"_s, 156), 156);
}

TEST(MatrixTable, AgentsAsColumnsShowTheFieldsAsRows) {
    ViewDriver window(table(agents(2, 3), {u"Agent"_s, u"A"_s, u"B"_s}));
    window.tap(u"tempi-matrix-agents-columns");
    EXPECT_TRUE(window.shows(u"Rubrique"));
    EXPECT_LT(window.bounds(u"Rubrique").left(), window.bounds(u"Agent 1").left());
    EXPECT_LT(window.bounds(u"Agent 1").left(), window.bounds(u"Agent 2").left());
    EXPECT_LT(window.bounds(u"A").top(), window.bounds(u"B").top());
    // "1.2" is agent 1's second field, so it lies in row B; "2.1" lies in row A, to the right of
    // "1.1".
    EXPECT_EQ(window.bounds(u"1.2").top(), window.bounds(u"B").top());
    EXPECT_EQ(window.bounds(u"2.1").top(), window.bounds(u"A").top());
    EXPECT_GT(window.bounds(u"2.1").left(), window.bounds(u"1.1").left());
    EXPECT_FALSE(window.shows(u"Agent"));
}

TEST(MatrixTable, APageHeadsItsAgentColumnsActsThroughThemAndGivesThemOneWidth) {
    QStringList opened;
    // A copy of the rows, so that the cells can be given their actions before the table receives
    // the list. `text` is captured by value, so an action does not depend on its cell staying in
    // place.
    auto rows = std::make_shared<QList<TempiMatrixRow>>(*agents(2, 4));
    for (TempiMatrixRow& row : *rows)
        for (TempiMatrixCell& cell : row) cell.onTap = [&, text = cell.text] { opened.append(text); };
    // These settings take effect with agents as columns: field 2, "B", gets no row, the cells do
    // not act, and the agents share one width.
    TempiMatrixAgentColumns agentColumns{.corner = u"Indicateur"_s,
                                         .rowsOnly = {2},
                                         .inertCells = true,
                                         .agentColumn = TempiMatrixColumn{.width = 116, .minWidth = 84}};
    for (const QString& code : {u"AG-1"_s, u"AG-2"_s})
        agentColumns.headings.append(
            {.text = code, .tooltip = u"Agent de "_s + code, .onTap = [&, code] { opened.append(code); }});
    ViewDriver window(TempiMatrixTable{
        .titles = {u"Agent"_s, u"A"_s, u"B"_s, u"C"_s}, .rows = rows, .place = kPlace, .agentColumns = agentColumns});
    window.tap(u"tempi-matrix-agents-columns");
    EXPECT_TRUE(window.shows(u"Indicateur"));
    EXPECT_FALSE(window.shows(u"Rubrique"));
    EXPECT_FALSE(window.shows(u"Agent 1"));
    // The field kept for agents as rows has no row here.
    EXPECT_FALSE(window.shows(u"B"));
    EXPECT_EQ(window.bounds(u"1.3").top(), window.bounds(u"C").top());

    window.tap(u"1.1");
    EXPECT_THAT(opened, IsEmpty());
    // A cell shows the tooltip of its agent's heading: "2.3" belongs to agent 2, hence "AG-2".
    window.hover(u"2.3");
    advance(1s);
    EXPECT_THAT(window.texts(u"tempi-tooltip"), ElementsAre(u"Agent de AG-2"_s));
    window.tap(u"AG-2");
    EXPECT_THAT(opened, ElementsAre(u"AG-2"_s));

    EXPECT_THAT(widths(window), ElementsAre(190, 116, 116));
    window.tap(grip(2));
    // Two steps of 16 on one grip take both agent columns from 116 to 84, which is also their
    // minimum.
    window.press(Qt::Key_Left);
    window.press(Qt::Key_Left);
    EXPECT_THAT(widths(window), ElementsAre(190, 84, 84));

    // Agents as rows, the cells act again.
    window.tap(u"tempi-matrix-agents-rows");
    window.tap(u"1.1");
    EXPECT_THAT(opened, ElementsAre(u"AG-2"_s, u"1.1"_s));
}

TEST(MatrixTable, TheGridIsAsHighAsItsRowsWithinAShareOfTheWindow) {
    // Forty rows stop at 530 in a window of 1000. At 200 the same share would be 106, yet the grid
    // keeps 180, so a low window does not squeeze it in proportion.
    const struct {
        int rows;
        int windowHeight;
        int height;
    } cases[]{{3, 1000, 214}, {1, 1000, 160}, {40, 1000, 530}, {40, 200, 180}};
    for (const auto& [rows, windowHeight, height] : cases) {
        const ViewDriver window(table(agents(rows)), {1280, windowHeight});
        EXPECT_EQ(window.bounds(u"tempi-matrix-grid").height(), height) << rows << " rows in " << windowHeight;
    }
}

TEST(MatrixTable, WithoutRowsItSaysSoAndStillTurns) {
    ViewDriver window(table(agents(0)));
    EXPECT_TRUE(window.shows(u"Aucune réponse SAV pour cette période."));
    EXPECT_FALSE(window.shows(grip(0)));
    window.tap(u"tempi-matrix-agents-columns");
    // The choice of orientation is saved even though there is no grid to turn.
    EXPECT_TRUE(stored().startsWith(uR"({"transposed":"true")"));
    EXPECT_FALSE(window.shows(u"Rubrique"));
}

TEST(MatrixTable, ATitleTellsItsTooltipAndAnswersARightClickInBothOrientations) {
    int rightClicks = 0;
    const auto titled = [&](const QStringList& tooltips) {
        return TempiMatrixTable{.titles = kTitles,
                                .titleTooltips = tooltips,
                                .rows = agents(2),
                                .place = kPlace,
                                .onTitleSecondaryTap = [&](QPoint) { ++rightClicks; }};
    };
    // Two tooltips for five titles: "Réponses" is at index 3, past the end of the list, and falls
    // back to its own text.
    ViewDriver window(titled({u"Le nom de l’agent"_s, u"La catégorie de la réponse"_s}));
    window.hover(u"Catégorie");
    advance(1s);
    EXPECT_THAT(window.texts(u"tempi-tooltip"), ElementsAre(u"La catégorie de la réponse"_s));
    // A title without a tooltip of its own says itself.
    window.hover(u"Réponses");
    advance(1s);
    EXPECT_THAT(window.texts(u"tempi-tooltip"), ElementsAre(u"Réponses"_s));
    window.secondaryTap(u"Catégorie");
    EXPECT_EQ(rightClicks, 1);
    window.secondaryTap(u"Agent 1");
    EXPECT_EQ(rightClicks, 1);

    // Agents as columns, the titles head the rows.
    window.tap(u"tempi-matrix-agents-columns");
    window.secondaryTap(u"Catégorie");
    EXPECT_EQ(rightClicks, 2);
    // The right click left the pointer on "Catégorie", so it moves away first to make the next
    // hover a new one.
    window.moveTo({1, 1});
    window.hover(u"Catégorie");
    advance(1s);
    EXPECT_THAT(window.texts(u"tempi-tooltip"), ElementsAre(u"La catégorie de la réponse"_s));
}

TEST(MatrixTable, AButtonCellAnswersTheMouseAndTheKeyboard) {
    int pressed = 0;
    auto rows = std::make_shared<QList<TempiMatrixRow>>(*agents(2, 2));
    (*rows)[0][1] = {
        .tooltip = u"Générer le brouillon PDF"_s, .icon = Icons::picture_as_pdf, .onTap = [&] { ++pressed; }};
    (*rows)[1][1] = {.tooltip = u"Générer le brouillon PDF"_s, .icon = Icons::picture_as_pdf};
    ViewDriver window(table(rows, {u"Agent"_s, u"PDF"_s}));
    // The buttons have no text and are found by their tooltip; the second argument picks one of
    // the two. The lower one has no `onTap`, so tapping it leaves the count at 1.
    window.tap(u"Générer le brouillon PDF", 0);
    window.tap(u"Générer le brouillon PDF", 1);
    EXPECT_EQ(pressed, 1);
    // The limit of 8 ends the search if the body cannot be reached, so the test goes on to its
    // checks instead of looping without end.
    for (int tab = 0; tab < 8 && !window.hasFocus(u"tempi-matrix-body"); ++tab) window.press(Qt::Key_Tab);
    // From the disabled button that the last press chose, back to the first.
    window.press(Qt::Key_Left);
    window.press(Qt::Key_Left);
    window.press(Qt::Key_Return);
    EXPECT_EQ(pressed, 2);
}

} // namespace
} // namespace tempi
