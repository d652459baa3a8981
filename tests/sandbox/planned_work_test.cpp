/*
 * Checks how much planned work falls within a window of time, above all where a night crosses
 * midnight or the clocks change. The first two tests build shifts directly and compare them with
 * hours and UTC times worked out by hand. The others reset the sandbox's world, look for a member
 * on nights around the long day, and ask the backend's procedures about that member. One
 * procedure's expected work then serves as the yardstick for the summaries and the shift
 * attendance.
 */
#include "sandbox/company/figures.h"
#include "support/backend/test_backend.h"

#include <QDateTime>

namespace tempi::sandbox {
namespace {

const QString kDouala = u"Africa/Douala"_s;
const QString kParis = u"Europe/Paris"_s;
const QString kHonolulu = u"Pacific/Honolulu"_s;
const ShiftHours kDayHours{8 * 60, 17 * 60, 60};
// Start and end are minutes from midnight, followed by the minutes of pause. An end below the
// start falls on the next day: 17:00 to 01:00 spans eight hours, seven of them work.
const ShiftHours kNightHours{17 * 60, 1 * 60, 60};
// Paris's clocks go back an hour in the night of the 24th to the 25th, and forward in that of 28 to 29 March.
const QDate kLongDay{2026, 10, 25};
const QDate kShortDay{2026, 3, 29};

Epoch utc(QDate day, int hour, int minute = 0) {
    return QDateTime(day, QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}

TEST(PlannedWork, IsThePartOfEachShiftWithoutItsPauseThatLiesWithinTheWindow) {
    const QDate tuesday{2026, 10, 20};
    const Span tuesdayInDouala = spanOf(tuesday, kDouala);
    struct Case {
        const char* what;
        ShiftHours hours;
        QDate started;
        QString workspaceZone;
        Span window;
        double plannedHours;
    };
    for (const auto& [what, hours, started, workspaceZone, window, plannedHours] : {
             // On the long and short days the window is a Paris day laid over Douala's clocks,
             // which stay at UTC+1. The long day runs there from 23:00 on the 24th to the midnight
             // that ends the 25th: two hours of the first night, 7 - 1 = 6 of the second. The
             // short day runs from 00:00 to 23:00, hence 1 and 6 - 1 = 5. Honolulu's day turns at
             // 11:00 in Douala, which splits the day shift into 3 and 6 - 1 = 5.
             Case{"a day shift, its pause deducted", kDayHours, tuesday, kDouala, tuesdayInDouala, 8},
             {"a night, on the evening it begins", kNightHours, tuesday, kDouala, tuesdayInDouala, 6},
             {"the same night, on the day it ends", kNightHours, tuesday, kDouala, spanOf(tuesday.addDays(1), kDouala),
              1},
             {"half its pause in the window",
              kDayHours,
              tuesday,
              kDouala,
              {tuesdayInDouala.begin + 8 * kHour, tuesdayInDouala.begin + 13 * kHour},
              4.5},
             {"a day before it began", kDayHours, tuesday, kDouala, spanOf(tuesday.addDays(-1), kDouala), 0},
             {"the night before the long day, on it", kNightHours, kLongDay.addDays(-1), kDouala,
              spanOf(kLongDay, kParis), 2},
             {"the night of the long day, on it", kNightHours, kLongDay, kDouala, spanOf(kLongDay, kParis), 6},
             {"the night before the short day, on it", kNightHours, kShortDay.addDays(-1), kDouala,
              spanOf(kShortDay, kParis), 1},
             {"the night of the short day, on it", kNightHours, kShortDay, kDouala, spanOf(kShortDay, kParis), 5},
             {"a day shift seen from Honolulu, the evening before", kDayHours, tuesday, kDouala,
              spanOf(tuesday.addDays(-1), kHonolulu), 3},
             {"the same, the morning after, with its pause", kDayHours, tuesday, kDouala, spanOf(tuesday, kHonolulu),
              5},
             {"a night of Paris whose clocks go back during it",
              {22 * 60, 6 * 60, 60},
              kLongDay.addDays(-1),
              kParis,
              spanOf(kLongDay.addDays(-1), kLongDay, kParis),
              8},
         }) {
        const ShiftKind kind = hours.endMinute > hours.startMinute ? ShiftKind::day : ShiftKind::night;
        const Shift shift = shiftOf(started, workspaceZone, kind, {}, hours);
        EXPECT_EQ(shift.plannedSecondsWithin(window), qint64(plannedHours * kHour)) << what;
    }
}

TEST(PlannedWork, PlacesShiftsOnTheClocksOfTheirWorkspace) {
    // Eight o'clock comes an hour later after the clocks go back, and an hour sooner after they go forward.
    EXPECT_EQ(shiftOf(kLongDay, kParis, ShiftKind::day, {}, kDayHours).span,
              (Span{utc(kLongDay, 7), utc(kLongDay, 16)}));
    // Paris is at UTC+1 once the autumn change is made and at UTC+2 after the spring one, so eight
    // o'clock is 07:00 UTC on the long day but 06:00 UTC here.
    EXPECT_EQ(shiftOf(kShortDay, kParis, ShiftKind::day, {}, kDayHours).span,
              (Span{utc(kShortDay, 6), utc(kShortDay, 15)}));
    // Half past two is read the first time it comes, or as the half past three that the clocks show in its place.
    EXPECT_EQ(epochAt(kLongDay, 150, kParis), utc(kLongDay, 0, 30));
    EXPECT_EQ(epochAt(kShortDay, 150, kParis), utc(kShortDay, 1, 30));
    EXPECT_EQ(epochAt(kLongDay, 150, kDouala), utc(kLongDay, 1, 30));
}

/// A member who works nights in the week of the long day, and the company's answers about them.
struct PlannedWorkOfANightWorker : testing::Test {
    PlannedWorkOfANightWorker() {
        for (const Member& each : backend.company().members) {
            const auto isNight = [&](QDate day) {
                const auto shift = backend.company().shiftOn(each, day);
                return shift && shift->kind == ShiftKind::night;
            };
            // Nights in a row are needed because a day's work comes from two shifts: the end of
            // the night before and the start of its own. The loop does not stop at a match, so the
            // last member who fits is kept.
            if (each.workspaceId == backend.workspaceId() && isNight(kLongDay.addDays(-1)) && isNight(kLongDay) &&
                isNight(kLongDay.addDays(1)))
                member = &each;
        }
    }

    JsonArray rowsOf(const char* procedure, const JsonObject& parameters) const {
        return wait(backend.client()->schema(u"tempi_api"_s).rpc(QString::fromUtf8(procedure), parameters)).items();
    }

    QList<qint64> expectedWork(QDate first, QDate last, const QString& zone) const {
        QList<qint64> seconds;
        // Values keep the order of the rows, and callers read them as one per day, counted from
        // the first.
        for (const Json& row : rowsOf("rpc_expected_work_range_r32c", {{"p_workspace_id", backend.workspaceId()},
                                                                       {"p_user_uids", JsonArray{member->userUid}},
                                                                       {"p_start", first},
                                                                       {"p_end", last},
                                                                       {"p_timezone", zone}}))
            seconds.append(row["expected_work_seconds"].integer());
        return seconds;
    }

    // Members are initialised in the order of their declaration, so the world is reset before the
    // backend is built. The time set is three days after the long day, when the days asked about
    // are over.
    bool restarted_ = (resetWorld(std::chrono::sys_days{2026y / 10 / 28} + 10h), true);
    TestBackend backend{Account::owner};
    const Member* member = nullptr;
};

TEST_F(PlannedWorkOfANightWorker, TheLongDayOfAnotherZoneHoldsAnHourMoreOfTheirNights) {
    ASSERT_TRUE(member);
    const QList<qint64> seven(3, 7 * kHour);
    EXPECT_EQ(expectedWork(kLongDay.addDays(-1), kLongDay.addDays(1), kDouala), seven);
    // Paris's 24th holds 2 hours of the night before and 6 - 1 = 5 of its own, its 25th holds 2
    // and 6, and its 26th, which begins at Douala's midnight, 1 and 6.
    EXPECT_EQ(expectedWork(kLongDay.addDays(-1), kLongDay.addDays(1), kParis),
              (QList<qint64>{7 * kHour, 8 * kHour, 7 * kHour}));
}

TEST_F(PlannedWorkOfANightWorker, SummariesAndShiftsPlanEachDayAsTheExpectedWorkDoes) {
    ASSERT_TRUE(member);
    const QDate first = kLongDay.addDays(-13);
    const QList<qint64> expected = expectedWork(first, kLongDay, kDouala);
    const JsonObject scope{{"p_workspace_id", backend.workspaceId()},
                           {"p_start", first.toString(Qt::ISODate) + u"T00:00:00"},
                           {"p_end", kLongDay.toString(Qt::ISODate) + u"T23:59:59"},
                           {"p_user_uid", member->userUid},
                           {"p_group_id", Json()}};
    for (const char* procedure : {"rpc_daily_user_summary_range_15r", "rpc_shift_attendance_r33p"}) {
        const JsonArray rows = rowsOf(procedure, scope);
        // Without a lower bound, an empty answer would pass the loop below with nothing compared.
        EXPECT_GE(rows.size(), 10) << procedure;
        for (const Json& row : rows) {
            // The position in the list is the number of days since the first. A day outside the
            // list gives -1, which cannot be mistaken for the 0 of a rest day.
            const qint64 planned = expected.value(first.daysTo(row["day"].asDate()), -1);
            EXPECT_EQ(row["scheduled_required_seconds"].integer(), planned)
                << procedure << qPrintable(row["day"].asString());
        }
    }
}

} // namespace
} // namespace tempi::sandbox
