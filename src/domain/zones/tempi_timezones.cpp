#include "domain/zones/tempi_timezones.h"

#include "domain/zones/tempi_timezone_options.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>

#include <mutex>

namespace tempi {

namespace {

constexpr int kMaxNameLength = 100;
constexpr int kMaxHoursAhead = 14;
constexpr int kMaxHoursBehind = 12;

// IANA writes these names with the sign inverted.
QString fixedZoneName(qint64 hoursAhead) {
    return (hoursAhead > 0 ? u"Etc/GMT-"_s : u"Etc/GMT+"_s) + QString::number(qAbs(hoursAhead));
}

// Opening a zone reads the system's database, so each is opened once. Answers are decoded on the pool's threads as
// well as on the UI thread, so it is one for the process and locked.
class ZoneDatabase {
public:
    // Windows knows only some of the fixed zones, so they are all made here.
    ZoneDatabase() {
        for (int hours = -kMaxHoursBehind; hours <= kMaxHoursAhead; ++hours)
            zones_.insert(fixedZoneName(hours), QTimeZone(hours * 3600));
        for (const QString& name : {u"UTC"_s, u"GMT"_s, u"Etc/UTC"_s, u"Etc/GMT"_s})
            zones_.insert(name, QTimeZone::utc());
        builtInNames_ = zones_.keys();
    }

    static ZoneDatabase& instance() {
        static ZoneDatabase database;
        return database;
    }

    // Not valid for an unknown name.
    QTimeZone find(const QString& name) {
        const std::scoped_lock lock(mutex_);
        return findLocked(name);
    }

    struct Offset {
        Duration offset;
        /// The clocks do not change on that day.
        bool steady = false;
    };

    // Qt works out a zone's rules anew for each question, so a day on which the clocks do not change is asked once.
    Offset offset(const QString& name, Instant instant) {
        const Instant day = std::chrono::floor<std::chrono::days>(instant);
        const std::pair key(name, epochMilliseconds(day));
        const std::scoped_lock lock(mutex_);
        if (const auto known = steadyOffsets_.constFind(key); known != steadyOffsets_.cend()) return {*known, true};
        const Duration atStart = askOffset(name, day);
        if (atStart != askOffset(name, day + 24h)) return {askOffset(name, instant)};
        return {*steadyOffsets_.insert(key, atStart), true};
    }

    QStringList names() const {
        QStringList names = builtInNames_;
        for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
            if (hasIanaShape(QString::fromLatin1(id))) names.append(QString::fromLatin1(id));
        return sortedDistinct(names);
    }

private:
    QTimeZone findLocked(const QString& name) {
        const auto known = zones_.constFind(name);
        return known != zones_.cend() ? *known : *zones_.insert(name, open(name));
    }

    Duration askOffset(const QString& name, Instant instant) {
        return std::chrono::seconds(
            findLocked(name).offsetFromUtc(QDateTime::fromMSecsSinceEpoch(epochMilliseconds(instant), Qt::UTC)));
    }

    // Qt would also open "UTC+03:17", a POSIX rule or a file path.
    static bool hasIanaShape(const QString& name) {
        static const auto pattern = anchoredPattern(u"[A-Z][A-Za-z]+(/[A-Z][A-Za-z0-9_+-]*){1,2}"_s);
        return name.size() <= kMaxNameLength && matches(pattern, name);
    }

    static QTimeZone open(const QString& name) {
        if (!hasIanaShape(name)) return {};
        const QTimeZone zone(name.toLatin1());
        if (zone.isValid()) return zone;
        // Windows lists a few common zones under a former name only, such as Asia/Calcutta.
        for (const TempiTimezoneOption& option : tempiTimezoneOptions())
            if (option.id == name && !option.observesDaylightSaving)
                return QTimeZone(static_cast<int>(inSeconds(option.standardOffset)));
        return {};
    }

    std::mutex mutex_;
    QHash<QString, QTimeZone> zones_;
    QHash<std::pair<QString, qint64>, Duration> steadyOffsets_;
    QStringList builtInNames_;
};

QString zoneWithOffset(Duration offset) {
    if (offset == 0s) return u"Africa/Abidjan"_s;
    for (const TempiTimezoneOption& option : tempiTimezoneOptions())
        if (!option.isAuto && !option.observesDaylightSaving && option.standardOffset == offset) return option.id;
    const qint64 hours = inHours(offset);
    const bool hasFixedZone = offset % 1h == 0s && hours >= -kMaxHoursBehind && hours <= kMaxHoursAhead;
    return hasFixedZone ? fixedZoneName(hours) : kTempiDefaultTimezone;
}

} // namespace

bool tempiIsValidTimezone(const OptionalText& name) {
    return name && (*name == kTempiAutoTimezone || ZoneDatabase::instance().find(*name).isValid());
}

QString tempiNormalizeTimezone(const OptionalText& name) {
    const QString clean = trimmed(name);
    return tempiIsValidTimezone(clean) ? clean : kTempiAutoTimezone;
}

QString tempiResolveTimezone(const OptionalText& name, Instant instant) {
    const QString zone = tempiNormalizeTimezone(name);
    return zone == kTempiAutoTimezone ? zoneWithOffset(localOffset(instant)) : zone;
}

QStringList tempiAvailableTimezoneNames() {
    return ZoneDatabase::instance().names();
}

/// A calendar asks about one zone and one day for each of its thousands of buckets, so each thread keeps the last
/// steady day that it was told of, and answers it again without resolving the name or taking the lock. The automatic
/// zone is left out, as the computer's zone may change beneath it.
Duration tempiTimezoneOffset(const OptionalText& name, Instant instant) {
    struct SteadyDay {
        QString name;
        Instant day = Instant::min();
        Duration offset{};
    };
    thread_local SteadyDay last;
    const Instant day = std::chrono::floor<std::chrono::days>(instant);
    if (name && day == last.day && *name == last.name) return last.offset;

    const QString zone = tempiResolveTimezone(name, instant);
    const auto [offset, steady] = ZoneDatabase::instance().offset(zone, instant);
    if (steady && name && tempiNormalizeTimezone(name) != kTempiAutoTimezone) last = {*name, day, offset};
    return offset;
}

WallClock tempiNowForTimezone(const OptionalText& name, Instant instant) {
    return WallClock::at(instant, tempiTimezoneOffset(name, instant));
}

QDate tempiTodayForTimezone(const OptionalText& name, Instant instant) {
    return tempiNowForTimezone(name, instant).date();
}

Instant tempiWallClockToUtc(WallClock reading, const OptionalText& name) {
    return instantOfReading(reading, [&](Instant instant) { return tempiTimezoneOffset(name, instant); });
}

int tempiTimesShown(WallClock reading, const OptionalText& name) {
    return timesOfReading(reading, [&](Instant instant) { return tempiTimezoneOffset(name, instant); });
}

WallClock tempiTimelineWallClock(const DateTime& time, const OptionalText& name) {
    return time.isUtc() ? tempiNowForTimezone(name, time.instant()) : time.fields();
}

Instant tempiTimelineUtcInstant(const DateTime& time, const OptionalText& name) {
    return time.isUtc() ? time.instant() : tempiWallClockToUtc(time.fields(), name);
}

WallClock tempiDayEnd(QDate day) {
    return WallClock(day, 24h - 1s);
}

} // namespace tempi
