/*
 * Checks the team overview and the list of devices, then the merging of devices by itself. A
 * device read asks who is online first and, for named members, adds stored devices from a second
 * source. The two are not equal: a failed second read shortens the list, a failed first one fails
 * the call.
 */
#include <QUuid>

#include "data/api/tempi_compact_period_api.h"
#include "data/api/tempi_dashboard_rollups_api.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiDashboardRollupsApi;

struct RollupsApi : ApiTest {};

TEST_F(RollupsApi, TheOverviewAgreesWithTheCompactSummary) {
    const QDate monday = kYesterday.addDays(-8);
    const OverviewQuery period{.start = WallClock(monday), .end = WallClock(kYesterday, 24h - 1s)};
    const auto overview = wait(fetchAdminOverview(api, period));
    const auto compact = wait(TempiCompactPeriodApi::fetchCompactPeriod(
        api, {workspaceId(), userUids(25), monday, kYesterday, kCompanyZone, u"all"_s}));

    ASSERT_TRUE(overview && compact.summary);
    EXPECT_EQ(overview->membersInScope, 25);
    EXPECT_GT(overview->productiveSeconds, 0);
    EXPECT_EQ(overview->productiveSeconds, compact.summary->totals.productiveSeconds);

    // An answer without rows means no overview, not an error.
    faults().answer("rpc_admin_team_overview", JsonArray());
    EXPECT_EQ(wait(fetchAdminOverview(api, period)), std::nullopt);
}

TEST_F(RollupsApi, NamedMembersAreListedWithTheirOfflineDevicesToo) {
    constexpr int kNightWorker = 7;
    // The offline member is named first but comes out second, because online devices lead the
    // list.
    const PresenceQuery query{.userUids = QStringList{member(kNightWorker).userUid, member(2).userUid},
                              .workspaceId = workspaceId()};
    const auto devices = wait(fetchOnlineUsers(api, query));
    ASSERT_EQ(devices.size(), 2);
    EXPECT_TRUE(devices[0].isOnline);
    EXPECT_EQ(devices[1].userUid, member(kNightWorker).userUid);
    EXPECT_EQ(devices[1].secondsSinceLastSeen, 999999);

    PresenceQuery crowded = query;
    // The 230 added ids of 36 characters would take 8280 by themselves, more than the URL limit
    // below, so this read needs three requests after the single one above.
    for (int number = 0; number < 230; ++number)
        crowded.userUids->append(QUuid::createUuid().toString(QUuid::WithoutBraces));
    EXPECT_EQ(wait(fetchOnlineUsers(api, crowded)), devices);
    EXPECT_EQ(sandbox().requests("devices").size(), 1 + 3);
    for (const auto& request : sandbox().requests("devices")) EXPECT_LT(request.url.toString().size(), 8000);

    faults().fail("devices", "42501");
    EXPECT_EQ(wait(fetchOnlineUsers(api, query)), devices.mid(0, 1));
    EXPECT_TRUE(logged(u"historical device enrichment error: BackendError"_s));

    faults().drop("rpc_online_members");
    EXPECT_TRUE(failureOf(fetchOnlineUsers(api, {})).is<NetworkError>());
}

TEST_F(RollupsApi, AnAnswerOfAnotherShapeSaysNothingOfWhoIsOnline) {
    const PresenceQuery team{.userUids = userUids(4), .workspaceId = workspaceId()};
    faults().answer("rpc_online_members_15r", JsonArray());
    EXPECT_TRUE(wait(fetchOnlineUsers(api, {.workspaceId = workspaceId()})).isEmpty());

    // Unlike the empty array, which means nobody is online, this shape fails the read. The query
    // names members, yet their stored devices are not asked for afterwards.
    faults().answer("rpc_online_members_15r", JsonObject{{"unexpected", 7}});
    EXPECT_TRUE(failureOf(fetchOnlineUsers(api, team)).is<FormatError>());
    EXPECT_TRUE(logged(u"fetchOnlineUsers error: "_s));
    EXPECT_EQ(count("devices"), 0);
}

TEST(DeviceMerge, KnowsADeviceByItsIdElseByItsPlatformAndHostName) {
    const TempiOnlineUser stored{
        .userUid = u"u"_s, .deviceId = u"d1"_s, .platform = u"Windows"_s, .hostname = u"PC-1"_s};
    const TempiOnlineUser withoutId{
        .userUid = u"u"_s, .platform = u"windows "_s, .hostname = u"pc-1"_s, .isOnline = true};
    TempiOnlineUser twin = stored;
    twin.deviceId = u"d2"_s;
    twin.lastSeenAt = now();

    // Without an id, platform and host name decide, ignoring case and outer blanks, and the online
    // entry replaces the stored one. Two different ids stay two devices despite the same host,
    // while the repeated twin is listed once.
    EXPECT_EQ(tempiMergeOnlineAndHistoricalDevices({stored}, {withoutId}), QList{withoutId});
    EXPECT_EQ(tempiMergeOnlineAndHistoricalDevices({stored}, {twin, twin}), QList({twin, stored}));
}

} // namespace
} // namespace tempi
