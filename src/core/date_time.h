// Calendar dates, wall clocks and their ISO 8601 texts. Nothing here depends on the system locale.
#pragma once

#include "core/instant.h"

#include <QDate>
#include <QList>
#include <QString>

#include <chrono>
#include <compare>
#include <optional>
#include <string_view>

namespace tempi {

/// Fields out of range carry over: makeDate(2025, 2, 31) is 3 March, and day 0 is the last of the month before.
QDate makeDate(int year, int month = 1, int day = 1);
QDate addMonths(QDate date, int months); ///< carries over too, unlike QDate::addMonths
QDate startOfMonth(QDate date, int monthsLater = 0);
QDate endOfMonth(QDate date);
QDate startOfWeek(QDate date); ///< Monday
QDate endOfWeek(QDate date);   ///< Sunday
bool sameMonth(QDate a, QDate b);

/// The days from `start` to `end`, both included. Empty when `end` comes first.
struct DateRange {
    QDate start;
    QDate end;

    static DateRange monthOf(QDate date) { return {startOfMonth(date), endOfMonth(date)}; }
    static DateRange weekOf(QDate date) { return {startOfWeek(date), endOfWeek(date)}; }

    int dayCount() const;
    QList<QDate> days() const;
    bool contains(QDate day) const { return start <= day && day <= end; }
    bool overlaps(const DateRange& other) const { return start <= other.end && other.start <= end; }
    bool operator==(const DateRange&) const = default;
};

/// What a clock on the wall reads: a date and a time of day, in no particular zone.
class WallClock {
public:
    constexpr WallClock() = default;
    /// Fields out of range carry over, as in makeDate.
    WallClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    explicit WallClock(QDate date, Duration sinceMidnight = {});

    /// The reading of a clock that is `offset` ahead of UTC, and back.
    static constexpr WallClock at(Instant instant, Duration offset = {}) {
        WallClock reading;
        reading.sinceEpoch_ = instant.time_since_epoch() + offset;
        return reading;
    }
    constexpr Instant asUtc(Duration offset = {}) const { return Instant(sinceEpoch_ - offset); }

    QDate date() const;
    Duration timeOfDay() const;
    int year() const { return date().year(); }
    int month() const { return date().month(); }
    int day() const { return date().day(); }
    int weekday() const { return date().dayOfWeek(); } ///< 1 is Monday
    int hour() const { return secondOfDay() / 3600; }
    int minute() const { return minuteOfDay() % 60; }
    int second() const { return secondOfDay() % 60; }
    int minuteOfDay() const { return secondOfDay() / 60; }
    int secondOfDay() const;

    constexpr WallClock operator+(Duration span) const { return at(asUtc(), span); }
    constexpr WallClock operator-(Duration span) const { return at(asUtc(), -span); }
    constexpr Duration operator-(WallClock other) const { return sinceEpoch_ - other.sinceEpoch_; }
    auto operator<=>(const WallClock&) const = default;

private:
    Duration sinceEpoch_{};
};

/// "Local" is the zone of this computer.
Duration localOffset(Instant instant);
WallClock toLocal(Instant instant);
Instant fromLocal(WallClock reading);
QDate localDate(Instant instant);
QDate localToday();

/// The instant at which a zone's clocks show `reading`; `offsetAt` gives the zone's offset at an instant.
/// A reading shown twice gives the later instant; one that is skipped is read with the offset before the change.
template <class OffsetAt>
Instant instantOfReading(WallClock reading, OffsetAt offsetAt) {
    const Duration before = offsetAt(reading.asUtc() - std::chrono::hours(24));
    const Duration after = offsetAt(reading.asUtc() + std::chrono::hours(24));
    const bool changed = before != after && offsetAt(reading.asUtc(after)) == after;
    return reading.asUtc(changed ? after : before);
}

/// How many times a zone's clocks show `reading`: twice in the hour that they repeat, never in the one that they skip.
template <class OffsetAt>
int timesOfReading(WallClock reading, OffsetAt offsetAt) {
    const Duration before = offsetAt(reading.asUtc() - std::chrono::hours(24));
    const Duration after = offsetAt(reading.asUtc() + std::chrono::hours(24));
    if (before == after) return 1;
    return int(offsetAt(reading.asUtc(before)) == before) + int(offsetAt(reading.asUtc(after)) == after);
}

/// A time that came either with a zone (an instant) or without one (a wall clock, taken as local where an instant is
/// needed). Values compare by the moment they name.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr DateTime(Instant instant) : fields_(WallClock::at(instant)) {}
    constexpr DateTime(WallClock reading) : fields_(reading), utc_(false) {}
    explicit DateTime(QDate date) : DateTime(WallClock(date)) {}

    bool isUtc() const { return utc_; }
    Instant instant() const { return utc_ ? fields_.asUtc() : fromLocal(fields_); }
    WallClock local() const { return utc_ ? toLocal(fields_.asUtc()) : fields_; }
    WallClock fields() const { return fields_; } ///< as written, with no conversion
    QDate date() const { return fields_.date(); }

    DateTime operator+(Duration span) const { return utc_ ? DateTime(instant() + span) : DateTime(fields_ + span); }
    DateTime operator-(Duration span) const { return *this + -span; }
    friend Duration operator-(const DateTime& a, const DateTime& b) {
        return a.utc_ == b.utc_ ? a.fields_ - b.fields_ : a.instant() - b.instant();
    }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return (a - b).count() <=> 0; }
    friend bool operator==(const DateTime& a, const DateTime& b) { return (a - b).count() == 0; }

private:
    WallClock fields_;
    bool utc_ = true;
};

/// "2025-03-05", "2025-03-05T14:30", "2025-03-05 14:30:00.123456+01", "20250305T143000Z"…
/// A text with a zone gives an instant, any other a wall clock. Fields out of range carry over.
std::optional<DateTime> parseDateTime(QStringView text);
std::optional<DateTime> parseDateTime(std::string_view text);
std::optional<Instant> parseInstant(QStringView text);
std::optional<QDate> parseDate(QStringView text);    ///< the date() of any text that parseDateTime reads
std::optional<QDate> parseDateKey(QStringView text); ///< only a real day written exactly as dateKey does

QString toIso(const DateTime& time); ///< "2025-03-05T14:30:00.000Z"; microseconds if any; no "Z" on a wall clock
QString dateKey(QDate date);         ///< "2025-03-05"

/// Replaces yyyy, MM, dd, HH, mm and ss in `pattern`, and copies the rest.
QString formatDate(WallClock reading, QStringView pattern);
QString formatDate(QDate date, QStringView pattern = u"dd/MM/yyyy");

/// Whole units of a span, truncated toward zero.
constexpr qint64 inMilliseconds(Duration span) {
    return span / std::chrono::milliseconds(1);
}
constexpr qint64 inSeconds(Duration span) {
    return span / std::chrono::seconds(1);
}
constexpr qint64 inMinutes(Duration span) {
    return span / std::chrono::minutes(1);
}
constexpr qint64 inHours(Duration span) {
    return span / std::chrono::hours(1);
}

constexpr qint64 epochMilliseconds(Instant instant) {
    return inMilliseconds(instant.time_since_epoch());
}
constexpr Instant fromEpochMilliseconds(qint64 count) {
    return Instant(std::chrono::milliseconds(count));
}

} // namespace tempi
