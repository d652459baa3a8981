/*
 * Runs tempiLoadDailyProjection against the sandbox backend and judges it by the rows, the kind of
 * failure and the calls it made. A load reads, warms the cells reported missing window by window,
 * and reads again until the answer is complete or it gives up. The tests steer this through the
 * sandbox's projection state, which the fixture holds by reference, and through faults armed
 * before the load. Time is simulated, so expiry and pauses can be checked exactly.
 */
#include "access/tempi_access_caches.h"
#include "data/projection/tempi_canonical_daily_overlay.h"
#include "data/projection/tempi_daily_projection_protocol.h"
#include "data/projection/tempi_daily_projection_request_cache.h"
#include "sandbox/procedures/daily_projection.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

constexpr auto kRead = "rpc_daily_productivity_cache_read_v1";
constexpr auto kWarm = "rpc_daily_productivity_cache_warm_v1";
constexpr auto kLegacyRows = "rpc_daily_productivity_cached_r35a";
constexpr auto kRevision = "rpc_daily_cache_revision_r35b";

// The count doubles as the last day of March, so it must stay within 1 to 31; both ends belong to
// the range.
DateRange firstDays(int count) {
    return {{2026, 3, 1}, {2026, 3, count}};
}

struct DailyProjection : ApiTest {
    TempiDailyProjectionRequest request(int members, int days) const {
        return {.workspaceId = workspaceId(), .userUids = userUids(members), .days = firstDays(days)};
    }

    Future<JsonArray> load(int members, int days, TempiCurrentTest isCurrent = {}) const {
        auto asked = request(members, days);
        asked.isCurrent = std::move(isCurrent);
        return tempiLoadDailyProjection(client(), asked);
    }

    sandbox::Fault& leavePending(const char* reason) const {
        return overwrite(kWarm, {{"state", "pending"}, {"pending_reason", reason}});
    }

    /// Members and days of each window warmed so far, as "2x4".
    QString warmed() const {
        QStringList sizes;
        for (const auto& call : sandbox().requests(kWarm)) {
            const DateRange days{call.parameters["p_start"].asDate(), call.parameters["p_end"].asDate()};
            sizes.append(u"%1x%2"_s.arg(call.parameters["p_user_uids"].size()).arg(days.dayCount()));
        }
        return sizes.join(u' ');
    }

    static bool isSuperseded(const Future<JsonArray>& rows) {
        return failureOf(rows).is<TempiProductivityRequestSuperseded>();
    }

    sandbox::DailyProjectionState& cache = sandbox().state<sandbox::DailyProjectionState>();
};

TEST_F(DailyProjection, IdenticalRequestsShareALoadAndItsResultForThreeSeconds) {
    wait(all(load(2, 3), load(2, 3)));
    advance(3s);
    EXPECT_EQ(wait(load(2, 3)).size(), 6);
    EXPECT_EQ(count(kRead), 1);

    // Other source rows make it another request, with a read of its own. The four reads are the
    // shared one, this one, the dropped one and the one after it, which shows that a failure is
    // not kept.
    auto changed = request(2, 3);
    changed.sourceRows = {JsonObject{{"tracked_seconds", 1}}};
    wait(tempiLoadDailyProjection(client(), changed));
    advance(1ms);
    faults().drop(kRead);
    EXPECT_TRUE(failureOf(load(2, 3)).is<NetworkError>());
    wait(load(2, 3));
    EXPECT_EQ(count(kRead), 4);
}

TEST_F(DailyProjection, ALoadLastsAsLongAsOneConsumerAndItsUser) {
    cache.cold = true;
    faults().delay(kRead, 2s).always();
    // The deadline is fixed when forASecond() is called, so each consumer gets its own second. The
    // read takes two, so a lone consumer is gone before the answer comes and no warming follows.
    const auto forASecond = [] { return [deadline = elapsed() + 1s] { return elapsed() < deadline; }; };
    EXPECT_TRUE(isSuperseded(load(1, 1, forASecond())));
    EXPECT_EQ(count(kWarm), 0);

    const auto leaving = load(1, 1, forASecond());
    EXPECT_EQ(wait(load(1, 1)).size(), 1);
    EXPECT_TRUE(isSuperseded(leaving));

    const auto ofAnotherUser = load(1, 2);
    pump();
    signInAs(Account::internalOwner);
    EXPECT_TRUE(isSuperseded(ofAnotherUser));
}

