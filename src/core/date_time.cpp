/*
 * Turns calendar fields, ISO 8601 texts and wall-clock readings into one another by counting from
 * the epoch: days for dates, a Duration for readings. Field arithmetic goes through
 * daysSinceEpoch, so the parser carries fields over just as makeDate does. A parsed text becomes
 * an instant if it names a zone and a wall clock otherwise, and formatting reads the fields back
 * from the count. Conversions to and from local time ask Qt for the offset in force at a given
 * instant.
 */
#include "core/date_time.h"

#include "core/clock.h"
#include "core/numbers.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <utility>

namespace tempi {

namespace chrono = std::chrono;

namespace {

constexpr qint64 kJulianDayOfEpoch = 2440588;

// Months are added to January and days to the first of the month, so neither needs to be in range:
// month 14 of 2025 is February 2026, and month 0 is the December before.
chrono::days daysSinceEpoch(int year, int month, int day) {
    const auto first = (chrono::year(year) / chrono::January + chrono::months(month - 1)) / 1;
    return chrono::sys_days(first).time_since_epoch() + chrono::days(day - 1);
}

// Reads one ISO 8601 text from left to right, in UTF-8 or UTF-16, without allocating.
template <class Char>
class IsoReader {
public:
    // Keeps a view only, so the text must outlive the read.
    explicit IsoReader(std::basic_string_view<Char> text) : rest_(text) {}

    std::optional<DateTime> read() {
        Duration reading = date();
        std::optional<Duration> offset;
        if (skip('T') || skip(' ')) {
            reading += timeOfDay();
            offset = zone();
        }
        // Failure is checked once, here: the steps before run on with partial values after a bad
        // field. Leftover characters also reject the text.
        if (failed_ || !rest_.empty()) return std::nullopt;
        // The offset is how far the zone is ahead of UTC, so it is subtracted: 14:30+01 is 13:30
        // UTC.
        if (offset) return DateTime(Instant(reading - *offset));
        return DateTime(WallClock::at(Instant(reading)));
    }

private:
    bool atDigit() const { return !rest_.empty() && rest_.front() >= '0' && rest_.front() <= '9'; }

