/*
 * Checks how an agent's name is fitted to its column and how a changed day glides from its old
 * look to its new one. The first tests use plain values: a glide holds a cell's index, the look it
 * left and its start time, and each build is given the glides of the build before, so that one
 * under way can go on or turn. The last test shows a real week card and compares pixels at the
 * start, halfway and after the end.
 */
#include "domain/schedule/tempi_planning_models.h"
#include "features/planning/tempi_schedule_cell_glide.h"
#include "features/planning/tempi_schedule_name_fits.h"
#include "features/planning/tempi_schedule_row.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

TEST(ScheduleNameFits, MeasureANameOnceForEachWidthAndAgainForANewNameOrWidth) {
    TempiScheduleNameFits fits;
    const QString name = u"Aïcha Mbarga"_s;
    const TempiScheduleNameFit roomy = fits.fit(name, 300);
    EXPECT_EQ(roomy, (TempiScheduleNameFit{.size = 14, .overflows = false, .cut = name}));
    EXPECT_EQ(fits.fit(name, 300), roomy);
    // measured() counts the fits worked out, so it must stay at 1 when the same name and width
    // come back.
    EXPECT_EQ(fits.measured(), 1) << "the same name in the same room is not measured again";

    const QString renamed = u"Aïcha Mbarga-Ondoua Ngono Essomba"_s;
    const TempiScheduleNameFit longer = fits.fit(renamed, 200);
    EXPECT_EQ(fits.measured(), 2);
    EXPECT_LT(longer.size, 14) << "a longer name shrinks before it is cut";
    EXPECT_TRUE(longer.cut.startsWith(u"Aïcha Mbarga-Ondoua"));

    // At a width of 40 even the smallest size is too wide, so the name is both shrunk and cut.
    const TempiScheduleNameFit narrow = fits.fit(name, 40);
    EXPECT_EQ(fits.measured(), 3);
    EXPECT_EQ(narrow.size, TempiScheduleNameFits::kSmallestSize);
    EXPECT_TRUE(narrow.overflows);
    EXPECT_TRUE(narrow.cut.endsWith(u"…")) << narrow.cut.toStdString();
    EXPECT_EQ(fits.fit(name, 300), roomy) << "the wider room keeps its own fit";

    EXPECT_GT(fits.smallestWidth(renamed), fits.smallestWidth(name));
}

TempiScheduleCellLook look(QRectF area, QColor fill, QColor border, double width) {
    return {area, {fill, border, width}};
}

TEST(ScheduleRowGlides, AChangedDayGlidesFromWhereItStoodAndAnUnchangedOneDoesNot) {
    const QRectF area(10, 5, 80, 34);
    // No colours and a border of width 0: a cell without a frame, so that the frame of the day has
    // to fade in.
    const TempiScheduleCellLook rest = look(area, {}, {}, 0);
    const TempiScheduleCellLook day = look(area, QColor::fromRgba(0x20ff8000), QColor::fromRgba(0x80ff8000), 1);
    const TempiScheduleCellLook picked = look(area, QColor::fromRgba(0x20ff8000), QColor(kTempiScheduleAccent), 2.2);
    const Duration start = 1s;
    const Duration half = start + kTempiScheduleCellGlide / 2;

    // The arguments are the looks before, the glides under way, the looks now, and the time. Cell
    // 0 goes from rest to day and gets a glide; cell 1 is the same in both lists and gets none.
    const auto glides = tempiScheduleRowGlides({rest, day}, {}, {day, day}, start);
    ASSERT_EQ(glides, (QList<TempiScheduleCellGlide>{{.index = 0, .from = rest, .startedAt = start}}));
    EXPECT_EQ(tempiScheduleGlideProgress(glides[0], start), 0);
    EXPECT_EQ(tempiScheduleGlideProgress(glides[0], start + kTempiScheduleCellGlide), 1);

    // A new build on the way to the same look goes on; one towards another look starts from the look between.
    EXPECT_EQ(tempiScheduleRowGlides({day, day}, glides, {day, day}, half), glides);
    // The target changes at half time. The new glide starts from the look reached by then, not
    // from the rest look or the day look, as either would make the cell jump.
    const auto turned = tempiScheduleRowGlides({day, day}, glides, {picked, day}, half);
    ASSERT_EQ(turned.size(), 1);
    EXPECT_EQ(turned[0].startedAt, half);
    // The fill goes from nothing to an alpha of 32 out of 255. A steady fade would stand at 16 by
    // now, and the easing has it higher.
    const double faded = turned[0].from.decoration.fill.alphaF();
    EXPECT_GT(faded, 0.5 * day.decoration.fill.alphaF()) << "eased out, it is past half its way at half its time";
    EXPECT_LT(faded, day.decoration.fill.alphaF());
    // Once its full time has passed a glide is dropped from the list, even if the looks are
    // unchanged.
    EXPECT_TRUE(tempiScheduleRowGlides({day, day}, glides, {day, day}, start + kTempiScheduleCellGlide).isEmpty());

    // A frame that one side lacks fades in its colour; the size follows.
    const TempiScheduleCellLook between = tempiScheduleCellLookBetween(
        rest, look(QRectF(10, 5, 120, 34), day.decoration.fill, day.decoration.border, 1), 0.5);
    // Halfway, the width goes from 80 to 100 on its way to 120. The fill already has the day's
    // full hue and only its alpha is halved, from 32 to about 16; mixing in the missing colour as
    // black would darken the frame on its way.
    EXPECT_EQ(between.area, QRectF(10, 5, 100, 34));
    EXPECT_EQ(between.decoration.fill.rgb(), QColor(0xff8000).rgb());
    EXPECT_NEAR(between.decoration.fill.alphaF(), 0x20 / 255.0 / 2, 0.01);
    EXPECT_NEAR(between.decoration.borderWidth, 0.5, 1e-9);
}

