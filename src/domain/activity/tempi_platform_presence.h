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
    /// Asked again with the same list and choice, as the overview does at each build, it answers as before at no
    /// cost, unless a device of the list is timed only by how long ago it was seen, which the clock moves.
    QList<TempiPlatformPresence> updateAndSelect(const QList<TempiOnlineUser>& onlineUsers,
                                                 TempiAgentPlatformFilter platformFilter, const QString& scope,
                                                 const QStringList& targetUserUids);

private:
    void record(TempiPlatformPresence presence);

    struct Selection {
        QList<TempiOnlineUser> onlineUsers;
        TempiAgentPlatformFilter platformFilter;
        QString scope;
        QStringList targetUserUids;
        QList<TempiPlatformPresence> selected;

        bool answers(const QList<TempiOnlineUser>& users, TempiAgentPlatformFilter filter, const QString& of,
                     const QStringList& targets) const {
            return platformFilter == filter && scope == of && onlineUsers == users && targetUserUids == targets;
        }
    };

    QList<TempiPlatformPresence> presences_;
    QHash<QString, qsizetype> positions_;
    std::optional<Selection> last_;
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