TEST_F(DailyProjection, InvalidationDropsWhatCoversItsDaysAndMembers) {
    using TempiDailyProjectionRequestCache::invalidateDays;
    faults().delay(kRead, 1s).always();
    const auto hit = load(3, 5);
    const auto otherDays = load(3, 4);
    const auto otherMembers = load(2, 5);
    invalidateDays({{2026, 3, 1}}, {.workspaceId = u"other"_s});
    // Day and member must both match: the 3x5 load contains 5 March and member(2), the 3x4 load
    // ends a day earlier, and the 2x5 load lacks that member.
    invalidateDays({{2026, 3, 5}}, {workspaceId(), {member(2).userUid}});
    EXPECT_TRUE(isSuperseded(hit));
    wait(all(otherDays, otherMembers));

    const int reads = count(kRead);
    const auto running = load(1, 1);
    tempiInvalidateAccessCaches();
    EXPECT_TRUE(isSuperseded(running));
    wait(load(2, 5));
    EXPECT_GT(count(kRead), reads);
}

TEST_F(DailyProjection, MissingCellsAreWarmedWithinTheBackendsBudget) {
    cache.cold = true;
    EXPECT_EQ(wait(load(10, 7)).size(), 70);
    EXPECT_EQ(warmed(), u"10x3 10x3 10x1"_s);

    sandbox().forgetRequests();
    // A whole new state also empties the warmed cells, so the 18 cells are missing again. Without
    // negotiation no window here exceeds four cells: 4 + 4 + 4 + 4 + 2.
    cache = {.cold = true, .negotiates = false};
    EXPECT_EQ(wait(load(6, 3)).size(), 18);
    EXPECT_EQ(warmed(), u"4x1 2x2 4x1 4x1 2x1"_s);
}

TEST_F(DailyProjection, ABusyWindowIsRetriedTwiceAndASlowOneHalved) {
    cache.cold = true;
    leavePending("busy").times(3);
    const Duration begun = elapsed();
    wait(load(1, 1));
    // One attempt and two retries make the three calls, and the waiting adds up to 2250 ms. The
    // third pending answer does not fail the load.
    EXPECT_EQ(elapsed() - begun, 2250ms);
    EXPECT_EQ(warmed(), u"1x1 1x1 1x1"_s);

    sandbox().forgetRequests();
    cache.warmed.clear();
    leavePending("timeout").times(4);
    wait(load(3, 3));
    // The first half is worked down before the second is touched: 3x3 splits into 1x3 and 2x3, 1x3
    // into 1x2 and 1x1, 1x2 into two single cells. The four timeouts hit 3x3, 1x3, 1x2 and the
    // first 1x1; the 2x3 put aside at the start comes last.
    EXPECT_EQ(warmed(), u"3x3 1x3 1x2 1x1 1x1 1x1 2x3"_s);
}

TEST_F(DailyProjection, WarmingIsGivenUpWithoutProgressOrAfterItsPasses) {
    // Of what was warmed, the backend keeps so many more days at each read.
    const auto keepPerRead = [&](int step) {
        sandbox().forgetRequests();
        faults().clear();
        cache.cold = true;
        cache.warmed.clear();
        faults()
            .tamper(kWarm,
                    [&, step](const Json& answer) {
                        // step is copied because this runs after keepPerRead has returned. With
                        // step 1 the warming after the third read keeps days 1 to 3; with step 0
                        // nothing survives.
                        const int kept = step * count(kRead);
                        cache.warmed.removeIf([&](const auto& cell) { return cell.second.day() > kept; });
                        return answer;
                    })
            .always();
    };
    keepPerRead(0);
    EXPECT_TRUE(failureOf(load(2, 4)).is<TempiDailyProjectionNoProgress>());
    EXPECT_EQ(warmed(), u"2x4 2x2 2x2"_s);

    // One more day survives each round, so there is progress and the number of passes decides. At
    // the eleventh read days 1 to 10 are there and two are missing; without negotiation the load
    // stops at the third read.
    for (const auto& [negotiates, reads] : {std::pair{true, 11}, {false, 3}}) {
        keepPerRead(1);
        cache.negotiates = negotiates;
        EXPECT_EQ(failureOf(load(1, 12)).kind(), u"TempiDailyProjectionPending"_s);
        EXPECT_EQ(count(kRead), reads);
    }
}

