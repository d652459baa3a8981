/*
 * Changes one member's rotation and the hours of the day shift in mid-month, then checks which
 * days follow the change. The fixture resets the world, signs in as the owner and picks a day
 * worker whose week makes the change visible. Tests call changeThePlanning() and compare what the
 * procedures report before and after it, or on either side of today. Days up to today must keep
 * their figures, later ones take the new plan, and a day that begins meanwhile keeps the plan it
 * began with. The last test compares the reviewer's snapshot with the owners' month.
 */
#include "sandbox/company/figures.h"
#include "sandbox/procedures/month_display.h"
#include "support/backend/test_backend.h"

namespace tempi::sandbox {
namespace {

constexpr int kSaturday = 6;
// Weekdays count from Monday as 1, as QDate::dayOfWeek() does, while the weeks of a rotation and
// the cells of the matrix are indexed from 0; hence the "- 1" wherever they are read.
constexpr int kSunday = 7;
// A Wednesday, the eleventh day of the month in the workspace's zone.
const QDate kToday{2026, 11, 18};

/// The planning changes in the middle of a month: rest days become day shifts, Saturdays nights, the day shift ends
/// half an hour later. The days that have begun keep the schedule they had.
struct ScheduleHistory : testing::Test {
    ScheduleHistory() { backend.sandbox().state<MonthDisplayState>().demo = false; }

    Json call(const char* procedure, const JsonObject& parameters) const {
        return wait(backend.client()->schema(u"tempi_api"_s).rpc(QString::fromUtf8(procedure), parameters));
    }

    /// A day worker who rests on both Sundays of the rotation and works both Saturdays.
    const Member& dayWorker() const {
        for (const Member& each : backend.company().members) {
            const auto works = [&](int weekday) {
                return std::ranges::all_of(each.rotation, [&](const auto& week) {
                    // Custom hours are ruled out because the expected figures rest on the shared
                    // day shift, whose end setDayShiftEnd() moves.
                    return week[weekday - 1].kind == ShiftKind::day && !week[weekday - 1].customHours;
                });
            };
            const bool restsOnSunday = std::ranges::all_of(
                each.rotation, [](const auto& week) { return week[kSunday - 1].kind == ShiftKind::rest; });
            // The Sunday of rest and the Saturday of work are the two days that the planning turns
            // round. Weekday 3 is Wednesday, the day of kToday, on which eight hours are expected.
            if (each.workspaceId == backend.workspaceId() && restsOnSunday && works(kSaturday) && works(3)) return each;
        }
        throw std::logic_error("No day worker.");
    }

    void changeThePlanning() const {
        JsonArray cells;
        // Both weeks of the rotation get the same two cells, so the outcome does not depend on
        // which week a date falls in. Code 1 is the day shift and 2 the night, as the labels and
        // hours expected further down show.
        for (const int week : {1, 2}) {
            cells.append(JsonObject{{"agent_profile_id", member.agentProfileId},
                                    {"week_no", week},
                                    {"weekday", kSunday},
                                    {"shift_code", 1}});
            cells.append(JsonObject{{"agent_profile_id", member.agentProfileId},
                                    {"week_no", week},
                                    {"weekday", kSaturday},
                                    {"shift_code", 2}});
        }
        call("rpc_upsert_team_schedule_cells_v16u", {{"p_workspace_id", backend.workspaceId()}, {"p_cells", cells}});
        // From 08:00 to 17:30 less an hour's pause makes 8.5 hours of work, where 17:00 made 8.
        setDayShiftEnd("17:30");
    }

    void setDayShiftEnd(const char* end) const {
        // The template is sent whole, though just its end varies between calls.
        call("rpc_upsert_shift_template", {{"p_workspace_id", backend.workspaceId()},
                                           {"p_code", "day"},
                                           {"p_label", "Jour"},
                                           {"p_start_time", "08:00"},
                                           {"p_end_time", end},
                                           {"p_pause_minutes", 60}});
    }

    Json monthRow() const {
        const JsonArray rows =
            call("rpc_performance_month_display_cached_v1", {{"p_workspace_id", backend.workspaceId()},
                                                             {"p_month", kMonth.start},
                                                             {"p_timezone", "auto_system"},
                                                             {"p_agent_profile_ids", JsonArray{member.agentProfileId}},
                                                             {"p_offset", 0},
                                                             {"p_limit", 100}})["rows"]
                .asArray();
        // Gives a null value unless exactly one row comes back, so neither a missing nor a doubled
        // member is taken for a valid month.
        return rows.size() == 1 ? rows.first() : Json();
    }

