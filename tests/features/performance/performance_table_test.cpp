/*
 * Checks the monthly performance table from its cell functions up to the whole panel: which agents
 * count in the summary, how columns are sized and chosen, and what survives a refresh. Rows come
 * from one builder that varies the id, the note and the calculation state. Cell and column
 * functions are compared directly, while clicks, drags and dialogs go through a window, whose
 * layout must be pumped before it is measured. The last test checks the limits that a salary
 * policy must keep.
 */
#include "domain/activity/tempi_productivity_rules.h"
#include "features/performance/tempi_performance_panel.h"
#include "features/performance/tempi_performance_table.h"
#include "features/performance/tempi_salary_policy_card.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

using Key = TempiPerformanceColumnKey;

// By default the row is calculated, reviewed and of the current algorithm version, so its note is
// shown. All agents share rank 1, so tests tell them apart by id or note.
TempiPerformanceRow agent(const QString& id, double note, QString state = u"fresh"_s) {
    return {.agentProfileId = id,
            .displayLabel = u"Agent " + id,
            .rank = 1,
            .productiveSeconds = 7200,
            .monthlySalaryFcfa = 150'000,
            .monthlyPerformance = TempiMonthlyPerformance{.baseDays = 26, .note = note, .thresholdNote = 18},
            .productivityAlgorithmVersion = kTempiFraudNetAlgorithmVersion,
            .reviewState = u"clear"_s,
            .cacheState = std::move(state)};
}

// Leaving an agent out of the totals and having no calculation are different things: the first
// greys the row and removes it from the count, the second keeps it in the count but out of the
// average.
TEST(PerformanceMatrix, ExcludedAgentsAreGreyedAndTheSummaryCountsTheOthers) {
    const QList<TempiPerformanceRow> rows{agent(u"a"_s, 16), agent(u"b"_s, 10), agent(u"c"_s, 12, u"unknown"_s)};
    const TempiPerformanceColumnKeys columns{Key::agent, Key::note};
    const TempiThemeColors& colors = TempiThemeColors::of(TempiThemeMode::dark);

    EXPECT_TRUE(tempiPerformanceAgentCells(rows[1], true, columns, {}, colors)[0].dimmed);
    EXPECT_FALSE(tempiPerformanceAgentCells(rows[0], false, columns, {}, colors)[0].dimmed);
    EXPECT_EQ(tempiPerformanceAgentCells(rows[2], false, columns, {}, colors)[1].text, u"Indisponible");

    const auto summary =
        tempiPerformanceSummaryCells(tempiIncludedPerformanceRows(rows, {u"b"_s}), columns, {}, colors);
    ASSERT_TRUE(summary);
    // With b left out, a and c remain and only a is calculated, hence 1/2. The average is then 16
    // from a alone; counting b as well would give (16 + 10) / 2 = 13.
    EXPECT_EQ((*summary)[0].text, u"Partiel · 1/2 calculés");
    EXPECT_EQ((*summary)[1].text, u"16/20");

    // With everyone left out there is no summary at all, rather than one full of zeros.
    const auto none = tempiIncludedPerformanceRows(rows, {u"a"_s, u"b"_s, u"c"_s});
    EXPECT_FALSE(tempiPerformanceSummaryCells(none, columns, {}, colors));
}

// The names are tapped in another order than the rows, so a callback tied to the wrong row is
// noticed. The summary averages the three notes: (16 + 10 + 16) / 3 = 14.
TEST(PerformanceMatrix, EachAgentsNameOpensTheirOwnMonthAndAWholeMonthIsSummedAsOne) {
    QStringList opened;
    const QList<TempiPerformanceRow> rows{agent(u"a"_s, 16), agent(u"b"_s, 10), agent(u"c"_s, 16)};
    ViewDriver window(
        TempiPerformanceTable{.rows = rows,
                              .onDetails = [&](const TempiPerformanceRow& row) { opened.append(row.agentProfileId); }},
        {2400, 900});
    pump();
    for (const QString& name : {u"Agent c"_s, u"Agent a"_s, u"Agent b"_s}) window.tap(name);
    EXPECT_EQ(opened, (QStringList{u"c"_s, u"a"_s, u"b"_s}));
    EXPECT_TRUE(window.shows(u"Ensemble · 3 agents"));
    EXPECT_TRUE(window.shows(u"14/20"));
}

