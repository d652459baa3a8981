#include "domain/activity/tempi_platform_presence.h"

#include "core/clock.h"
#include "core/numbers.h"

namespace tempi {
namespace {

using enum TempiAgentPlatformFilter;
using OptionalInstant = std::optional<Instant>;

constexpr std::chrono::seconds kHeartbeatLife = 120s;
constexpr std::chrono::seconds kToleratedSilence = 600s;

bool isOnline(const TempiOnlineUser& device) {
    const bool recent = device.secondsSinceLastSeen && *device.secondsSinceLastSeen <= kHeartbeatLife.count();
    return device.isOnline || (device.isActive && recent);
}

bool passes(TempiAgentPlatformFilter filter, TempiAgentPlatformFilter platform) {
    return filter == TempiAgentPlatformFilter::all || filter == platform;
}

/// Its last sight is read from the clock at each update.
bool isTimedByTheClock(const TempiOnlineUser& device) {
    return !device.lastSeenAt && device.secondsSinceLastSeen;
}

TempiPlatformPresence presenceOf(const TempiOnlineUser& device, const QString& scope) {
    const TempiAgentPlatformFilter platform = tempiAgentPlatformFromValue(device.platform);
    const QString name = firstCleaned({device.deviceId, device.hostname}).value_or(u"device"_s);
    OptionalInstant lastSeen = device.lastSeenAt;
    if (!lastSeen && device.secondsSinceLastSeen) lastSeen = now() - *device.secondsSinceLastSeen * 1s;
    return {.scope = scope,
            .userUid = device.userUid,
            .deviceKey = tempiAgentPlatformName(platform) + u'|' + name,
            .platform = platform,
            .lastSeen = lastSeen,
            .lastSegmentEnd = device.lastActivityEndedAt,
            .online = isOnline(device)};
}

OptionalInstant lastTrackedMoment(const QList<TempiFiveMinuteBucket>& buckets, Instant present) {
    OptionalInstant latest;
    for (const TempiFiveMinuteBucket& bucket : buckets) {
        if (bucket.trackedSeconds < 1 || bucket.start > present) continue;
        const qint64 length = clamp(inSeconds(bucket.end - bucket.start), 0, kTempiBucketSeconds);
        latest = std::max<OptionalInstant>(latest, bucket.start + std::min<qint64>(length, bucket.trackedSeconds) * 1s);
    }
    return latest;
}

QString elapsedText(Duration span) {
    const qint64 hours = inHours(span);
    const qint64 minutes = inMinutes(span);
    if (hours >= 24) return u"%1 j %2 h"_s.arg(hours / 24).arg(hours % 24);
    if (hours > 0) return u"%1 h %2 min"_s.arg(hours).arg(minutes % 60);
    return minutes > 0 ? u"%1 min"_s.arg(minutes) : u"%1 s"_s.arg(inSeconds(span));
}

QString subjectOf(TempiAgentPlatformFilter filter) {
    if (filter == windows) return u"Windows"_s;
    if (filter == android) return u"Android"_s;
    return filter == other ? u"Autre appareil"_s : u"Tous appareils"_s;
}

/// "Tous appareils" agrees with a plural.
QString stateText(bool online, std::optional<Duration> heartbeatAge, std::optional<Duration> silence, bool plural) {
    const QString offline = plural ? u" déconnectés"_s : u" déconnecté"_s;
    if (!heartbeatAge) return online ? u" en ligne · heartbeat non daté"_s : offline + u" · aucun heartbeat";
    if (!online) return offline + u" depuis " + elapsedText(*heartbeatAge);
    if (inSeconds(*heartbeatAge) > kHeartbeatLife.count())
        return u" en ligne · heartbeat il y a " + elapsedText(*heartbeatAge);
    if (!silence) return u" en ligne · heartbeat actuel · aucun segment reçu"_s;
    if (inSeconds(*silence) <= kToleratedSilence.count()) return u" en ligne · heartbeat actuel"_s;
    return u" en ligne · heartbeat actuel · suivi silencieux depuis " + elapsedText(*silence);
}

} // namespace

QList<TempiPlatformPresence> TempiPlatformPresenceRegistry::updateAndSelect(const QList<TempiOnlineUser>& onlineUsers,
                                                                            TempiAgentPlatformFilter platformFilter,
                                                                            const QString& scope,
                                                                            const QStringList& targetUserUids) {
    if (last_ && last_->answers(onlineUsers, platformFilter, scope, targetUserUids)) return last_->selected;
    const QSet<QString> targets = toSet(cleanedList(targetUserUids));
    const auto isTarget = [&](const QString& userUid) { return targets.isEmpty() || targets.contains(userUid); };
    const auto isSelected = [&](const TempiPlatformPresence& known) {
        return known.scope == scope && isTarget(known.userUid);
    };

    for (TempiPlatformPresence& known : presences_)
        if (isSelected(known)) known.online = false;
    for (const TempiOnlineUser& device : onlineUsers)
        if (isTarget(device.userUid)) record(presenceOf(device, scope));

    QList<TempiPlatformPresence> selected;
    for (const TempiPlatformPresence& known : std::as_const(presences_))
        if (isSelected(known) && passes(platformFilter, known.platform)) selected.append(known);
    if (std::ranges::any_of(onlineUsers, isTimedByTheClock))
        last_.reset();
    else
        last_ = Selection{onlineUsers, platformFilter, scope, targetUserUids, selected};
    return selected;
}

void TempiPlatformPresenceRegistry::record(TempiPlatformPresence presence) {
    QString key;
    key.reserve(presence.scope.size() + presence.userUid.size() + presence.deviceKey.size() + 2);
    key.append(presence.scope).append(u'|').append(presence.userUid).append(u'|').append(presence.deviceKey);
    qsizetype position = positions_.value(key, -1);
    if (position < 0) {
        position = presences_.size();
        positions_.insert(key, position);
        presences_.emplaceBack();
    }
    TempiPlatformPresence& known = presences_[position];
    presence.lastSeen = std::max(presence.lastSeen, known.lastSeen);
    presence.lastSegmentEnd = std::max(presence.lastSegmentEnd, known.lastSegmentEnd);
    known = std::move(presence);
}

int tempiOnlinePlatformDeviceCount(TempiAgentPlatformFilter platformFilter, const QList<TempiOnlineUser>& onlineUsers,
                                   const QStringList& visibleUserUids, const OptionalText& userUid) {
    const QSet<QString> members = userUid ? QSet{*userUid} : toSet(visibleUserUids);
    QSet<QString> devices;
    for (const TempiOnlineUser& device : onlineUsers) {
        if (!isOnline(device) || !passes(platformFilter, tempiAgentPlatformFromValue(device.platform))) continue;
        if (members.isEmpty() || members.contains(device.userUid))
            devices.insert(device.deviceId.value_or(device.userUid + u':' + device.platform.value_or(QString())));
    }
    return int(devices.size());
}

TempiPlatformActivityFreshness tempiPlatformActivityFreshness(const QList<TempiFiveMinuteBucket>& buckets,
                                                              TempiAgentPlatformFilter platformFilter,
                                                              const QList<TempiPlatformPresence>& presences) {
    const Instant present = now();
    OptionalInstant segmentEnd = lastTrackedMoment(buckets, present);
    OptionalInstant heartbeat;
    for (const TempiPlatformPresence& presence : presences) {
        segmentEnd = std::max(segmentEnd, presence.lastSegmentEnd);
        heartbeat = std::max(heartbeat, presence.lastSeen);
    }
    const auto ageOf = [&](OptionalInstant moment) {
        return moment ? std::optional(std::max(present - *moment, Duration())) : std::nullopt;
    };
    const bool online = std::ranges::any_of(presences, &TempiPlatformPresence::online);
    return {.lastSegmentEnd = std::min<OptionalInstant>(segmentEnd, present),
            .label = subjectOf(platformFilter) + stateText(online, ageOf(heartbeat), ageOf(segmentEnd),
                                                           platformFilter == TempiAgentPlatformFilter::all),
            .fresh = online && heartbeat && inSeconds(*ageOf(heartbeat)) <= kHeartbeatLife.count()};
}

} // namespace tempi
