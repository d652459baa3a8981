// The overview's totals, and who is online on which device.
#pragma once

#include "data/api/tempi_api_json.h"
#include "data/tempi_api.h"
#include "domain/activity/tempi_admin_overview.h"
#include "domain/activity/tempi_online_user.h"

namespace tempi {

/// Rows of the table `devices` as presence rows that are offline.
QList<TempiOnlineUser> tempiHistoricalDevicesFromRows(const JsonArray& rows);

/// One entry per device, a presence row replacing what was known before it; the last seen first.
QList<TempiOnlineUser> tempiMergeOnlineAndHistoricalDevices(QList<TempiOnlineUser> historical,
                                                            const QList<TempiOnlineUser>& online);

namespace TempiDashboardRollupsApi {

struct OverviewQuery {
    DateTime start;
    DateTime end;
    OptionalText groupId;
};

/// None for an answer without rows, and after a failure.
Future<std::optional<TempiAdminOverview>> fetchAdminOverview(std::shared_ptr<TempiApi> api, OverviewQuery query);

struct PresenceQuery {
    TempiUserFilter userUids;
    OptionalText workspaceId;
};

/// For named members, their offline devices are listed too.
Future<QList<TempiOnlineUser>> fetchOnlineUsers(std::shared_ptr<TempiApi> api, PresenceQuery query);

} // namespace TempiDashboardRollupsApi

namespace TempiDashboardRepository {
using namespace TempiDashboardRollupsApi;
}

} // namespace tempi