/// One agent's week, whose Tuesday is a rest day or a day shift.
View week(bool tuesdayWorks, const QString& key = u"week"_s) {
    TempiTeamScheduleMatrix matrix{.activeWeekNo = 1, .canEdit = true};
    matrix.agents = {{.agentProfileId = u"a1"_s, .displayLabel = u"Aïcha Mbarga"_s}};
    TempiScheduleWeekRow row{.agentProfileId = u"a1"_s};
    // Six days are worked in both versions, so two builds differ only in weekday 2.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const bool works = weekday != 2 || tuesdayWorks;
        row.cells.append({.weekNo = 1,
                          .weekday = weekday,
                          .shiftCode = works ? kTempiDayShift : kTempiRestShift,
                          .shiftLabel = works ? u"Jour"_s : u"Repos"_s,
                          .canEdit = true});
    }
    matrix.week1 = {row};
    const TempiScheduleWeekLook look{.matrix = std::make_shared<const TempiTeamScheduleMatrix>(matrix),
                                     .history = tempiEmptyScheduleHistory(),
                                     .sizes = tempiScheduleTableSizes(false, 900, 100),
                                     .today = QDate(2026, 3, 18)};
    return Page{.children = {TempiScheduleWeekCard{.key = key, .look = look, .width = 900}}};
}

TEST(ScheduleRowGlide, OnlyTheChangedDayGlidesOnTheProgramsClockFromItsOldFrameToItsNew) {
    ViewDriver window(week(false));
    ASSERT_TRUE(window.waitFor(u"tempi-planning-row"));
    const QRect tuesday = window.bounds(u"tempi-planning-cell-a1-1-2");
    const QRect row = window.bounds(u"tempi-planning-row");
    // Within the frame, left of the centred content.
    const QPoint inFrame(tuesday.left() + 3, tuesday.center().y());
    const QImage before = window.picture();

    window.show(week(true));
    EXPECT_EQ(window.find(u"tempi-planning-cell-a1-1-2").label, u"Jour") << "the content changes at once";
    // Taken before the clock moves, while the glide stands at its start.
    const QImage started = window.picture();
    advance(kTempiScheduleCellGlide / 2);
    const QImage halfway = window.picture();
    // The extra millisecond puts the clock past the end, even if halving the duration dropped a
    // remainder.
    advance(kTempiScheduleCellGlide / 2 + 1ms);
    const QImage ended = window.picture();

    // A new key makes this a new card with no earlier look to glide from, so it shows the final
    // state at once and serves as the reference.
    window.show(week(true, u"fresh"_s));
    const QImage settled = window.picture();
    EXPECT_EQ(started.pixel(inFrame), before.pixel(inFrame)) << "it starts from the frame it had";
    EXPECT_NE(halfway.pixel(inFrame), before.pixel(inFrame));
    EXPECT_NE(halfway.pixel(inFrame), settled.pixel(inFrame));
    EXPECT_EQ(ended.copy(row), settled.copy(row)) << "it ends on the new frame, and the row as a fresh one shows it";

    // The rest of the row shows its new look from the start.
    const QRect beforeTuesday(row.left(), row.top(), tuesday.left() - row.left(), row.height());
    // QRect::right() is the last column inside, not the one after it. For a row over 0 to 899 and
    // a Tuesday over 200 to 299, this part starts at 300 and is 899 − 299 = 600 wide.
    const QRect afterTuesday(tuesday.right() + 1, row.top(), row.right() - tuesday.right(), row.height());
    for (const QRect& part : {beforeTuesday, afterTuesday}) {
        EXPECT_EQ(started.copy(part), settled.copy(part));
        EXPECT_EQ(halfway.copy(part), settled.copy(part));
    }
}

} // namespace
} // namespace tempi
