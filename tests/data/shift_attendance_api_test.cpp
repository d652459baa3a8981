/*
 * Checks that attendance rows keep their order, that a malformed answer fails, and that a result
 * is dropped once its user has signed out. An answer passes through the worker pool twice, first
 * to be parsed and then to be read into summaries. The last test stops between these two steps to
 * change the session.
 */
#include "core/task_queue.h"
#include "core/workers.h"
#include "data/api/tempi_shift_attendance_api.h"
#include "support/core/held_workers.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using TempiShiftAttendanceApi::fetchShiftAttendance;

constexpr auto kProcedure = "rpc_shift_attendance_r33p";

struct ShiftAttendanceApi : ApiTest {
    TempiShiftAttendanceApi::Query week() const {
        return {.workspaceId = workspaceId(), .range = {kYesterday.addDays(-6), kYesterday}};
    }
};

TEST_F(ShiftAttendanceApi, RowsAreReadInTheirOrderAndAnUndatedOneTakesToday) {
    const QList<TempiDailySummary> shifts = wait(fetchShiftAttendance(api, week()));
    // Rows 1 and 2 are indexed below, so a shorter list must stop the test here.
    ASSERT_GT(shifts.size(), 2);
    for (const TempiDailySummary& shift : shifts)
        EXPECT_TRUE(week().range.contains(shift.day)) << shift.day.toString(Qt::ISODate).toStdString();

    // Only the day of row 1 is blanked; its other fields stay, so its user can show that the row
    // was neither dropped nor moved.
    faults().tamper(kProcedure, [](const Json& answer) {
        JsonArray rows = answer.asArray();
        rows[1] = JsonObject(rows[1].members()).setAll({{"day", nullptr}});
        return Json(rows);
    });
    const QList<TempiDailySummary> undated = wait(fetchShiftAttendance(api, week()));
    ASSERT_EQ(undated.size(), shifts.size());
    EXPECT_EQ(undated[1].day, localToday());
    EXPECT_EQ(undated[1].userUid, shifts[1].userUid);
    EXPECT_EQ(undated[2].userUid, shifts[2].userUid);
    EXPECT_EQ(undated[2].day, shifts[2].day);
}

TEST_F(ShiftAttendanceApi, AnAnswerThatIsNotAListOfObjectsFails) {
    for (const Json& answer : {Json(JsonObject{{"day", "2026-03-17"}}), Json(JsonArray{Json(3)})}) {
        faults().tamper(kProcedure, [answer](const Json&) { return answer; });
        EXPECT_TRUE(failureOf(fetchShiftAttendance(api, week())).is<FormatError>());
    }
}

TEST_F(ShiftAttendanceApi, AReadForAUserWhoHasSinceSignedOutIsDropped) {
    // The held pool must be in place before the read starts, or the read would run through without
    // stopping.
    const auto workers = std::make_shared<HeldWorkers>();
    installProcessWide<Workers>(workers);
    const auto loading = fetchShiftAttendance(api, week());
    ASSERT_TRUE(workers->releaseUntilNthHeld(2)) << "the answer is parsed in the pool, then read there";
    // Parsing is done and the second step is still held, so the sign-out falls inside the read.
    signOut();
    workers->release();
    EXPECT_EQ(failureOf(loading).message(), u"shift_attendance_user_changed"_s);
}

} // namespace
} // namespace tempi
