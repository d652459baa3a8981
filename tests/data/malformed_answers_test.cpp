// Whatever shape an answer takes, a client ends: with a result, its empty result or a typed refusal, and no
// request is left holding a slot of the scheduler.
#include "access/tempi_access_caches.h"
#include "data/api/tempi_activity_api.h"
#include "data/api/tempi_agent_profiles_api.h"
#include "data/api/tempi_bucket_range_api.h"
#include "data/api/tempi_compact_period_api.h"
#include "data/api/tempi_control_center_api.h"
#include "data/api/tempi_control_center_member_api.h"
#include "data/api/tempi_dashboard_api.h"
#include "data/api/tempi_dashboard_rollups_api.h"
#include "data/api/tempi_expected_work_api.h"
#include "data/api/tempi_fraud_api.h"
#include "data/api/tempi_fraud_summary_api.h"
#include "data/api/tempi_icon_api.h"
#include "data/api/tempi_screenshots_api.h"
#include "data/api/tempi_settings_api.h"
#include "data/api/tempi_timeline_adjustment_api.h"
#include "data/api/tempi_workspace_api.h"
#include "data/tempi_productivity_request_scheduler.h"
#include "domain/zones/tempi_timezones.h"
#include "support/data/test_api.h"

#include <limits>

namespace tempi {
namespace {

// Together with the end below this spans seven dates, the last of them yesterday.
const WallClock kWeekStart(kYesterday.addDays(-6));
const WallClock kWeekEnd = tempiDayEnd(kYesterday);

/// Every leaf of the answer replaced by `value`, its shape kept.
Json spoilLeaves(const Json& json, const Json& value) {
    // Arrays keep their length and objects their keys, at any depth. With "x", {"a": [1, {"b":
    // 2}]} becomes {"a": ["x", {"b": "x"}]}. An empty array or object has no leaf and comes back
    // unchanged.
    if (json.isArray()) {
        JsonArray items;
        for (const Json& item : json.items()) items.append(spoilLeaves(item, value));
        return items;
    }
    if (!json.isObject()) return value;
    JsonObject object;
    for (const auto& [key, member] : json.members()) object.set(key, spoilLeaves(member, value));
    return object;
}

/// Every member of the answer, and of each of its rows, replaced by `value`.
Json spoilMembers(const Json& json, const Json& value) {
    // Unlike spoilLeaves, this does not descend into an object's members: with "x", {"rows": [1,
    // 2], "n": 3} becomes {"rows": "x", "n": "x"}, so nested lists lose their shape. An array at
    // the top is kept and its rows are spoiled one by one.
    if (json.isArray()) {
        JsonArray items;
        for (const Json& item : json.items()) items.append(spoilMembers(item, value));
        return items;
    }
    JsonObject object;
    for (const auto& [key, member] : json.members()) object.set(key, value);
    // A scalar has no members to replace, so it becomes the value itself.
    return json.isObject() ? Json(object) : value;
}

using Malformation = std::function<Json(const Json&)>;

// Gives 22 spoilers: eight fixed answers at indices 0 to 7, then a leaves and members pair for
// each of seven values. A failure naming spoiler 12 is thus the third value, "x", put into the
// leaves, and 13 the same value put into the members. New entries shift these indices.
QList<Malformation> malformations() {
    QList<Malformation> all;
    for (const Json& fixed : {Json(), Json(7), Json("x"), Json(JsonArray()), Json(JsonObject()),
                              Json(JsonArray{nullptr, 1, "x", JsonArray()}), Json(JsonObject{{"rows", "x"}}),
                              Json(JsonObject{{"items", JsonArray{nullptr, 7}}})})
        all.append([fixed](const Json&) { return fixed; });
    // Chosen to get past a mere type check: the largest 64-bit integer overflows when anything is
    // added, 1e308 becomes infinite when doubled, and the date has the right form but does not
    // exist.
    for (const Json& value : {Json(), Json(-1), Json("x"), Json(JsonArray()), Json(std::numeric_limits<qint64>::max()),
                              Json(1e308), Json("2026-02-30")}) {
        // The value is captured by copy because the function outlives the loop.
        all.append([value](const Json& answer) { return spoilLeaves(answer, value); });
        all.append([value](const Json& answer) { return spoilMembers(answer, value); });
    }
    return all;
}

// Brings results of different types to one Future<>, so that the clients fit in one list. The
// value is dropped, but a failure passes through the co_await. The future is taken by value so
// that it lives as long as the coroutine.
template <class T>
Future<> ended(Future<T> pending) {
    co_await pending;
}

// The call starts a new request from the given fixture each time, since it is repeated for each
// spoiler. The name ends up in the test's name, so it must stay distinct once spaces and hyphens
// have become underscores.
struct Client {
    const char* name;
    std::function<Future<>(const TestApi&)> call;
};

// Built afresh for the number of tests, for their names and inside each test, which all refer to
// an entry by its index. The content and order must therefore not depend on the moment of the
// call. The entries hold no fixture and receive it when called.
QList<Client> clients() {
    using namespace TempiActivityApi;
    using namespace TempiControlCenterApi;
    using namespace TempiDashboardApi;
    using namespace TempiFraudApi;
    using namespace TempiScreenshotsApi;
    using namespace TempiSettingsApi;
    const auto member = [](const TestApi& test) { return test.member(0).userUid; };
    return {
        {"daily summaries",
         [](const TestApi& test) {
             return ended(fetchDailySummaries(
                 test.api,
                 {.start = kWeekStart, .end = kWeekEnd, .timezone = kCompanyZone, .workspaceId = test.workspaceId()}));
         }},
        {"attendance",
         [](const TestApi& test) {
             return ended(fetchAttendanceRange(
                 test.api, {.start = kWeekStart, .end = kWeekEnd, .workspaceId = test.workspaceId()}));
         }},
        {"input series",
         [](const TestApi& test) { return ended(fetchInputSeries(test.api, {.start = kWeekStart, .end = kWeekEnd})); }},
        {"activity rows",
         [](const TestApi& test) {
             return ended(fetchActivityRows(test.api, {.start = kWeekStart,
                                                       .end = kWeekEnd,
                                                       .limit = 50,
                                                       .userUids = test.userUids(2),
                                                       .workspaceId = test.workspaceId()}));
         }},
        {"buckets",
         [=](const TestApi& test) {
             // The helper `member` is captured by copy, because clients() has returned by the time
             // the entry runs.
             return ended(fetchFiveMinuteBuckets(test.api, {kYesterday, kCompanyZone, member(test)}));
         }},
        {"activity snapshot",
         [](const TestApi& test) {
             return ended(
                 TempiActivitySnapshotApi::fetchCachedActivitySnapshot(test.api, {.start = kWeekStart,
                                                                                  .end = kWeekEnd,
                                                                                  .timezone = kCompanyZone,
                                                                                  .userUids = test.userUids(2),
                                                                                  .workspaceId = test.workspaceId()}));
         }},
        {"team members", [](const TestApi& test) { return ended(fetchGroupMemberUserUids(test.api, u"t"_s)); }},
        {"overview",
         [](const TestApi& test) {
             return ended(TempiDashboardRollupsApi::fetchAdminOverview(test.api, {kWeekStart, kWeekEnd}));
         }},
        {"online users",
         [](const TestApi& test) { return ended(TempiDashboardRollupsApi::fetchOnlineUsers(test.api, {})); }},
        {"bucket range",
         [=](const TestApi& test) {
             // The first and last day are the same, which asks for a single day.
             return ended(TempiBucketRangeApi::fetchFiveMinuteBucketSnapshot(
                 test.api, {test.workspaceId(), member(test), kYesterday, kYesterday, kCompanyZone}));
         }},
        {"compact period",
         [](const TestApi& test) {
             return ended(TempiCompactPeriodApi::fetchCompactPeriod(
                 test.api,
                 {test.workspaceId(), test.userUids(2), kYesterday.addDays(-6), kYesterday, kCompanyZone, u"all"_s}));
         }},
        {"screenshots",
         [](const TestApi& test) {
             return ended(fetchAllScreenshotsR20a(test.api,
                                                  {.start = WallClock(kYesterday, 9h),
                                                   .endExclusive = WallClock(kYesterday, 12h),
                                                   .userUid = test.member(0).userUid,
                                                   .workspaceId = test.workspaceId()},
                                                  [] { return true; }));
         }},
        {"attendance photos",
         [](const TestApi& test) {
             return ended(fetchAttendanceGallery(test.api, {.start = kWeekStart, .end = kWeekEnd}));
         }},
        {"icons", [](const TestApi& test) { return ended(TempiIconApi::fetchAppIconsCatalog(test.api)); }},
        {"expected work",
         [](const TestApi& test) {
             return ended(TempiExpectedWorkApi::fetchExpectedWorkRange(test.api, {.start = kYesterday.addDays(-6),
                                                                                  .end = kYesterday,
                                                                                  .timezone = kCompanyZone,
                                                                                  .userUids = test.userUids(2),
                                                                                  .workspaceId = test.workspaceId()}));
         }},
        {"performance refresh",
         [](const TestApi& test) {
             // Already a Future<>, so it needs no wrapping in ended().
             return TempiTimelinePerformanceRefreshApi::refreshPerformanceAfterTimeline(
                 test.api, {test.workspaceId(), {kYesterday}, kCompanyZone});
         }},
        {"runtime status", [](const TestApi& test) { return ended(fetchRuntimeStatus(test.api)); }},
        {"session status", [](const TestApi& test) { return ended(fetchProductivitySessionStatus(test.api)); }},
        {"groups", [](const TestApi& test) { return ended(fetchGroupDirectory(test.api)); }},
        {"ticket",
         [](const TestApi& test) {
             return ended(issueAgentAuthTicket(
                 test.api, {.workspaceId = test.workspaceId(), .deviceId = u"d"_s, .platform = u"windows"_s}));
         }},
        {"tracking scope",
         [](const TestApi& test) { return ended(resolveAgentTrackingScope(test.api, {u"device"_s, u"windows"_s})); }},
        {"member directory",
         [](const TestApi& test) {
             return ended(TempiControlCenterMemberApi::fetchMemberDirectory(test.api, {test.workspaceId()}));
         }},
        {"settings", [](const TestApi& test) { return ended(fetchSettings(test.api)); }},
        {"runtime policy",
         [](const TestApi& test) { return ended(fetchRuntimePolicy(test.api, {kCompanyZone, test.workspaceId()})); }},
        {"fraud settings", [](const TestApi& test) { return ended(fetchFraudSettings(test.api)); }},
        {"agent version", [](const TestApi& test) { return ended(fetchWindowsAgentAppVersion(test.api)); }},
        {"workspaces",
         [](const TestApi& test) { return ended(TempiWorkspaceApi::fetchAccessibleWorkspaces(test.api)); }},
        {"agent profiles",
         [](const TestApi& test) {
             return ended(TempiAgentProfilesApi::fetchAgentProfiles(test.api, {test.workspaceId()}));
         }},
        {"fraud overview",
         [](const TestApi& test) { return ended(fetchFraudOverview(test.api, {kWeekStart, kWeekEnd})); }},
        {"fraud windows",
         [](const TestApi& test) { return ended(fetchFraudWindows(test.api, {kWeekStart, kWeekEnd})); }},
        {"workspace fraud",
         [](const TestApi& test) {
             return ended(TempiWorkspaceFraudRepository::fetchWorkspaceFraud(
                 test.api, {kWeekStart, kWeekEnd, test.workspaceId()}));
         }},
        {"fraud summary",
         [](const TestApi& test) {
             return ended(
                 TempiFraudSummaryApi::load(test.client(), {test.workspaceId(), kYesterday.addDays(-6), kYesterday}));
         }},
    };
}

/// Two new requests start at once.
bool schedulerIsFree() {
    // Counts the tasks that were actually begun. Both are trivial, so after one pump, without
    // moving the clock, they must have started and finished; a slot still held by an earlier
    // request could leave one of them queued.
    int started = 0;
    const auto task = [&started] {
        ++started;
        return Future<>::ready();
    };
    const auto first = TempiProductivityRequestScheduler::run(task, TempiProductivityRequestPriority::fiveMinuteBucket);
    const auto second =
        TempiProductivityRequestScheduler::run(task, TempiProductivityRequestPriority::fiveMinuteBucket);
    pump();
    return started == 2 && first.isDone() && second.isDone();
}

/// Lets the caches and hold-offs of an earlier call lapse, so that the next one asks again.
void forgetEarlierCalls(const TestApi& test) {
    tempiInvalidateAccessCaches();
    advance(1min);
    // Emptied last, so that requestsOf counts the requests of the next call and not older ones.
    test.sandbox().forgetRequests();
}

/// The requests that a call makes when nothing goes wrong, at most a few.
qsizetype requestsOf(const Client& client, const TestApi& test) {
    // Bounds the running time: a client with nine requests has its first six spoiled, which is at
    // most 6 times 22, or 132, spoiled calls.
    constexpr qsizetype kMostSpoiledRequests = 6;
    forgetEarlierCalls(test);
    wait(client.call(test));
    return std::min(test.sandbox().requests().size(), kMostSpoiledRequests);
}

// The parameter is an index into clients().
struct MalformedAnswers : testing::TestWithParam<int> {};

TEST_P(MalformedAnswers, NeverLeaveAClientWaitingNorFailingWithoutAReason) {
    const TestApi test(Account::owner, {.company = {.members = 4}});
    const Client client = clients().at(GetParam());
    const QList<Malformation> spoilers = malformations();
    const qsizetype requests = requestsOf(client, test);
    // With no request the loop below would not run, and the test would pass without having checked
    // anything.
    ASSERT_GT(requests, 0);
    // Counts from 1, as nth() does. Spoiling the second request leaves the first answer good, so
    // the client is also tested in the middle of a sequence.
    for (qsizetype request = 1; request <= requests; ++request) {
        for (qsizetype index = 0; index < spoilers.size(); ++index) {
            // Without this, a value cached by the previous pass could answer the call, and the
            // spoiler would have no request to hit.
            forgetEarlierCalls(test);
            test.faults().tamper(kAnyRequest, spoilers[index]).nth(request);
            // settle turns a failure into a value that can be examined. Getting past wait is
            // itself part of the test, since it shows that the call ended.
            const auto outcome = wait(settle(client.call(test)));
            // A spoiled call may end before its nth request, which would leave the fault waiting
            // for the next call.
            test.faults().clear();
            const std::string name = "request " + std::to_string(request) + ", spoiler " + std::to_string(index);
            // Success is accepted as well, since a client may give an empty result; only a failure
            // of another type is wrong.
            if (!outcome.ok()) EXPECT_TRUE(outcome.failure().is<Error>()) << name;
            // Asserted, not expected: a slot that stays held would also affect the passes that
            // follow and hide which one caused it.
            ASSERT_TRUE(schedulerIsFree()) << name;
        }
    }
}

// The range leaves out its end, so the indices run from 0 to the last client.
INSTANTIATE_TEST_SUITE_P(EveryClient, MalformedAnswers, testing::Range(0, int(clients().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: "fraud overview" becomes fraud_overview.
                             std::string name = clients().at(info.param).name;
                             std::ranges::replace(name, ' ', '_');
                             std::ranges::replace(name, '-', '_');
                             return name;
                         });

} // namespace
} // namespace tempi
