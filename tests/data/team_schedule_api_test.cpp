/*
 * Checks the team schedule from the splitting of cell writes into batches to the reading of the
 * two-week matrix. Writes go out in batches that the answer must echo cell by cell, and a batch
 * that is not confirmed is sent once more. Successful changes move the expected work revision,
 * which tells cached figures that they are outdated. Reads depend on an access check and on the
 * same user being signed in when the answer has been processed.
 */
#include "data/api/tempi_bonus_api.h"
#include "data/api/tempi_team_schedule_api.h"
#include "data/tempi_expected_work_cache.h"
#include "data/tempi_limited_team_read_guard.h"
#include "support/core/held_workers.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiTeamScheduleApi;

constexpr auto kCells = "rpc_upsert_team_schedule_cells_v16u";

struct TeamScheduleApi : ApiTest {
    auto read() { return fetchTeamScheduleMatrix(api, {.workspaceId = workspaceId(), .date = kYesterday}); }
    TempiTeamScheduleMatrix matrix() { return wait(read()).value(); }
    bool write(const QList<TempiScheduleCellWrite>& cells) {
        return wait(upsertTeamScheduleCells(api, workspaceId(), cells));
    }

    // Gives each member 14 cells, two weeks of seven nights. Index 24, for example, is member 1
    // (24 / 14), week 2 (10 / 7 + 1) and weekday 4 (24 % 7 + 1).
    QList<TempiScheduleCellWrite> nightsFor(int members) {
        QList<TempiScheduleCellWrite> cells;
        for (int index = 0; index < 14 * members; ++index)
            cells.append({member(index / 14).agentProfileId, index % 14 / 7 + 1, index % 7 + 1, kTempiNightShift});
        return cells;
    }

    static int revision() { return TempiExpectedWorkCache::revision().value(); }
};

TEST(ScheduleBatches, SplitAnAgentOnlyWhenOneBatchCannotHoldThem) {
    // A batch holds at most 196 cells. 150 + 40 makes 190, and 10 more would pass the limit, so
    // they start a new batch. An agent with 50 cells moves whole to the next batch, but 400 has to
    // be cut into 196, 196 and 8, and the last part is joined by the next agent's 5.
    const std::pair<QList<int>, QList<int>> cases[] = {
        {{150, 40, 10}, {190, 10}}, {{150, 50, 10}, {150, 60}}, {{400, 5}, {196, 196, 13}}, {{196}, {196}}, {{}, {}}};
    for (const auto& [agents, expected] : cases) {
        QList<TempiScheduleCellWrite> writes;
        // The cell number stands in the weekday's place merely to make the writes of an agent
        // distinct.
        for (int agent = 0; agent < agents.size(); ++agent)
            for (int cell = 0; cell < agents[agent]; ++cell) writes.append({QString::number(agent), 1, cell});
        QList<int> sizes;
        // The list is passed twice over, yet the sizes count each cell once: duplicates must be
        // removed before splitting.
        for (const auto& batch : tempiScheduleWriteBatches(writes + writes)) sizes.append(int(batch.size()));
        EXPECT_EQ(sizes, expected);
    }
}

TEST(ScheduleBatches, AreConfirmedOnlyByTheirExactEcho) {
    const TempiScheduleCellWrite monday{u"a"_s, 1, 1, 1};
    const TempiScheduleCellWrite tuesday{u"a"_s, 1, 2, 2};
    const auto confirmed = [&](Json count, JsonObject second) {
        // The cells come back in another order than they were written, which must not matter.
        return tempiScheduleBatchResponseMatches(
            JsonObject{{"updated_count", count}, {"cells", JsonArray{second, monday.toPayload()}}}, {monday, tuesday});
    };
    // Whole numbers may arrive as strings, but 2.0 is refused as a count. A repeated Monday or a
    // changed shift code also fails, even though the count is right.
    EXPECT_TRUE(confirmed("2", tuesday.toPayload().set("weekday", "2")));
    EXPECT_FALSE(confirmed(2.0, tuesday.toPayload()));
    EXPECT_FALSE(confirmed(2, monday.toPayload()));
    EXPECT_FALSE(confirmed(2, tuesday.toPayload().set("shift_code", 0)));
}

TEST_F(TeamScheduleApi, EveryWriteShowsInTheNextRead) {
    ASSERT_TRUE(write(nightsFor(25)));
    // 25 members make 350 cells: 14 whole members fill the first batch of 196, and the other 154
    // cells go in a second.
    EXPECT_EQ(count(kCells), 2);
    const int week = matrix().activeWeekNo;
    // The weeks are numbered 1 and 2, so 3 - week names the one that is not active.
    EXPECT_TRUE(wait(settle(setScheduleRotationAnchor(api, {workspaceId(), kYesterday, 3 - week}))).ok());
    EXPECT_TRUE(
        wait(settle(upsertShiftTemplate(api, {workspaceId(), u"night"_s, u"Nuit"_s, u"18:00"_s, u"02:00"_s, 30})))
            .ok());
    EXPECT_TRUE(wait(syncCrewpodAgentsToTempiProfiles(api, workspaceId())));
    EXPECT_TRUE(wait(TempiPerformanceApi::setOvertimePolicy(api, {workspaceId(), member(0).userUid, true, now()})));
    // Five calls succeeded but the revision moved four steps, so one step for each call cannot be
    // assumed.
    EXPECT_EQ(revision(), 4);

    const TempiTeamScheduleMatrix after = matrix();
    EXPECT_EQ(after.activeWeekNo, 3 - week);
    // Every cell of both weeks.
    EXPECT_EQ(after.totals.nightCount, 14 * 25);
    EXPECT_TRUE(after.agents.first().overtimeEnabled);
    // The cells were written before the template changed, so their hours must come from the
    // template at reading time.
    EXPECT_EQ(after.week1.first().cells.first().startTime, u"18:00"_s);
    // 18:00 to 02:00 is 480 minutes, less the template's 30.
    EXPECT_EQ(after.week2.last().cells.last().expectedWorkMinutes, 450);
}

