#include "data/api/tempi_control_center_member_api.h"

#include <QHash>

#include "access/tempi_access_caches.h"
#include "data/api/tempi_rpc.h"
#include "data/tempi_limited_team_read_guard.h"

namespace tempi::TempiControlCenterMemberApi {
namespace {

using Profiles = QList<TempiMemberProfile>;
using ZonesByUser = QHash<QString, QString>;

TempiMemberProfile copyMemberProfile(TempiMemberProfile profile, const OptionalText& timezone) {
    profile.timezone = tempiNormalizeTimezone(timezone);
    return profile;
}

ZonesByUser zonesOf(const Json& answer) {
    ZonesByUser zones;
    for (const Json& row : TempiApiJson::ensureList(answer)) {
        if (const auto userUid = row["user_uid"].optText()) zones[*userUid] = row["timezone"].text();
    }
    return zones;
}

Future<ZonesByUser> fetchMemberTimezones(const std::shared_ptr<TempiApi>& api, const QStringList& userUids) {
    if (userUids.isEmpty()) return Future<ZonesByUser>::ready();
    const auto answer = TempiRpc::call(api, u"rpc_member_timezones_09d"_s, {{"p_user_uids", userUids}});
    return TempiRpc::orEmpty(u"fetchMemberTimezones"_s, TempiRpc::read(answer, zonesOf));
}

Future<Profiles> withMemberTimezones(std::shared_ptr<TempiApi> api, Profiles profiles, bool selfOnly = false) {
    QStringList userUids;
    for (const TempiMemberProfile& profile : std::as_const(profiles)) {
        if (!selfOnly || profile.userUid == trimmed(api->client->userId())) userUids.append(profile.userUid);
    }
    const ZonesByUser zones = co_await fetchMemberTimezones(api, cleanedList(userUids));
    if (zones.isEmpty()) co_return profiles;
    for (TempiMemberProfile& profile : profiles)
        profile = copyMemberProfile(profile, zones.value(profile.userUid, profile.timezone));
    co_return profiles;
}

Future<TempiMemberProfile> upsertMemberTimezone(std::shared_ptr<TempiApi> api, TempiMemberProfile saved,
                                                QString timezone) {
    const auto answer =
        TempiRpc::call(api, u"rpc_upsert_member_timezone_09d"_s,
                       {{"p_user_uid", saved.userUid}, {"p_timezone", tempiNormalizeTimezone(timezone)}});
    const auto zoneOf = [](const Json& row) { return row["timezone"].text(); };
    const auto stored = co_await TempiRpc::orEmpty(u"upsertMemberTimezone"_s, TempiRpc::firstRow(answer, zoneOf));
    co_return stored ? copyMemberProfile(saved, stored) : saved;
}

Future<Json> rpcTempiApiWithCompatibilityFallback(std::shared_ptr<TempiApi> api, JsonObject parameters) {
    const auto outcome = co_await settle(TempiRpc::call(api, u"rpc_member_profile_12d"_s, parameters));
    if (outcome.ok() || outcome.failure().backendCode() != BackendCode::kProcedureMissing) co_return outcome.value();
    co_return co_await TempiRpc::call(api, u"rpc_member_profile"_s, parameters);
}

} // namespace

Future<Profiles> fetchMemberDirectory(std::shared_ptr<TempiApi> api, DirectoryQuery query) {
    OptionalText workspaceId = cleaned(query.workspaceId);
    if (!workspaceId) workspaceId = api->workspaceSelection.resolve(api->client->userId());
    if (!workspaceId) co_return {};
    if (co_await tempiSkipLimitedTeamRead(api->client, {.workspaceId = query.workspaceId})) co_return {};

    const auto answer =
        TempiRpc::call(api, u"rpc_workspace_member_directory_r30a"_s, {{"p_workspace_id", workspaceId}});
    const auto outcome = co_await settle(
        TempiRpc::logged(u"fetchMemberDirectory"_s, TempiRpc::rows(answer, TempiMemberProfile::fromMap)));
    if (!outcome.ok() && tempiScopedIsForbidden(outcome.failure())) tempiScopedInvalidateAccessCaches(workspaceId);
    co_return co_await withMemberTimezones(api, outcome.value(), query.selfOnly);
}

Future<std::optional<TempiMemberProfile>> fetchMemberProfile(std::shared_ptr<TempiApi> api, OptionalText userUid) {
    const auto answer = rpcTempiApiWithCompatibilityFallback(api, {{"p_user_uid", cleaned(userUid)}});
    const auto profile =
        co_await TempiRpc::orEmpty(u"fetchMemberProfile"_s, TempiRpc::firstRow(answer, TempiMemberProfile::fromMap));
    if (!profile) co_return std::nullopt;
    co_return (co_await withMemberTimezones(api, {*profile})).first();
}

Future<std::optional<TempiMemberProfile>> upsertMemberProfile(std::shared_ptr<TempiApi> api,
                                                              TempiMemberProfile profile) {
    const auto answer = TempiRpc::call(api, u"rpc_upsert_member_profile"_s, {{"p_payload", profile.toPayload()}});
    const auto saved =
        co_await TempiRpc::orEmpty(u"upsertMemberProfile"_s, TempiRpc::firstRow(answer, TempiMemberProfile::fromMap));
    if (!saved) co_return std::nullopt;
    co_return co_await upsertMemberTimezone(api, *saved, profile.timezone);
}

} // namespace tempi::TempiControlCenterMemberApi