    /// Every figure of the month's days up to today: their summaries, their grading, their sanctions.
    JsonObject past() const {
        JsonArray summaries;
        for (const Json& row :
             call("rpc_daily_user_summary_range_15r", {{"p_workspace_id", backend.workspaceId()},
                                                       {"p_start", kMonth.start.toString(Qt::ISODate) + u"T00:00:00"},
                                                       {"p_end", kToday.toString(Qt::ISODate) + u"T23:59:59"},
                                                       {"p_user_uid", member.userUid},
                                                       {"p_group_id", Json()}})
                 .asArray())
            summaries.append(row);
        const Json month = monthRow();
        JsonArray graded;
        // The month also holds days to come, which the new plan may rightly change, so they are
        // left out of the comparison.
        for (const Json& day : month["monthly_performance"]["days"].asArray())
            if (day["local_day"].asDate() <= kToday) graded.append(day);
        const Json& progress = month["monthly_performance"]["progress"];
        JsonArray sanctions;
        // The ledger is asked for the whole workspace, so the member's own items are picked out
        // here.
        for (const Json& item : call("rpc_attendance_sanctions_ledger_v1", {{"p_workspace_id", backend.workspaceId()},
                                                                            {"p_filter", "custom"},
                                                                            {"p_start", kMonth.start},
                                                                            {"p_end", kToday}})["items"]
                                    .asArray())
            if (item["agent_profile_id"] == member.agentProfileId) sanctions.append(item);
        return {{"summaries", summaries},
                {"graded days", graded},
                {"expected to date", progress["expected_seconds_to_date"]},
                {"elapsed planned days", progress["elapsed_planned_days"]},
                {"sanctions", sanctions}};
    }

    qint64 expectedWorkOn(QDate day) const {
        const JsonArray rows = call("rpc_expected_work_range_r32c", {{"p_workspace_id", backend.workspaceId()},
                                                                     {"p_user_uids", JsonArray{member.userUid}},
                                                                     {"p_start", day},
                                                                     {"p_end", day},
                                                                     {"p_timezone", "auto_system"}})
                                   .asArray();
        // A rest day is a valid 0, so an answer without exactly one row gives -1 instead.
        return rows.size() == 1 ? rows.first()["expected_work_seconds"].integer64() : -1;
    }