TEST_F(TeamScheduleApi, ABatchIsTriedTwiceAndAFailureStopsTheRest) {
    EXPECT_TRUE(write({}));
    EXPECT_EQ(revision(), 0);

    // The first attempt loses its answer, and the second confirms the same cells.
    faults().loseAnswer(kCells);
    EXPECT_TRUE(write(nightsFor(1)));
    // Both attempts at the first batch of 196 are told that one cell was updated, so neither is
    // confirmed.
    overwrite(kCells, {{"updated_count", 1}}).times(2);
    EXPECT_FALSE(write(nightsFor(25)));
    // Two attempts for the first write and two for the second; the second batch of 154 cells is
    // not sent.
    EXPECT_EQ(count(kCells), 4);
    // One write succeeded, yet the revision is 2: an unconfirmed write may still have stored its
    // cells, so cached figures cannot be kept.
    EXPECT_EQ(revision(), 2);
    EXPECT_TRUE(logged(u"upsertTeamScheduleCells failed code=StateError"_s));
}

// No planning is an answer of nothing; an answer of another shape fails, so that it is not taken for no planning.
TEST_F(TeamScheduleApi, AnAnswerOfAnotherShapeFailsWhereAnEmptyOneIsNoPlanning) {
    constexpr auto kMatrix = "rpc_get_team_schedule_matrix";
    for (const Json& empty : {Json(), Json(JsonObject{}), Json(JsonArray{})}) {
        faults().answer(kMatrix, empty);
        EXPECT_EQ(wait(read()), std::nullopt) << empty;
    }
    // These are not empty answers but broken ones, down to a single missing week. Two plannings in
    // a list also fail, because nothing tells which one to take.
    const std::function<Json(const Json&)> spoils[] = {
        [](const Json&) { return JsonArray{"unexpected", 7}; },
        [](const Json&) { return Json("planning"); },
        [](const Json& answer) { return JsonObject(answer.members()).set("week2", Json()); },
        [](const Json& answer) { return JsonObject(answer.members()).remove("week1").remove("week2"); },
        [](const Json& answer) { return JsonArray{answer, answer}; },
    };
    for (const auto& spoil : spoils) {
        faults().tamper(kMatrix, spoil);
        EXPECT_TRUE(failureOf(read()).is<FormatError>());
    }
    // The planning as the one row of a list reads as itself.
    faults().tamper(kMatrix, [](const Json& answer) { return JsonArray{answer}; });
    const auto listed = wait(read());
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->week1.size(), matrix().week1.size());
    EXPECT_TRUE(logged(u"[TEMPI][API] fetchTeamScheduleMatrix error: "_s));
}

TEST_F(TeamScheduleApi, ALimitedViewerNeitherReadsNorWrites) {
    signInAs(Account::trackingOnly);
    // Without an answer from the access check the viewer's rights are unknown, so the read fails
    // instead of reporting no planning.
    faults().drop("rpc_product_access_v1");
    EXPECT_TRUE(failureOf(read()).is<TempiLimitedReadScopeUnavailable>());
    advance(2s);
    EXPECT_EQ(wait(read()), std::nullopt);
    // Neither read asked for the matrix: the access check comes first and decides alone.
    EXPECT_EQ(count("rpc_get_team_schedule_matrix"), 0);

    EXPECT_TRUE(failureOf(setScheduleRotationAnchor(api, {workspaceId(), kYesterday, 1})).is<BackendError>());
    EXPECT_EQ(revision(), 0);
    // A refused cell write returns false and logs its code, where the anchor change above throws.
    EXPECT_FALSE(write(nightsFor(1)));
    EXPECT_TRUE(logged(u"failed code=42501"_s));
}

/// Runs the pool's work in the next turns, as every test does unless it holds the pool.
struct WorkersInTurn : Workers {
    void run(Callback<> work, Callback<> done) override {
        // The work must be queued before its completion, since the turns run in that order.
        runSoon(std::move(work));
        runSoon(std::move(done));
    }
};

TEST_F(TeamScheduleApi, AReadThatComesBackToAnotherUserIsDropped) {
    const std::function<void(TeamScheduleApi&)> changes[] = {
        [](TeamScheduleApi& test) { test.signOut(); },
        [](TeamScheduleApi& test) { test.signInAs(Account::teamManager); },
    };
    for (const auto& change : changes) {
        installProcessWide<Workers>(std::make_shared<WorkersInTurn>());
        // The previous change left nobody or another user signed in, so the owner has to return
        // first.
        signInAs(Account::owner);
        // Once answered, the access check stands for a while, so that the next read is parsed, then read, in the pool.
        ASSERT_FALSE(matrix().agents.isEmpty());

        const auto held = std::make_shared<HeldWorkers>();
        installProcessWide<Workers>(held);
        const auto loading = read();
        ASSERT_TRUE(held->releaseUntilNthHeld(2)) << "the answer is parsed in the pool, then read there";
        // The held pool keeps the second step of the read, while work started by the change of
        // user can run.
        installProcessWide<Workers>(std::make_shared<WorkersInTurn>());
        change(*this);
        held->release();
        EXPECT_EQ(failureOf(loading).message(), u"team_schedule_user_changed"_s);
    }
}

} // namespace
} // namespace tempi
