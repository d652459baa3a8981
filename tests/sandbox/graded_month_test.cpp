/*
 * Compares the monthly performance procedures with the daily ones, mainly in months where Paris
 * changes its clocks and Douala does not. The fixture moves the clock past both months, starts a
 * backend as the owner, and finds members whose shifts suit a case. Tests then read a member's
 * month, or first overwrite their activity with exactly the planned work so that the right note is
 * known beforehand. Planned and productive time must be split at the same local midnights, or
 * night shifts would be graded wrongly.
 */
#include "sandbox/company/figures.h"
#include "sandbox/procedures/month_display.h"
#include "support/backend/test_backend.h"

#include <functional>

namespace tempi::sandbox {
namespace {

const QString kDouala = u"Africa/Douala"_s;
const QString kParis = u"Europe/Paris"_s;
// Paris's clocks go back an hour in the night of the 24th to the 25th, and forward in that of 28 to 29 March.
const QDate kLongDay{2026, 10, 25};
const QDate kShortDay{2026, 3, 29};
// The note for a day whose productive time equals its planned time.
constexpr double kFullNote = 20;

/// The month procedures, read for one member, against the figures of their days read day by day.
struct GradedMonths : testing::Test {
    GradedMonths() { backend.sandbox().state<MonthDisplayState>().demo = false; }

    Json call(const char* procedure, const JsonObject& parameters) const {
        return wait(backend.client()->schema(u"tempi_api"_s).rpc(QString::fromUtf8(procedure), parameters));
    }

    // Gives the first match in the backend's workspace, or null. The pointer leads into the
    // company's own list, so it holds only while no member is added or removed.
    const Member* memberWhere(const std::function<bool(const Member&)>& test) const {
        for (const Member& member : backend.company().members)
            if (member.workspaceId == backend.workspaceId() && test(member)) return &member;
        return nullptr;
    }

    // Empty on a day without a shift, so comparing the result with a kind is false on rest days.
    std::optional<ShiftKind> kindOn(const Member& member, QDate day) const {
        const auto shift = backend.company().shiftOn(member, day);
        return shift ? std::optional(shift->kind) : std::nullopt;
    }

    /// Whose every shift of the month is of that kind.
    const Member* workerOf(ShiftKind kind, QDate month, QDate working = {}) const {
        return memberWhere([&](const Member& member) {
            if (working.isValid() && kindOn(member, working.addDays(-1)) != kind) return false;
            if (working.isValid() && (kindOn(member, working) != kind || kindOn(member, working.addDays(1)) != kind))
                return false;
            // A rest day passes, because value_or puts the wanted kind in place of the missing
            // one.
            return std::ranges::all_of(DateRange::monthOf(month).days(),
                                       [&](QDate day) { return kindOn(member, day).value_or(kind) == kind; });
        });
    }

    /// A rest day of a night worker that follows one of their nights.
    QDate restAfterANight(const Member& member, QDate month) const {
        for (const QDate day : DateRange::monthOf(month).days())
            if (!kindOn(member, day) && kindOn(member, day.addDays(-1)) == ShiftKind::night) return day;
        return {};
    }

    /// The member's row of the monthly table, read alone.
    Json monthRow(const Member& member, QDate month, const QString& zone) const {
        const JsonArray rows =
            call("rpc_performance_month_display_cached_v1", {{"p_workspace_id", backend.workspaceId()},
                                                             {"p_month", month},
                                                             {"p_timezone", zone},
                                                             {"p_agent_profile_ids", JsonArray{member.agentProfileId}},
                                                             {"p_offset", 0},
                                                             {"p_limit", 100}})["rows"]
                .asArray();
        return rows.size() == 1 ? rows.first() : Json();
    }

