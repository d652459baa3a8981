/*
 * Asks the backend for an admin summary and for presence rows, and turns presence into one list
 * with a single entry per device. The presence path settles the member filter first, reads the
 * live rows, drops those outside the filter, then reads the stored devices of the same members and
 * lays the live rows over them. Without a filter the stored devices are not read, so the list
 * holds live rows alone.
 */
#include "data/api/tempi_dashboard_rollups_api.h"

#include <algorithm>

#include "core/log.h"
#include "data/api/tempi_rpc.h"

namespace tempi {
namespace {

// A fixed age for stored devices, not computed from last_seen_at, which carries the actual time.
constexpr int kSecondsSinceLongAgo = 999'999;

// Ids decide only when both rows carry one: "a1" and "b2" differ even on the same hostname, while
// "a1" and a row without an id match if platform and hostname agree.
bool isSameDevice(const TempiOnlineUser& a, const TempiOnlineUser& b) {
    if (a.userUid != b.userUid) return false;
    if (!isBlank(a.deviceId) && !isBlank(b.deviceId)) return trimmed(a.deviceId) == trimmed(b.deviceId);
    return normalized(a.platform) == normalized(b.platform) && normalized(a.hostname) == normalized(b.hostname);
}

/// Presence is still worth showing without the offline devices, so a failure only leaves a line.
Future<QList<TempiOnlineUser>> fetchHistoricalDevices(std::shared_ptr<TempiApi> api, QStringList userUids) {
    const auto devices = TempiRpc::table(api, u"devices"_s)
                             .select(u"id,user_uid,platform,hostname,app_version,last_seen_at,is_active"_s);
    try {
        // The order by last_seen_at holds within one read only; the final order comes from the
        // merge.
        const auto read = [devices](const TempiUserFilter& part) {
            return TempiApiJson::applyUserFilter(devices, part).order(u"last_seen_at"_s, SortOrder::descending).rows();
        };
        co_return tempiHistoricalDevicesFromRows(co_await TempiApiJson::rowsForUsers(read, userUids));
    } catch (...) {
        debugLog(u"[TEMPI][API] historical device enrichment error: "_s + Failure::current().kind());
        co_return {};
    }
}

} // namespace

QList<TempiOnlineUser> tempiHistoricalDevicesFromRows(const JsonArray& rows) {
    QList<TempiOnlineUser> devices;
    for (const Json& row : rows) {
        // Without a member the row could not be matched to a live one.
        if (!row["user_uid"].optText()) continue;
        // The table's `id` becomes `device_id`, which isSameDevice compares. Its is_active is not
        // passed on: a stored device counts as offline until a live row replaces it.
        devices.append(TempiOnlineUser::fromMap(JsonObject{{"user_uid", row["user_uid"]},
                                                           {"device_id", row["id"]},
                                                           {"platform", row["platform"]},
                                                           {"hostname", row["hostname"]},
                                                           {"app_version", row["app_version"]},
                                                           {"last_seen_at", row["last_seen_at"]},
                                                           {"is_active", false},
                                                           {"is_online", false},
                                                           {"seconds_since_last_seen", kSecondsSinceLongAgo}}));
    }
    return devices;
}

QList<TempiOnlineUser> tempiMergeOnlineAndHistoricalDevices(QList<TempiOnlineUser> historical,
                                                            const QList<TempiOnlineUser>& online) {
    QList<TempiOnlineUser> merged = std::move(historical);
    for (const TempiOnlineUser& row : online) {
        // The search also covers live rows appended earlier in this loop, so two live rows of one
        // device leave one entry, the later one.
        const auto known = std::ranges::find_if(merged, [&](const auto& entry) { return isSameDevice(entry, row); });
        if (known == merged.end())
            merged.append(row);
        else
            *known = row;
    }
    // The key shrinks as lastSeenAt grows, which puts the latest first. A row without a time is
    // keyed as if seen at Instant().
    return sorted(merged, [](const TempiOnlineUser& row) { return Instant() - row.lastSeenAt.value_or(Instant()); });
}

namespace TempiDashboardRollupsApi {

Future<std::optional<TempiAdminOverview>> fetchAdminOverview(std::shared_ptr<TempiApi> api, OverviewQuery query) {
    const auto answer =
        TempiRpc::call(api, u"rpc_admin_team_overview"_s,
                       {{"p_start", query.start}, {"p_end", query.end}, {"p_group_id", cleaned(query.groupId)}});
    return TempiRpc::orEmpty(u"fetchAdminOverview"_s, TempiRpc::firstRow(answer, TempiAdminOverview::fromMap));
}

Future<QList<TempiOnlineUser>> fetchOnlineUsers(std::shared_ptr<TempiApi> api, PresenceQuery query) {
    const auto users = TempiApiJson::normalizeUserUids(query.userUids);
    // A filter that matches nobody ends here without a call; having no filter at all is a
    // different case, handled below.
    if (TempiApiJson::matchesNobody(users)) co_return {};

    const auto answer =
        TempiRpc::callInWorkspace(api, {u"rpc_online_members"_s, u"rpc_online_members_15r"_s}, query.workspaceId);
    // A row that names no member is no presence: an answer of other rows says nothing of who is online.
    auto online = co_await TempiRpc::logged(u"fetchOnlineUsers"_s,
                                            TempiRpc::rowsHolding(answer, u"user_uid"_s, TempiOnlineUser::fromMap));
    // Merging with an empty history still removes duplicate devices and sorts.
    if (!users) co_return tempiMergeOnlineAndHistoricalDevices({}, online);

    // The call was given only the workspace, so the member filter is applied here. It has to come
    // before the merge, which appends any unknown row.
    online.removeIf([&](const TempiOnlineUser& row) { return !users->contains(row.userUid); });
    co_return tempiMergeOnlineAndHistoricalDevices(co_await fetchHistoricalDevices(api, *users), online);
}

} // namespace TempiDashboardRollupsApi
} // namespace tempi
