// Which devices are online, and whether a kind of device is alive and sending data.
#pragma once

#include "domain/activity/tempi_agent_platform.h"
#include "domain/activity/tempi_five_minute_bucket.h"
#include "domain/activity/tempi_online_user.h"

#include <QHash>

namespace tempi {

struct TempiPlatformPresence {
    /// The workspace.
    QString scope;
    QString userUid;
    QString deviceKey;
    TempiAgentPlatformFilter platform = TempiAgentPlatformFilter::other;
    std::optional<Instant> lastSeen;
    std::optional<Instant> lastSegmentEnd;
    bool online = false;

    bool operator==(const TempiPlatformPresence&) const = default;
};

/// Remembers every device, so that one that drops out of the online list turns offline instead of disappearing.
class TempiPlatformPresenceRegistry {
public:
    /// The devices of those members (of all, when none is named), online or not, in the order they were first seen.
    QList<TempiPlatformPresence> updateAndSelect(const QList<TempiOnlineUser>& onlineUsers,
                                                 TempiAgentPlatformFilter platformFilter, const QString& scope,
                                                 const QStringList& targetUserUids);

private:
    void record(TempiPlatformPresence presence);

    QList<TempiPlatformPresence> presences_;
    QHash<QString, qsizetype> positions_;
};

/// Of `userUid` when given, else of the visible members, else of all.
int tempiOnlinePlatformDeviceCount(TempiAgentPlatformFilter platformFilter, const QList<TempiOnlineUser>& onlineUsers,
                                   const QStringList& visibleUserUids, const OptionalText& userUid = {});

struct TempiPlatformActivityFreshness {
    std::optional<Instant> lastSegmentEnd;
    QString label;
    /// Online, with a heartbeat of the last two minutes.
    bool fresh = false;
};

TempiPlatformActivityFreshness tempiPlatformActivityFreshness(const QList<TempiFiveMinuteBucket>& buckets,
                                                              TempiAgentPlatformFilter platformFilter,
                                                              const QList<TempiPlatformPresence>& presences);

} // namespace tempi