    /// The expected work and the productive time that the daily figures give each day of the month.
    QHash<QDate, std::pair<qint64, qint64>> dailyFigures(const Member& member, QDate month, const QString& zone) const {
        const DateRange days = DateRange::monthOf(month);
        QHash<QDate, std::pair<qint64, qint64>> figures;
        for (const Json& row : call("rpc_expected_work_range_r32c", {{"p_workspace_id", backend.workspaceId()},
                                                                     {"p_user_uids", JsonArray{member.userUid}},
                                                                     {"p_start", days.start},
                                                                     {"p_end", days.end},
                                                                     {"p_timezone", zone}})
                                   .asArray())
            figures[row["local_day"].asDate()].first = row["expected_work_seconds"].integer64();
        for (const Json& row : call("rpc_bucket_summary_range_v1", {{"p_workspace_id", backend.workspaceId()},
                                                                    {"p_user_uids", JsonArray{member.userUid}},
                                                                    {"p_range_start", days.start},
                                                                    {"p_range_end", days.end},
                                                                    {"p_timezone", zone},
                                                                    {"p_platform", "all"}})["days"]
                                   .asArray())
            figures[row["local_day"].asDate()].second = row["productive_seconds"].integer64();
        return figures;
    }

    /// Replaces what the member did around the month by exactly their plan: productive time over each shift, its
    /// pause aside.
    void workJustThePlan(const Member& member, QDate month) {
        const DateRange days = DateRange::monthOf(month);
        const QString& zone = backend.company().workspaceOf(member).timezone;
        QList<Adjustment>& adjustments = backend.company().adjustments;
        // Without a kind the span is emptied; with one it is filled. The id ends in the list's
        // current length, padded to 12 digits, so it differs from one call to the next while the
        // list only grows.
        const auto adjust = [&](Span span, std::optional<TimeKind> kind) {
            adjustments.append({.id = u"00000000-0000-4000-8000-%1"_s.arg(adjustments.size(), 12, 10, QChar(u'0')),
                                .userUid = member.userUid,
                                .span = span,
                                .kind = kind});
        };
        // Has to come before the shifts are added, since it covers the same time and the later
        // entries must prevail. The two days on either side take in nights that cross the month's
        // edges and the shift between time zones.
        adjust(spanOf(days.start.addDays(-2), days.end.addDays(2), zone), std::nullopt);
        // Stops a day before the cleared span does, so that a night begun on the last of these
        // days still ends inside it.
        for (QDate day = days.start.addDays(-2); day <= days.end.addDays(1); day = day.addDays(1)) {
            if (const auto shift = backend.company().shiftOn(member, day)) {
                // Two pieces, before and after the pause, leave the pause itself without activity.
                adjust({shift->span.begin, shift->pause().begin}, TimeKind::productive);
                adjust({shift->pause().end, shift->span.end}, TimeKind::productive);
            }
        }
        backend.company().touch(member);
    }