TEST_F(DailyProjection, ARefusedBudgetIsAFailureUnlessTheOfferShrinksToo) {
    cache.cold = true;
    faults().fail(kWarm, "22023").times(2);
    EXPECT_EQ(failureOf(load(2, 12)).backendCode(), u"22023"_s);
    EXPECT_EQ(count(kWarm), 2);

    sandbox().forgetRequests();
    // Runs once, when the first answer already carries the larger offer. The 2x4 window built on
    // it is refused, as the backend no longer negotiates; the next read offers less, and the same
    // eight cells go through as two windows of four.
    faults().tamper(kRead, [&](const Json& answer) {
        cache.negotiates = false;
        return answer;
    });
    EXPECT_EQ(wait(load(2, 4)).size(), 8);
    EXPECT_EQ(warmed(), u"2x4 2x2 2x2"_s);
}

TEST_F(DailyProjection, AnAnswerThatBreaksTheProtocolIsRejectedWhole) {
    const QStringList members = sorted(userUids(2));
    const Json row = JsonObject{{"local_day", "2026-03-01"}, {"user_uid", members[0]}};
    const auto missing = [](const char* day, const Json& userUids) -> JsonObject {
        return {{"complete", false},
                {"rows", JsonArray()},
                {"missing", JsonArray{JsonObject{{"day", day}, {"user_uids", userUids}}}}};
    };
    // Each change is laid over an otherwise valid answer for two members and one day. One row of
    // two is incomplete, while a doubled row or one of another workspace breaks the coverage.
    // Misses need zero-padded days inside the range and members of the request, each named once.
    const std::pair<JsonObject, const char*> cases[] = {
        {{{"authorized", "true"}}, "Invalid daily projection authorization proof"},
        {{{"source_revision", "1"}}, "Invalid daily cache revision"},
        {{{"rows", nullptr}}, "Invalid daily projection rows"},
        {{{"rows", JsonArray{row}}}, "Incomplete daily projection"},
        {{{"rows", JsonArray{row, row}}}, "Invalid daily projection coverage"},
        {{{"rows", JsonArray{JsonObject(row.members()).set("workspace_id", "other")}}},
         "Invalid daily projection coverage"},
        {{{"complete", false}}, "Invalid pending daily cache response"},
        {missing("2026-03-01", nullptr), "Invalid daily cache misses"},
        {missing("2026-3-01", members), "Invalid daily cache missing scope"},
        {missing("2026-03-02", members), "Invalid daily cache missing scope"},
        {missing("2026-03-01", members + members), "Invalid daily cache missing scope"},
        {missing("2026-03-01", JsonArray{"stranger"}), "Invalid daily cache missing scope"}};
    for (const auto& [change, message] : cases) {
        overwrite(kRead, change);
        EXPECT_EQ(failureOf(load(2, 1)).message(), QString::fromUtf8(message));
    }
    cache.cold = true;
    leavePending("tired");
    EXPECT_EQ(failureOf(load(2, 1)).message(), u"Invalid warm pending reason"_s);
}

TEST(DailyProjectionScope, TheEchoMustResolveExactlyTheMembersAskedFor) {
    // The references come out trimmed, in lower case, sorted, without doubles or the empty one, so
    // four become the two that the echo repeats.
    const TempiDailyProjectionScope scope({}, {u" U1"_s, u"agent-profile:7"_s, u"u1"_s, {}}, firstDays(1),
                                          kCompanyZone);
    const auto verdict = [&](const JsonArray& members) {
        const JsonObject echo{{"workspace_id", "w"},
                              {"range_start", "2026-03-01"},
                              {"range_end", "2026-03-01"},
                              {"timezone", kCompanyZone},
                              {"user_refs", JsonArray{"agent-profile:7", "u1"}},
                              {"user_uids", members}};
        try {
            return scope.validateScope(JsonObject{{"schema_version", "v"}, {"authorized", true}, {"scope", echo}}, "v")
                .join(u' ');
        } catch (const StateError& error) {
            return error.message();
        }
    };
    EXPECT_EQ(verdict({"u1", "u9"}), u"u1 u9"_s);
    // One member is too few and three are too many for two references; u9 before u1 has the right
    // number but the wrong order.
    for (const JsonArray& members : {JsonArray{"u9"}, {"u9", "u1"}, {"u1", "u7", "u9"}})
        EXPECT_EQ(verdict(members), u"Incomplete daily projection members"_s);
    for (const JsonArray& members : {JsonArray{"u1", "u1"}, {"u1", 1}})
        EXPECT_EQ(verdict(members), u"Invalid daily projection members"_s);
    EXPECT_THROW(scope.window({}, {{2024, 1, 1}, {2025, 1, 1}}), ArgumentError);
}