    bool skip(char expected) {
        if (rest_.empty() || rest_.front() != static_cast<Char>(expected)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    // Takes exactly `count` digits; finding fewer sets failed_, which nothing clears.
    int digits(int count) {
        int value = 0;
        for (; count > 0 && atDigit(); --count, rest_.remove_prefix(1)) value = value * 10 + (rest_.front() - '0');
        failed_ |= count > 0;
        return value;
    }

    // A colon promises a field, so "14:" fails in the digits that must follow, while "14" alone
    // may end the time or precede a zone.
    bool hasField() { return skip(':') || atDigit(); }

    Duration date() {
        const int year = digits(4);
        skip('-');
        const int month = digits(2);
        skip('-');
        return daysSinceEpoch(year, month, digits(2));
    }

    Duration timeOfDay() {
        Duration time = chrono::hours(digits(2));
        if (!hasField()) return time;
        time += chrono::minutes(digits(2));
        if (!hasField()) return time;
        time += chrono::seconds(digits(2));
        return skip('.') || skip(',') ? time + fraction() : time;
    }

    // Needs one digit at least. The weight reaches zero after the sixth, so further digits are
    // consumed but dropped: "5" gives 500000 microseconds, "1234567" gives 123456.
    Duration fraction() {
        int micros = digits(1) * 100'000;
        for (int weight = 10'000; atDigit(); weight /= 10) micros += digits(1) * weight;
        return chrono::microseconds(micros);
    }

    std::optional<Duration> zone() {
        // Nothing after the time means no zone, which is not an error and makes read() return a
        // wall clock.
        if (rest_.empty()) return std::nullopt;
        skip(' ');
        if (skip('Z') || skip('z')) return Duration{};
        const bool behind = skip('-');
        failed_ |= !behind && !skip('+');
        Duration offset = chrono::hours(digits(2));
        if (hasField()) offset += chrono::minutes(digits(2));
        // The sign covers hours and minutes together: -03:30 is minus 210 minutes.
        return behind ? -offset : offset;
    }

    std::basic_string_view<Char> rest_;
    bool failed_ = false;
};

} // namespace

QDate makeDate(int year, int month, int day) {
    return QDate::fromJulianDay(kJulianDayOfEpoch + daysSinceEpoch(year, month, day).count());
}

// The day is kept and may spill over: 31 January 2025 plus one month is 3 March.
QDate addMonths(QDate date, int months) {
    return makeDate(date.year(), date.month() + months, date.day());
}
QDate startOfMonth(QDate date, int monthsLater) {
    return makeDate(date.year(), date.month() + monthsLater);
}
// Stepping back from the first of the next month spares any knowledge of month lengths or leap
// years.
QDate endOfMonth(QDate date) {
    return startOfMonth(date, 1).addDays(-1);
}
QDate startOfWeek(QDate date) {
    return date.addDays(Qt::Monday - date.dayOfWeek());
}
QDate endOfWeek(QDate date) {
    return date.addDays(Qt::Sunday - date.dayOfWeek());
}
bool sameMonth(QDate a, QDate b) {
    return a.year() == b.year() && a.month() == b.month();
}

int DateRange::dayCount() const {
    return start.isValid() && start <= end ? static_cast<int>(start.daysTo(end)) + 1 : 0;
}

QList<QDate> DateRange::days() const {
    QList<QDate> days(dayCount());
    for (qsizetype index = 0; index < days.size(); ++index) days[index] = start.addDays(index);
    return days;
}

WallClock::WallClock(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : WallClock(makeDate(year, month, day), chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second) +
                                                chrono::milliseconds(millisecond)) {}

// An invalid date counts as 1 January 1970.
WallClock::WallClock(QDate date, Duration sinceMidnight)
    : sinceEpoch_(chrono::days(date.isValid() ? date.toJulianDay() - kJulianDayOfEpoch : 0) + sinceMidnight) {}

// Floors rather than truncates, so that readings before 1970 fall on the right day: one hour
// before the epoch is day -1 at 23:00. timeOfDay() floors the same way and so is never negative.
QDate WallClock::date() const {
    return QDate::fromJulianDay(kJulianDayOfEpoch + chrono::floor<chrono::days>(sinceEpoch_).count());
}

Duration WallClock::timeOfDay() const {
    return sinceEpoch_ - chrono::floor<chrono::days>(sinceEpoch_);
}
int WallClock::secondOfDay() const {
    return static_cast<int>(inSeconds(timeOfDay()));
}

Duration localOffset(Instant instant) {
    return chrono::seconds(QDateTime::fromMSecsSinceEpoch(epochMilliseconds(instant)).offsetFromUtc());
}

WallClock toLocal(Instant instant) {
    return WallClock::at(instant, localOffset(instant));
}
// With clocks going from +1 to +2 at 02:00, the skipped reading 02:30 keeps the earlier offset and
// gives 01:30 UTC, which local clocks show as 03:30.
Instant fromLocal(WallClock reading) {
    return instantOfReading(reading, localOffset);
}
QDate localDate(Instant instant) {
    return toLocal(instant).date();
}
QDate localToday() {
    return localDate(now());
}

std::optional<DateTime> parseDateTime(QStringView text) {
    return IsoReader(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size()))).read();
}

std::optional<DateTime> parseDateTime(std::string_view text) {
    return IsoReader(text).read();
}

std::optional<Instant> parseInstant(QStringView text) {
    const auto time = parseDateTime(text);
    return time ? std::optional(time->instant()) : std::nullopt;
}

// With a zone, the day is the one in UTC: "2025-03-05T00:30+01" gives 4 March.
std::optional<QDate> parseDate(QStringView text) {
    const auto time = parseDateTime(text);
    return time ? std::optional(time->date()) : std::nullopt;
}

std::optional<QDate> parseDateKey(QStringView text) {
    const auto date = parseDate(text);
    // Writing the date back exposes carried fields and other spellings: "2025-02-31" would come
    // back as "2025-03-03", and "20250305" with hyphens.
    return date && dateKey(*date) == text ? date : std::nullopt;
}

QString toIso(const DateTime& time) {
    const qint64 micros = (time.fields().timeOfDay() % chrono::seconds(1)).count();
    QString text = formatDate(time.fields(), u"yyyy-MM-ddTHH:mm:ss.");
    text += micros % 1000 == 0 ? padded(micros / 1000, 3) : padded(micros, 6);
    if (time.isUtc()) text += u'Z';
    return text;
}

/// Cache keys are made of it by the thousand, so it skips the pattern.
QString dateKey(QDate date) {
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // The fixed ten characters below have room for four digits of year only.
    if (year < 0 || year > 9999) return formatDate(date, u"yyyy-MM-dd");
    QString text(10, u'-');
    // Fills from the right, leaving zeros in front and the hyphens at 4 and 7 untouched.
    const auto digits = [&](qsizetype at, int value, int width) {
        for (qsizetype index = at + width - 1; index >= at; --index, value /= 10)
            text[index] = QChar(u'0' + value % 10);
    };
    digits(0, year, 4);
    digits(5, month, 2);
    digits(8, day, 2);
    return text;
}
QString formatDate(WallClock reading, QStringView pattern) {
    int year = 0, month = 0, day = 0;
    reading.date().getDate(&year, &month, &day);
    const std::array<std::pair<QStringView, int>, 6> fields{{{u"yyyy", year},
                                                             {u"MM", month},
                                                             {u"dd", day},
                                                             {u"HH", reading.hour()},
                                                             {u"mm", reading.minute()},
                                                             {u"ss", reading.second()}}};
    QString text;
    text.reserve(pattern.size());
    while (!pattern.isEmpty()) {
        // Matching is case-sensitive, which keeps MM (month) apart from mm (minute). There is no
        // quoting, so a field's letters inside literal text are replaced too.
        const auto field = std::ranges::find_if(fields, [&](const auto& it) { return pattern.startsWith(it.first); });
        const bool isField = field != fields.end();
        if (isField)
            text += padded(field->second, static_cast<int>(field->first.size()));
        else
            text += pattern.front();
        pattern = pattern.sliced(isField ? field->first.size() : 1);
    }
    return text;
}

QString formatDate(QDate date, QStringView pattern) {
    return formatDate(WallClock(date), pattern);
}

} // namespace tempi