    // Both months are closed: activity is generated back to early August, and adjustments reach a year before.
    bool restarted_ = (resetWorld(std::chrono::sys_days{2026y / 11 / 3} + 10h), true);
    TestBackend backend{Account::owner};
};

TEST_F(GradedMonths, GradeEachDayAgainstThePlannedWorkWithinItAsTheDailyFiguresDo) {
    const Member* night = workerOf(ShiftKind::night, kLongDay, kLongDay);
    const Member* springNight = workerOf(ShiftKind::night, kShortDay, kShortDay);
    const Member* day = workerOf(ShiftKind::day, kLongDay);
    // Stops here if the generated company has no such worker, as the pointers are dereferenced
    // below.
    ASSERT_TRUE(night && springNight && day);
    const QDate rest = restAfterANight(*night, kLongDay);
    // The rest day must come before the clocks go back, because its Paris case counts on summer
    // time.
    ASSERT_TRUE(rest.isValid() && rest < kLongDay.addDays(-1));
    const QDate tuesday{2026, 10, 20};

    struct Case {
        const char* what;
        const Member* member;
        QString zone;
        QDate day;
        double plannedHours;
        bool rests;
    };
    // In Douala a night worker's day holds 1 hour after midnight and 6 in the evening, so 7.
    // Paris's long day runs from 23:00 in Douala to the next midnight there, gaining an hour of
    // the earlier night: 8. Its short day runs from midnight to 23:00 in Douala and loses an
    // evening hour: 6. On the rest day only the end of the night counts: 1 hour in Douala, 2 in
    // Paris, whose summer midnight falls an hour earlier.
    for (const auto& [what, member, zone, date, plannedHours, rests] : {
             Case{"a night worker's long day in Paris: the end of one night and all of the next", night, kParis,
                  kLongDay, 8, false},
             {"the same day in Douala, whose clocks stay", night, kDouala, kLongDay, 7, false},
             {"a night worker's short day in Paris", springNight, kParis, kShortDay, 6, false},
             {"the same day in Douala", springNight, kDouala, kShortDay, 7, false},
             {"a day worker in Paris", day, kParis, tuesday, 8, false},
             {"a day worker in Douala", day, kDouala, tuesday, 8, false},
             {"a rest day in Douala holding the last hour of a night", night, kDouala, rest, 1, true},
             {"the same in Paris in summer time, two hours", night, kParis, rest, 2, true},
         }) {
        SCOPED_TRACE(what);
        const QDate month = startOfMonth(date);
        const Json row = monthRow(*member, month, zone);
        ASSERT_TRUE(row.isObject());
        const auto daily = dailyFigures(*member, month, zone);
        qint64 planned = 0;
        qint64 productive = 0;
        for (const Json& each : row["monthly_performance"]["days"].asArray()) {
            const QDate local = each["local_day"].asDate();
            // The fallback of -1 makes a day unknown to the daily procedures fail both
            // comparisons, where 0 could pass for a day without work.
            const auto [expected, worked] = daily.value(local, {-1, -1});
            // The same day reads alike in the month and in the daily figures.
            EXPECT_EQ(each["planned_seconds"].integer64(), expected) << qPrintable(local.toString(Qt::ISODate));
            EXPECT_EQ(each["productive_seconds"].integer64(), worked) << qPrintable(local.toString(Qt::ISODate));
            planned += each["planned_seconds"].integer64();
            productive += each["productive_seconds"].integer64();
            // All days are compared and summed; only the case's own date is also held against the
            // table.
            if (local != date) continue;
            EXPECT_EQ(each["planned_seconds"].integer64(), qint64(plannedHours * kHour));
            EXPECT_EQ(each["is_rest_day"].isTrue(), rests);
            // A rest day has no note even if a night's end is planned on it. Otherwise the note is
            // the worked share of the plan: 6 productive hours out of 8 planned give 20 * 6 / 8 =
            // 15.
            if (rests)
                EXPECT_TRUE(each["note"].isNull());
            else
                EXPECT_NEAR(each["note"].real(), kFullNote * double(worked) / double(expected), 1e-9);
        }
        // The totals of the row must be the sums of its days, so time on rest days counts in them
        // too.
        EXPECT_EQ(row["expected_work_seconds"].integer64(), planned);
        EXPECT_EQ(row["productive_time_seconds"].integer64(), productive);
    }
}

TEST_F(GradedMonths, EqualNotesShareARankAndATeamIsRankedAmongItself) {
    const QDate month = startOfMonth(kLongDay);
    const QString teamId = backend.company().members.front().teamId;
    // Archived members are left out, as the rankings are expected to list only the others.
    QList<const Member*> team;
    for (const Member& member : backend.company().members)
        if (member.teamId == teamId && !member.archived) team.append(&member);
    ASSERT_GE(team.size(), 3);
    // Two members who work just their plan both reach the full note, which makes a tie for first
    // place certain.
    workJustThePlan(*team[0], month);
    workJustThePlan(*team[1], month);

    // Calls either procedure with the shared parameters plus its own way of naming the team, and
    // returns the ranks by agent profile.
    const auto ranks = [&](const char* procedure, const JsonObject& scope) {
        JsonObject parameters{{"p_workspace_id", backend.workspaceId()},
                              {"p_month", month},
                              {"p_timezone", kDouala},
                              {"p_offset", 0},
                              {"p_limit", 100}};
        for (const auto& [key, value] : scope) parameters.set(key, value);
        QHash<QString, int> found;
        for (const Json& row : call(procedure, parameters)["rows"].asArray())
            found.insert(row["agent_profile_id"].text(), int(row["rank"].integer()));
        return found;
    };
    JsonArray ids;
    for (const Member* member : team) ids.append(member->agentProfileId);
    // One procedure is narrowed by a list of profiles, the other by the team's id; both must rank
    // the same people among themselves and not within the whole workspace.
    for (const auto& found :
         {ranks("rpc_performance_month_display_cached_v1", {{"p_agent_profile_ids", ids}}),
          ranks("rpc_team_performance_month_v1", {{"p_team_id", teamId}, {"p_user_uid", Json()}})}) {
        // Nobody from outside the team may appear, and nobody in it may be missing.
        ASSERT_EQ(found.size(), team.size());
        EXPECT_EQ(found.value(team[0]->agentProfileId), 1);
        EXPECT_EQ(found.value(team[1]->agentProfileId), 1);
        QList<int> all = found.values();
        std::ranges::sort(all);
        // Starts at 2 because the first two are the tie checked above. Sorted ranks 1, 1, 3, 4, 4,
        // 6 pass; 1, 1, 2 fails, since the third must be 3 or share the rank before it.
        for (int index = 2; index < all.size(); ++index) {
            // Each rank is one more than the rows above it, ties aside.
            EXPECT_TRUE(all[index] == index + 1 || all[index] == all[index - 1]) << all[index];
        }
    }
}

TEST_F(GradedMonths, WorkThatIsJustThePlanIsGradedTwentyOnEveryDayAndNeverMore) {
    struct Case {
        const char* what;
        ShiftKind kind;
        QDate within;
        QString zone;
    };
    for (const auto& [what, kind, within, zone] : {
             Case{"a night worker in Paris, across the long day", ShiftKind::night, kLongDay, kParis},
             {"the same in Douala", ShiftKind::night, kLongDay, kDouala},
             {"a night worker in Paris, across the short day", ShiftKind::night, kShortDay, kParis},
             {"the same in Douala", ShiftKind::night, kShortDay, kDouala},
             {"a day worker in Paris", ShiftKind::day, kLongDay, kParis},
             {"a day worker in Douala", ShiftKind::day, kLongDay, kDouala},
         }) {
        SCOPED_TRACE(what);
        const QDate month = startOfMonth(within);
        // Only night workers need shifts around the date itself, because the clocks change at
        // night; for a day worker the invalid date drops that condition.
        const Member* member = workerOf(kind, month, kind == ShiftKind::night ? within : QDate());
        ASSERT_TRUE(member);
        // Cases can pick the same member again, since the search returns the first match. That
        // does no harm: each call empties the span before filling it.
        workJustThePlan(*member, month);

        const Json record = monthRow(*member, month, zone)["monthly_performance"];
        qint64 restPlanned = 0;
        for (const Json& day : record["days"].asArray()) {
            if (day["is_rest_day"].isTrue()) {
                // Only the end of the night before is worked on a rest day.
                EXPECT_EQ(day["productive_seconds"], day["planned_seconds"]);
                restPlanned += day["planned_seconds"].integer64();
                continue;
            }
            // Being equal to 20, not just at least 20, also shows that no hour is credited to the
            // wrong day, even where a night is split by midnight or by a clock change.
            EXPECT_NEAR(day["note"].real(), kFullNote, 1e-9) << qPrintable(day["local_day"].asString());
        }
        // Work on rest days gets no note but is still reported, as a sum of its own.
        EXPECT_EQ(record["rest_productive_seconds"].integer64(), restPlanned);
        // Makes sure the rest-day branch was really put to the test: a night worker must have some
        // planned time there, and a day worker none.
        EXPECT_EQ(restPlanned > 0, kind == ShiftKind::night);
    }
}

} // namespace
} // namespace tempi::sandbox