// A column's defined width is where sizing starts, not always what is shown: the rank column is
// defined at 64 but opens at 72 in the grid.
TEST(PerformanceMatrix, EachColumnOpensAtItsOwnWidthOnItsOwnGroundAndIsResizedWithinItsBounds) {
    const auto columnOf = [](Key key, bool dark) {
        return tempiPerformanceMatrixColumn(tempiPerformanceColumnDef(key, dark), dark);
    };
    // Each theme has its own colour and opacity for the note column, so both are compared.
    EXPECT_EQ(columnOf(Key::note, true).ground, withAlpha(QColor(0xFFD740), 0.10));
    EXPECT_EQ(columnOf(Key::note, false).ground, withAlpha(QColor(0x9A6A00), 0.08));
    EXPECT_EQ(columnOf(Key::rank, true).width, 64);

    // An agent left out of the totals lies on the surface, the others on their column's ground.
    const TempiThemeColors& colors = TempiThemeColors::of(TempiThemeMode::dark);
    // The tint carries the difference: an invalid colour on an included agent means that the cell
    // sets none and the column's ground shows.
    EXPECT_EQ(tempiPerformanceAgentCells(agent(u"a"_s, 16), true, {Key::note}, {}, colors)[0].tint, colors.surface);
    EXPECT_FALSE(tempiPerformanceAgentCells(agent(u"a"_s, 16), false, {Key::note}, {}, colors)[0].tint.isValid());

    ViewDriver window(TempiPerformanceTable{.rows = {agent(u"a"_s, 16), agent(u"b"_s, 12)}}, {2400, 900});
    // Measures the columns by walking their resize grips from left to right until an index has
    // none. A width is the distance between one right edge and the previous one: edges at 190 and
    // 262 from the grid's left give 190 and 72.
    const auto widths = [&] {
        pump();
        QList<int> found;
        int edge = window.bounds(u"tempi-matrix-grid").left();
        for (int column = 0; window.shows(u"tempi-resize-column-" + QString::number(column)); ++column) {
            // QRect::right() is the last pixel inside the rectangle, so one is added to get the
            // edge where the next column starts.
            const int right = window.bounds(u"tempi-resize-column-" + QString::number(column)).right() + 1;
            found.append(right - std::exchange(edge, right));
        }
        return found;
    };
    // The agent first, as the grid names each row by it, then the others in display order; "Rang" opens as wide as
    // its heading needs, which is more than its own width.
    EXPECT_THAT(widths(), testing::ElementsAre(190, 72, 156, 125, 150, 150, 150, 168, 108, 108, 126, 182, 190, 82));
    const QPoint rank = window.bounds(u"tempi-resize-column-1").center();
    window.drag(rank, rank - QPoint(40, 0));
    // Dragging 40 to the left would give 72 - 40 = 32, but the column stops at its minimum of 58.
    EXPECT_EQ(widths()[1], 58);
    const QPoint agentGrip = window.bounds(u"tempi-resize-column-0").center();
    window.drag(agentGrip, agentGrip + QPoint(200, 0));
    // Dragging 200 to the right would give 190 + 200 = 390, but the agent column stops at its
    // maximum of 280.
    EXPECT_EQ(widths()[0], 280);
    window.moveTo({1, 800});
    advance(1s);
    takePictures(window, u"performance-table-columns"_s);
}