TEST_F(DailyProjection, AnOlderBackendIsReadBetweenTwoLooksAtItsRevision) {
    auto asked = request(1, 5);
    asked.userUids.append(u"agent-profile:"_s + member(1).agentProfileId);
    const auto reload = [&] {
        advance(4s);
        return tempiLoadDailyProjection(client(), asked);
    };
    const JsonArray current = wait(reload());
    // PGRST202 is PostgREST's code for a function it cannot find. The load then turns to the
    // legacy rows and must give the same array.
    faults().fail(kRead, "PGRST202").always();
    EXPECT_EQ(wait(reload()), current);
    EXPECT_EQ(count(kLegacyRows), 4 + 1);

    faults().fail(kLegacyRows, "40001").nth(5);
    EXPECT_EQ(wait(reload()), current);

    faults()
        .tamper(kRevision,
                [&](const Json& answer) {
                    // Touching the member at each look makes the next revision differ, so the two
                    // looks around a read disagree. Four looks are two attempts, after which the
                    // load reports pending.
                    company().touch(member(0));
                    return answer;
                })
        .always();
    sandbox().forgetRequests();
    EXPECT_TRUE(failureOf(reload()).is<TempiDailyProjectionPending>());
    EXPECT_EQ(count(kRevision), 4);
}

TEST_F(DailyProjection, TheOverlayCountsToleratedAbsenceAsTrackedAndKeepsTheShift) {
    const JsonObject source{{"user_uid", member(0).userUid},
                            {"day", "2026-03-01T00:00:00"},
                            {"scheduled_start", "2026-03-01T08:00:00"},
                            {"late_minutes", 12}};
    const JsonObject recorded{{"user_uid", member(0).userUid},
                              {"local_day", "2026-03-01"},
                              {"settings_revision", 1},
                              {"time_conserved", true},
                              {"late_minutes", 0},
                              {"raw_tracked_seconds", 5000},
                              {"raw_presence_seconds", 4800},
                              {"raw_active_seconds", 3800},
                              {"raw_productive_seconds", 2800},
                              {"raw_neutral_seconds", 600},
                              {"raw_unproductive_seconds", 400},
                              {"raw_inactive_seconds", 1000},
                              {"raw_disconnected_seconds", 0},
                              {"raw_private_seconds", "200"},
                              {"raw_absent_seconds", 500},
                              {"effective_productive_seconds", 3000},
                              {"effective_neutral_seconds", 600},
                              {"effective_unproductive_seconds", 400.0},
                              {"effective_inactive_seconds", 1000},
                              {"tolerated_seconds", 200}};
    for (const char* version : {"r32a.fraudnet.v1", "r17p.v1"}) {
        advance(4s);
        overwrite(kRead, {{"rows", JsonArray{JsonObject(recorded).set("algorithm_version", version)}}});
        const Json row =
            wait(tempiOverlayCanonicalDailyProductivity(client(), {.days = firstDays(1), .rows = {source}})).at(0);
        // Active is 3000 + 600 + 400 = 4000, and 1000 inactive make 5000 present. Tracked is 5000
        // + 200 tolerated = 5200, while absence falls from 500 to 300. The 12 late minutes come
        // from the source row, not the recorded 0.
        for (const auto& [key, expected] : JsonObject{{"active_seconds", 4000},
                                                      {"effective_presence_seconds", 5000},
                                                      {"tracked_seconds", 5200},
                                                      {"tolerated_absent_seconds", 200},
                                                      {"effective_absent_seconds", 300},
                                                      {"late_minutes", 12}})
            EXPECT_EQ(row[key], expected) << version << ' ' << key.toStdString();
    }
}

} // namespace
} // namespace tempi
