/*
 * Drives the schedule rules on a small matrix of two agents and two weeks, then compares whole
 * matrices, single cells or labels. The helpers build from the inside out: codes become cells,
 * cells become rows, and the finished matrix passes through tempiCopyScheduleMatrix, from which
 * the tests then read their totals. The edit tests keep a base, an optimistic copy and sometimes a
 * later copy side by side, because settling an edit needs all three. The status and history tests
 * turn the same matrix into a query first, then judge days against a date passed in rather than
 * the real clock.
 */
#include "domain/format/tempi_formatters.h"
#include "domain/schedule/tempi_schedule_day_status.h"
#include "domain/schedule/tempi_schedule_display.h"
#include "domain/schedule/tempi_schedule_patch.h"

namespace tempi {
namespace {

// Week 1, weekday 1 falls on this date and all other cell dates are counted from it. Moving it to
// a date that is not a Monday would break the dates and offsets written out in the tests below.
const QDate kMonday{2025, 3, 3};

// Week and weekday both start at 1, so week 2, weekday 3 lands 9 days after kMonday. Code 0 has no
// times and zero minutes whatever expectedMinutes says. A code such as 7 is labelled as rest yet
// keeps its times and minutes, which lets a test feed in a code that is neither day, night nor
// rest.
TempiScheduleCell cell(int week, int weekday, int code, int expectedMinutes = 480) {
    return {.weekNo = week,
            .weekday = weekday,
            .dateForCurrentCycle = kMonday.addDays(7 * (week - 1) + weekday - 1),
            .shiftCode = code,
            .shiftLabel = code == 1   ? u"Jour"_s
                          : code == 2 ? u"Nuit"_s
                                      : u"Repos"_s,
            .startTime = code ? OptionalText(u"08:00"_s) : std::nullopt,
            .endTime = code ? OptionalText(u"17:00"_s) : std::nullopt,
            .expectedWorkMinutes = code ? expectedMinutes : 0};
}

// The position in the list decides the weekday, so three codes fill days 1 to 3 and the row has no
// further cells.
TempiScheduleWeekRow row(const QString& agent, int week, QList<int> codes) {
    TempiScheduleWeekRow row{.agentProfileId = agent};
    for (int day = 0; day < codes.size(); ++day) row.cells.append(cell(week, day + 1, codes[day]));
    return row;
}

// Both agents receive the same codes, so each total is twice what one agent's weeks hold. Only a
// day template exists, and its 07:00 and 420 minutes differ on purpose from the 08:00 and 480 of
// the cells, so a test can tell which of the two a value came from.
TempiTeamScheduleMatrix matrix(QList<int> first, QList<int> second) {
    TempiTeamScheduleMatrix schedule{
        .workspace = {u"w"_s},
        .timezone = u"Africa/Douala"_s,
        .agents = {{.agentProfileId = u"a"_s, .userUid = u"u-a"_s, .displayLabel = u"Mme Zoé Ngo"_s},
                   {.agentProfileId = u"b"_s, .userUid = u"u-b"_s, .displayLabel = u"Alain Bell"_s}},
        .shiftTemplates =
            {{.code = u"day"_s, .startTime = u"07:00"_s, .endTime = u"15:00"_s, .expectedWorkMinutes = 420}},
        .week1 = {row(u"a"_s, 1, first), row(u"b"_s, 1, first)},
        .week2 = {row(u"a"_s, 2, second), row(u"b"_s, 2, second)}};
    // No totals are set above; the copy supplies them, so returning the plain aggregate would fail
    // the totals checks.
    return tempiCopyScheduleMatrix(schedule);
}

TEST(PlanningPatch, ShiftsTakeTheirTemplateAndTotalsCountWorkedDaysOnly) {
    const auto schedule = matrix({1, 2, 0, 7}, {1, 2, 0, 7});
    const TempiScheduleTotals totals = schedule.totals;
    // Each code occurs four times: two weeks for two agents. The total is 4 days plus 4 nights,
    // and code 7 is counted neither as work nor as rest.
    EXPECT_EQ(totals, (TempiScheduleTotals{.dayCount = 4, .nightCount = 4, .restCount = 4, .totalCount = 8}));

    // The source is a night cell with times and 480 minutes, so turning it into rest has to clear
    // them and not merely change the code.
    const TempiScheduleCell rest = tempiCopyScheduleShift(schedule, 0, cell(1, 2, 2));
    EXPECT_EQ(rest.shiftLabel, u"Repos");
    EXPECT_EQ(rest.startTime, std::nullopt);
    EXPECT_EQ(rest.expectedWorkMinutes, 0);
    const TempiScheduleCell day = tempiCopyScheduleShift(schedule, 1, cell(1, 2, 0));
    EXPECT_EQ(day.startTime, u"07:00"_s);
    EXPECT_EQ(day.expectedWorkMinutes, 420);
    // Without a night template the hours go and the expected minutes stay.
    const TempiScheduleCell night = tempiCopyScheduleShift(schedule, 2, cell(1, 1, 1, 300));
    EXPECT_EQ(night.endTime, std::nullopt);
    // 300 is neither the helper's default of 480 nor the template's 420, so it can only come from
    // the copied cell.
    EXPECT_EQ(night.expectedWorkMinutes, 300);
}

TEST(PlanningPatch, DerivesTheLinkOfTheSecondWeek) {
    // Equal weeks are fixed, and weeks with day and night swapped are mixed. Two weeks of rest are
    // mixed too, although they are equal. In the last case day 2 is swapped but day 1 is not,
    // which leaves custom.
    const std::tuple<QList<int>, QList<int>, TempiScheduleLinkMode> cases[] = {
        {{1, 2, 0}, {1, 2, 0}, TempiScheduleLinkMode::fixed},
        {{1, 2, 0}, {2, 1, 0}, TempiScheduleLinkMode::mixed},
        {{0, 0, 0}, {0, 0, 0}, TempiScheduleLinkMode::mixed},
        {{1, 2, 0}, {1, 1, 0}, TempiScheduleLinkMode::custom},
    };
    for (const auto& [first, second, mode] : cases)
        EXPECT_EQ(tempiScheduleModeForAgent(matrix(first, second), u"a"_s), mode);

    auto lonely = matrix({1}, {1});
    // Agent a now has no second row. Its own mode falls to custom, while the effective mode for
    // the same agent is mixed.
    lonely.week2.removeFirst();
    EXPECT_EQ(tempiScheduleModeForAgent(lonely, u"a"_s), TempiScheduleLinkMode::custom);
    EXPECT_EQ(tempiEffectiveScheduleLinkMode(lonely, u"a"_s), TempiScheduleLinkMode::mixed);
}

TEST(PlanningPatch, SettlesAnEditWithoutUndoingALaterOne) {
    const auto base = matrix({0, 0}, {0, 0});
    // A key is agent, week and weekday. Weekday 9 matches no cell and is passed over, so a single
    // day is counted.
    const auto optimistic = tempiApplyScheduleCellSelection(base, {{u"a"_s, 1, 1}, {u"a"_s, 1, 9}}, 1);
    EXPECT_EQ(optimistic.totals.dayCount, 1);
    // A later edit changed the same cell again.
    const auto later = tempiApplyScheduleCellChange(optimistic, optimistic.week1[0], optimistic.week1[0].cells[0], 2);

    // The arguments are the current matrix, the optimistic one and the one before the edit. With
    // the current matrix still at the base, the commit brings in code 1.
    EXPECT_EQ(tempiCommitOptimisticSchedule(base, optimistic, base).week1[0].cells[0].shiftCode, 1);
    EXPECT_EQ(tempiMergeSuccessfulOptimisticSchedule(later, optimistic, base).week1[0].cells[0].shiftCode, 2);
    // The cell now holds 2 and no longer the optimistic 1, so the rollback leaves it alone. Only
    // cells still showing the edit go back, as the next check does for the full matrix, totals
    // included.
    EXPECT_EQ(tempiRollbackOptimisticSchedule(later, optimistic, base).week1[0].cells[0].shiftCode, 2);
    EXPECT_EQ(tempiRollbackOptimisticSchedule(optimistic, optimistic, base), base);
}

TEST(PlanningPatch, ASelectionChangesEachDayOnceAndReconcilesLikeOneEditAtATime) {
    const auto base = matrix({0, 0, 0}, {0, 0, 0});
    // Four keys name two real days: the first is repeated, and weekday 8 does not exist. That is
    // why the night count below is 2.
    const QList<TempiScheduleCellKey> keys{{u"a"_s, 1, 2}, {u"b"_s, 2, 3}, {u"a"_s, 1, 2}, {u"b"_s, 1, 8}};
    const auto patched = tempiApplyScheduleCellSelection(base, keys, 2);
    auto oneByOne = base;
    for (const TempiScheduleCellKey& key : keys) oneByOne = tempiApplyScheduleCellSelection(oneByOne, {key}, 2);
    EXPECT_EQ(patched, oneByOne);
    EXPECT_EQ(patched.totals.nightCount, 2);

    // A matrix made apart, which shares nothing with the base, settles and rolls back the same way.
    auto apart = matrix({0, 0, 0}, {0, 0, 0});
    apart = tempiApplyScheduleCellSelection(apart, keys, 2);
    const auto later = tempiApplyScheduleCellSelection(patched, {{u"b"_s, 2, 3}}, 1);
    EXPECT_EQ(tempiRollbackOptimisticSchedule(later, apart, base),
              tempiRollbackOptimisticSchedule(later, patched, base));
    // The later edit of this cell survives the rollback, while agent a's day, untouched since the
    // first edit, returns to rest.
    EXPECT_EQ(tempiRollbackOptimisticSchedule(later, patched, base).week2[1].cells[2].shiftCode, 1);
    EXPECT_EQ(tempiRollbackOptimisticSchedule(later, patched, base).week1[0].cells[1].shiftCode, 0);
    EXPECT_EQ(tempiCommitOptimisticSchedule(base, apart, base), patched);
}

TEST(PlanningDisplay, KeepsTheTeamAndReadsTheHoursInThePagesZone) {
    const auto schedule = matrix({1, 0}, {2, 0});
    // The scope holds user uids, not agent profile ids, and the totals are worked out again for
    // the agent that stays.
    const auto scoped = tempiScheduleDisplayScope(schedule, QSet{u"u-b"_s}, u"America/Sao_Paulo"_s);
    ASSERT_EQ(scoped.agents.size(), 1);
    EXPECT_EQ(scoped.week1.size(), 1);
    EXPECT_EQ(scoped.totals, (TempiScheduleTotals{.dayCount = 1, .nightCount = 1, .restCount = 2, .totalCount = 2}));
    // 08:00 in Douala is 07:00 UTC, which is 04:00 in São Paulo.
    EXPECT_EQ(scoped.week1[0].cells[0].startTime, u"04:00"_s);

    // 06:00 in Douala is 05:00 UTC and 19:00 of the day before in Honolulu, so the text carries
    // the day shift. A time that cannot be read, like the one below, comes back unchanged.
    EXPECT_EQ(tempiScheduleDisplayTime(u"06:00"_s, kMonday, u"Africa/Douala"_s, u"Pacific/Honolulu"_s),
              u"19:00 (-1 j)");
    EXPECT_EQ(tempiScheduleDisplayTime(u"8h"_s, kMonday, u"Africa/Douala"_s, u"Europe/Paris"_s), u"8h");
    // An empty set is a real scope that admits nobody, not a missing filter.
    EXPECT_TRUE(tempiScheduleDisplayScope(schedule, QSet<QString>(), u"Africa/Douala"_s).agents.isEmpty());
}

TEST(PlanningDisplay, OrdersPeopleByNameWithoutTheirCivility) {
    const auto schedule = matrix({1}, {1});
    const TempiSchedulePeopleFilter byName{.order = TempiSchedulePeopleOrder::nameAscending};
    EXPECT_EQ(byName.apply(schedule).week1[0].agentProfileId, u"b");
    const TempiSchedulePeopleFilter onlyA{.agentIds = QSet{u"a"_s}, .order = TempiSchedulePeopleOrder::nameDescending};
    const auto narrowed = onlyA.apply(schedule);
    EXPECT_EQ(narrowed.week2.size(), 1);
    // Filtering recounts: one day shift in each of the two weeks for the one agent left.
    EXPECT_EQ(narrowed.totals.dayCount, 2);
    // The uid is matched after trimming and without regard to case.
    EXPECT_EQ(tempiScheduleForSelectedUser(schedule, u" U-A "_s)->agents.size(), 1);
}

TEST(PlanningDayStatus, ComparesAPastDayWithItsPlan) {
    const auto schedule = matrix({1, 1, 0}, {1, 1, 0});
    const TempiScheduleAgent& agent = schedule.agents[0];
    const auto query = TempiScheduleHistoryQuery::fromMatrix(schedule, u"s"_s, false).value();
    // Summaries exist for Monday and Wednesday only, both with the same tracked time, so Tuesday
    // has a plan but no history.
    const auto history = [&](qint64 tracked, int checkIns = 0) {
        TempiDailySummary summary{.userUid = u"u-a"_s, .day = kMonday, .trackedSeconds = tracked};
        summary.attendanceCheckinCount = checkIns;
        TempiDailySummary rest = summary;
        rest.day = kMonday.addDays(2);
        return tempiScheduleHistoryFrom(query, {summary, rest});
    };
    const QDate today = kMonday.addDays(5);
    const auto kindOf = [&](qint64 tracked, int weekday, int checkIns = 0) {
        const auto status = tempiScheduleDayStatusFor(&agent, schedule.week1[0].cells[weekday - 1],
                                                      *history(tracked, checkIns), false, schedule.timezone, today);
        return status ? std::optional(status->label) : std::nullopt;
    };
    // The plan is 480 minutes, so 4 hours is exactly 50 % and already counts as partial. One
    // minute less gives 14340 of 28800 seconds, or 49.8 %, and drops to insufficient.
    EXPECT_EQ(kindOf(4 * 3600, 1), u"Présence partielle le 03/03/2025, 50 %");
    // The percent is written as everywhere else.
    EXPECT_EQ(kindOf(4 * 3600 - 60, 1),
              u"Présence insuffisante (moins de 50 %) le 03/03/2025, "_s + tempiFormatPercent(49.8));
    EXPECT_EQ(kindOf(8 * 3600, 1), u"Présence complète le 03/03/2025, 100 %");
    // Check-ins without tracked time prove presence but give no percentage; with neither, the day
    // is an absence.
    EXPECT_EQ(kindOf(0, 1, 2), u"Présence détectée le 03/03/2025, suivi indisponible");
    EXPECT_EQ(kindOf(0, 1), u"Absent le 03/03/2025");
    // Weekday 3 is a rest day, so tracked time there is reported as outside the plan.
    EXPECT_EQ(kindOf(3600, 3), u"Présence hors planning le 05/03/2025");
    EXPECT_EQ(kindOf(3600, 2), std::nullopt); // no history that day

    const TempiScheduleCell& todays = schedule.week1[0].cells[0];
    // The online flag counts only when the cell's date is the current day. With the later date
    // below, the same empty history yields no status.
    EXPECT_EQ(tempiScheduleDayStatusFor(&agent, todays, TempiScheduleHistorySnapshot{}, true, {}, kMonday)->kind,
              TempiScheduleDayStatusKind::liveOnline);
    EXPECT_EQ(tempiScheduleDayStatusFor(&agent, todays, TempiScheduleHistorySnapshot{}, true, {}, today), std::nullopt);
}

TEST(PlanningHistory, AsksForTheShownWeekOnly) {
    auto schedule = matrix({1}, {1});
    schedule.activeWeekNo = 2;
    const auto query = TempiScheduleHistoryQuery::fromMatrix(schedule, u"s"_s, false).value();
    EXPECT_EQ(query.start, kMonday.addDays(7));
    // The end is exclusive: week 2 has a single day here, kMonday plus 7, so the range stops at
    // plus 8. Passing true instead takes in both weeks and starts at kMonday.
    EXPECT_EQ(query.end, kMonday.addDays(8));
    EXPECT_EQ(query.userUids, (QStringList{u"u-a"_s, u"u-b"_s}));
    EXPECT_EQ(TempiScheduleHistoryQuery::fromMatrix(schedule, u"s"_s, true)->start, kMonday);
    schedule.workspace.id.clear();
    // A query cannot be formed without a workspace id, so none is returned.
    EXPECT_EQ(TempiScheduleHistoryQuery::fromMatrix(schedule, u"s"_s, true), std::nullopt);
}

} // namespace
} // namespace tempi