TEST(PerformanceMatrix, TheColumnDialogAppliesItsPresetsAndKeepsWhatMustShow) {
    // The outer optional is empty until a dialog has closed; the inner one is empty when it was
    // cancelled. Both levels are needed to tell "no answer yet" from "nothing chosen".
    std::optional<std::optional<TempiPerformanceColumnKeys>> chosen;
    ViewDriver window(Builder{[&](Context context) {
        return Button{.name = u"open"_s, .label = u"Ouvrir"_s, .onTap = [&, context] {
                          showTempiPerformanceColumnDialog(context, tempiDefaultPerformanceColumnKeys())
                              .then([&](const auto& done) { chosen = done.result(); });
                      }};
    }});
    window.tap(u"open");
    // Even with everything deselected three columns remain, since the dialog does not let them go.
    window.tap(u"Tout désélectionner");
    window.tap(u"Appliquer");
    ASSERT_TRUE(chosen && *chosen);
    EXPECT_EQ(**chosen, (TempiPerformanceColumnKeys{Key::agent, Key::note, Key::overtimePay}));

    // The dialog is opened from the default columns again, not from the last choice. The tap on
    // efficiency removes it, while the tap on the note has no effect as that column must show.
    window.tap(u"open");
    window.tap(u"tempi-performance-column-efficiency");
    window.tap(u"tempi-performance-column-note");
    window.tap(u"Appliquer");
    EXPECT_FALSE(chosen->value().contains(Key::efficiency));
    EXPECT_TRUE(chosen->value().contains(Key::note));

    window.tap(u"open");
    window.tap(u"Annuler");
    // The earlier choice is overwritten by an empty one, so cancelling does report back.
    EXPECT_EQ(*chosen, std::nullopt);
}

// A notice that appears or disappears above the card must not make the card a new one, or the
// typed threshold and the opened sales details would be lost.
TEST(PerformancePanel, WhatIsTypedAndChosenStaysAsNoticesComeAndGoWhileTheMonthFillsIn) {
    // Builds the panel with the second agent in the given state; the rest is equal, so that state
    // alone decides which notice is shown.
    const auto page = [](const QString& second) {
        return TempiPerformancePanelView{
            .rows = TempiDateRangeResult<TempiPerformanceRow>{.canEdit = true,
                                                              .rows = {agent(u"a"_s, 16), agent(u"b"_s, 12, second)}},
            .policy = TempiSalaryPolicy{.normalThresholdNote = 18, .canEdit = true},
            .baseDays = 26,
            .canManage = true,
            .policyWrite = [](TempiSalaryPolicyInput) { return std::optional<TempiWriteAttempt>(); }};
    };
    ViewDriver window(page(u"pending"_s), {1600, 1000});
    EXPECT_TRUE(window.shows(u"1 calcul(s) en attente. Les totaux incluent seulement les calculs confirmés."));
    // 17 differs from the policy's 18, so finding it later proves that the typed text was kept and
    // not filled in again from the policy.
    window.fill(u"tempi-policy-threshold", u"17"_s);
    window.tap(u"tempi-performance-sales-details");
    ASSERT_TRUE(window.shows(u"Prime vente"));

    // The sequence removes the pending notice, puts the unavailable one in its place, then brings
    // the first back, so each kind both comes and goes.
    for (const QString& second : {u"fresh"_s, u"unavailable"_s, u"pending"_s}) {
        window.show(page(second));
        pump();
        EXPECT_EQ(window.showsPart(u"en attente"), second == u"pending") << second.toStdString();
        EXPECT_EQ(window.shows(u"tempi-performance-unavailable"), second == u"unavailable") << second.toStdString();
        EXPECT_TRUE(window.texts(u"tempi-policy-threshold").contains(u"17"_s)) << second.toStdString();
        EXPECT_TRUE(window.shows(u"Prime vente")) << second.toStdString();
    }
}

// The ceiling must be present and above 0, the threshold above 1 and at most 20, and the
// percentage at most 100, with 0 allowed. A missing value is printed as -1 on failure.
TEST(PerformanceMatrix, APolicyIsSavedOnlyWithValuesInRange) {
    const struct Case {
        std::optional<double> ceiling, threshold, percent;
        bool accepted;
    } cases[] = {{100'000, 18, 20, true}, {100'000, 20, 0, true},     {0, 18, 20, false},       {{}, 18, 20, false},
                 {100'000, 1, 20, false}, {100'000, 20.5, 20, false}, {100'000, 18, 101, false}};
    for (const Case& each : cases)
        EXPECT_EQ(!tempiSalaryPolicyInputError(each.ceiling, each.threshold, each.percent), each.accepted)
            << each.ceiling.value_or(-1) << " " << each.threshold.value_or(-1) << " " << each.percent.value_or(-1);
}

} // namespace
} // namespace tempi