    const DateRange kMonth = DateRange::monthOf(kToday);
    bool restarted_ = (resetWorld(std::chrono::sys_days{2026y / 11 / 18} + 9h), true);
    TestBackend backend{Account::owner};
    // Must stay below the backend, and the backend below the reset: members are initialised in
    // this order, and dayWorker() searches the company of a backend that already exists. It throws
    // if nobody fits, which fails the test before its body runs.
    const Member& member = dayWorker();
};

TEST_F(ScheduleHistory, AChangeOfPlanOrHoursLeavesTheDaysThatHaveBegunAsTheyWere) {
    const JsonObject before = past();
    // These bounds keep the comparison from passing on empty lists. Eighteen graded days are the
    // whole of the month from the 1st to today.
    ASSERT_GE(before["summaries"].asArray().size(), 15);
    ASSERT_GE(before["graded days"].asArray().size(), 18);
    changeThePlanning();

    const JsonObject after = past();
    // Goes through the keys of the earlier figures, so a failure names the kind of figure that
    // moved.
    for (const JsonMember& figures : before) EXPECT_EQ(after[figures.key], figures.value) << figures.key.toStdString();

    const QDate pastSunday = kToday.addDays(-3);
    const QDate nextSunday = kToday.addDays(4);
    ASSERT_EQ(pastSunday.dayOfWeek(), kSunday);
    // The Saturday before was still a day shift, so no hour of a night runs over into this Sunday.
    EXPECT_EQ(expectedWorkOn(pastSunday), 0);
    EXPECT_EQ(expectedWorkOn(kToday), 8 * kHour);
    // A night that begins on Saturday holds six hours of work before midnight and one after.
    EXPECT_EQ(expectedWorkOn(nextSunday.addDays(-1)), 6 * kHour);
    // One hour left of Saturday's night and 8.5 of the new Sunday day shift make 9.5. Saturday
    // itself gets nothing from Friday, which is a day shift.
    EXPECT_EQ(expectedWorkOn(nextSunday), 9 * kHour + 30 * kMinute);
    EXPECT_EQ(expectedWorkOn(kToday.addDays(1)), 8 * kHour + 30 * kMinute);

    // Time moves on: the day that had not begun follows the new plan, and keeps it through a later change.
    advance(std::chrono::days(2));
    // It is now the 20th, and the day shift shrinks to 08:00 to 16:00, seven hours without the
    // pause.
    setDayShiftEnd("16:00");
    EXPECT_EQ(expectedWorkOn(kToday.addDays(1)), 8 * kHour + 30 * kMinute);
    // The 20th has itself begun by now, so like the 19th it keeps 8.5 hours. Monday the 23rd has
    // not, and takes the seven.
    EXPECT_EQ(expectedWorkOn(kToday.addDays(2)), 8 * kHour + 30 * kMinute);
    EXPECT_EQ(expectedWorkOn(kToday.addDays(5)), 7 * kHour);
}

TEST_F(ScheduleHistory, MembersWorkTheDaysThatThePlanningAddsOnceTheyCome) {
    const auto trackedOnSundays = [&](int firstOffset) {
        qint64 tracked = 0;
        // Two Sundays a week apart are summed, one for each week of the rotation.
        for (const int offset : {firstOffset, firstOffset + 7})
            tracked += totalsOf(backend.company().workday(member, kToday.addDays(offset))).tracked();
        return tracked;
    };
    changeThePlanning();
    advance(std::chrono::days(12));
    // Twelve days on, it is the 30th. Offsets -10 and -3 are the Sundays 8 and 15 November, both
    // before the change; 4 and 11 are the 22nd and 29th, both after it and both over.
    EXPECT_EQ(trackedOnSundays(-10), 0);
    // A loose bound, well under the 17 hours that two day shifts plan, since it measures tracked
    // time rather than the plan.
    EXPECT_GT(trackedOnSundays(4), 6 * kHour);
}

TEST_F(ScheduleHistory, ThePlanningShowsTheRotationAsItStandsNow) {
    changeThePlanning();
    // Although it is asked for today, a day whose own schedule is kept, the matrix must show the
    // new rotation and hours.
    const Json matrix =
        call("rpc_get_team_schedule_matrix",
             {{"p_workspace_id", backend.workspaceId()}, {"p_for_date", kToday}, {"p_show_two_weeks", true}});
    for (const char* week : {"week1", "week2"}) {
        for (const Json& row : matrix[week].asArray()) {
            if (row["agent_profile_id"] != member.agentProfileId) continue;
            const JsonArray cells = row["cells"].asArray();
            EXPECT_EQ(cells[kSunday - 1]["shift_code"], 1) << week;
            EXPECT_EQ(cells[kSaturday - 1]["shift_code"], 2) << week;
            EXPECT_EQ(cells[0]["end_time"], "17:30:00") << week;
        }
    }
}

/// The reviewer's snapshot is read from the same company as the owners' pages.
TEST_F(ScheduleHistory, TheReviewerSeesTheOwnersFiguresAndTheScheduleOfEachDay) {
    changeThePlanning();
    // Read before the account changes, while the backend still answers as the owner.
    const Json owners = monthRow();
    backend.signInAs(Account::reviewer);
    const Json context = call("rpc_reviewer_workspace_context_v1", {});
    // Fourteen days from the 12th to the 25th put seven on either side of the change, today being
    // the last of the first seven. Both halves thus hold a Saturday, a Sunday and a Wednesday.
    const QDate from = kToday.addDays(-6);
    const Json snapshot =
        call("rpc_reviewer_workspace_snapshot_v1", {{"p_workspace_id", context["workspace_id"]},
                                                    {"p_month", kMonth.start.toString(Qt::ISODate)},
                                                    {"p_timezone", context["timezone"]},
                                                    {"p_planning_for_date", from.toString(Qt::ISODate)},
                                                    {"p_agent_profile_ids", JsonArray{member.agentProfileId}},
                                                    {"p_context_revision", context["context_revision"]}});

    const JsonArray metrics = snapshot["performance"]["rows"].asArray();
    ASSERT_EQ(metrics.size(), 1);
    EXPECT_EQ(metrics[0]["productive_seconds"], owners["productive_time_seconds"]);
    EXPECT_EQ(metrics[0]["planned_seconds"], owners["expected_work_seconds"]);
    EXPECT_EQ(metrics[0]["note"], owners["monthly_performance"]["progress"]["note"]);
    EXPECT_EQ(metrics[0]["as_of_date"], kToday.toString(Qt::ISODate));

    const JsonArray planning = snapshot["planning"]["rows"].asArray();
    ASSERT_EQ(planning.size(), 14);
    for (const Json& row : planning) {
        const QDate day = QDate::fromString(row["date"].asString(), Qt::ISODate);
        const bool begun = day <= kToday;
        // Sunday turns from rest, which has no label, to day, and Saturday from day to night. The
        // other days are day shifts throughout, so their label cannot show the change.
        const char* label = day.dayOfWeek() == kSunday     ? (begun ? nullptr : "Jour")
                            : day.dayOfWeek() == kSaturday ? (begun ? "Jour" : "Nuit")
                                                           : "Jour";
        EXPECT_EQ(row["shift_label"], label ? Json(QString::fromLatin1(label)) : Json())
            << qPrintable(row["date"].text());
        // Wednesday falls once in each half: the 18th keeps its end at 17:00, and the 25th ends at
        // 17:30.
        if (day.dayOfWeek() == 3) EXPECT_EQ(row["end_time"], begun ? "17:00:00" : "17:30:00");
    }
}

} // namespace
} // namespace tempi::sandbox
