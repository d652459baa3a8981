/*
 * Fetches a workspace's alerts, holds them briefly in memory and filters out those marked as seen
 * in the preferences. The memory has one entry per workspace, valid only for the user who asked.
 * Seen marks are fingerprints, stored in one list per user and workspace.
 */
#include "viewmodel/tempi_owner_alerts_service.h"

#include "core/literals.h"
#include "platform/preferences.h"

namespace tempi {
namespace {

using Alerts = TempiOwnerAlertsService::Alerts;

constexpr Duration kMemoryLife = 60s;

QString seenKey(const QString& userUid, const QString& workspaceId) {
    return u"tempi.owner_alerts.seen.v1."_s + userUid + u'.' + workspaceId;
}

QStringList seenFingerprints(const QString& key) {
    try {
        return processWide<Preferences>().getStringList(key).value_or(QStringList());
    } catch (const Error&) {
        return {};
    }
}

} // namespace

TempiOwnerAlert TempiOwnerAlert::fromMap(const Json& item) {
    const Json& requestId = item["request_id"];
    return {.code = item["code"].text(),
            .key = item["key"].text(),
            .title = item["title"].text(),
            .detail = item["detail"].text(),
            .action = item["action"].text(),
            .target = item["target"].text(),
            .state = item["state"].dump(),
            .requestId = requestId.isNull() ? std::nullopt : OptionalText(requestId.asString())};
}

Future<Alerts> TempiOwnerAlertsService::alerts(std::shared_ptr<BackendClient> client, QString workspaceId) {
    const OptionalText userUid = client->userId();
    const auto held = memory_.constFind(workspaceId);
    // The age counts from the answer's arrival, and at exactly 60 seconds the backend is asked
    // again. A failed call throws before the insert, so failures are not remembered.
    if (held != memory_.cend() && held->userUid == userUid && elapsed() - held->at < kMemoryLife)
        co_return held->alerts;

    const Json answer = co_await client->rpc(u"tempi_owner_config_alerts_v1"_s, {{"p_workspace_id", workspaceId}});
    const Alerts found = answer["items"].rows(TempiOwnerAlert::fromMap);
    memory_.insert(workspaceId, {userUid, elapsed(), found});
    co_return found;
}

Alerts TempiOwnerAlertsService::unseen(const QString& userUid, const QString& workspaceId, Alerts alerts) {
    const QStringList seen = seenFingerprints(seenKey(userUid, workspaceId));
    alerts.removeIf([&](const TempiOwnerAlert& alert) { return seen.contains(alert.fingerprint()); });
    return alerts;
}

void TempiOwnerAlertsService::markSeen(const QString& userUid, const QString& workspaceId, const TempiOwnerAlert& alert,
                                       const Alerts& currentAlerts) {
    const QString key = seenKey(userUid, workspaceId);
    const QStringList before = seenFingerprints(key);
    QStringList seen{alert.fingerprint()};
    // Only marks of current alerts are carried over: with A, B and C seen, and A and D current,
    // marking D stores A and D. The alert being marked may be among the current ones, hence the
    // distinct list.
    for (const TempiOwnerAlert& current : currentAlerts)
        if (before.contains(current.fingerprint())) seen.append(current.fingerprint());
    processWide<Preferences>().setStringList(key, sortedDistinct(seen)).ignoreFailure();
}

} // namespace tempi
