/*
 * Converts between seconds since 1970, local days and the readings of a zone's clocks. Nearly
 * everything rests on midnightOf, which remembers each midnight it has looked up for the whole
 * process; only epochAt asks for offsets, on days when the clocks change.
 */
#include "sandbox/company/calendar.h"

#include "core/literals.h"
#include "core/process_wide.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>

namespace tempi::sandbox {
namespace {

constexpr qint64 kJulianDayOf1970 = 2440588;

// Asking the zone database costs more than generating a day.
struct Midnights {
    QHash<std::pair<QString, qint64>, Epoch> known;
};

Epoch midnightOf(QDate day, const QString& zone) {
    auto& known = processWide<Midnights>().known;
    const std::pair key{zone, day.toJulianDay()};
    auto found = known.constFind(key);
    if (found == known.cend()) {
        found = known.insert(key, day.startOfDay(QTimeZone(zone.toUtf8())).toSecsSinceEpoch());
    }
    return *found;
}

// The division rounds toward zero, so the time must not lie before 1970.
QDate utcDayOf(Epoch time) {
    return QDate::fromJulianDay(kJulianDayOf1970 + time / kDay);
}

} // namespace

Epoch epochOf(Instant instant) {
    return std::chrono::floor<std::chrono::seconds>(instant).time_since_epoch().count();
}

Instant instantOf(Epoch time) {
    return Instant(std::chrono::seconds(time));
}

Epoch presentMinute() {
    return epochOf(now()) / kMinute * kMinute;
}

QString timestampOf(Epoch time) {
    const auto date = utcDayOf(time);
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    const int second = int(time % kDay);
    QString text = u"0000-00-00T00:00:00+00:00"_s;
    // Writes digits from the right over the zeros of the template, so 7 at position 12 leaves "07"
    // and a value of 0 needs no writing.
    const auto put = [digits = text.data()](int last, int value) {
        for (; value > 0; value /= 10) digits[last--] = QChar(u'0' + value % 10);
    };
    put(3, year);
    put(6, month);
    put(9, day);
    put(12, second / kHour);
    put(15, second % kHour / kMinute);
    put(18, second % kMinute);
    return text;
}

bool isKnownZone(const QString& zone) {
    return !zone.isEmpty() && QTimeZone(zone.toUtf8()).isValid();
}

// The local day is the UTC day or a neighbour of it. 23:30 UTC on 5 March is past Berlin's next
// midnight, at 23:00 UTC, and so belongs to 6 March.
QDate dayOf(Epoch time, const QString& zone) {
    const QDate day = utcDayOf(time);
    if (time < midnightOf(day, zone)) return day.addDays(-1);
    return time < midnightOf(day.addDays(1), zone) ? day : day.addDays(1);
}

Span spanOf(QDate day, const QString& zone) {
    return spanOf(day, day, zone);
}

Span spanOf(QDate first, QDate last, const QString& zone) {
    return {midnightOf(first, zone), midnightOf(last.addDays(1), zone)};
}

Epoch epochAt(QDate day, int minute, const QString& zone) {
    const Span whole = spanOf(day, zone);
    const Epoch elapsed = whole.begin + qint64(minute) * kMinute;
    // Most days have no change of clocks, and need not ask the zone database.
    if (whole.seconds() == kDay) return elapsed;

    const QTimeZone clocks(zone.toUtf8());
    const auto offsetAt = [&](Epoch time) {
        return clocks.offsetFromUtc(QDateTime::fromSecsSinceEpoch(time, Qt::UTC));
    };
    // Takes back the change of offset since midnight. In Berlin on 31 March 2024, 08:00 first
    // gives 07:00 UTC and is corrected to 06:00. The skipped 02:30 gives 01:30 UTC, corrected to
    // 00:30, where the old offset still holds; the offsets differ, so 01:30 UTC stands, which the
    // clocks show as 03:30.
    const Epoch read = elapsed - (offsetAt(elapsed) - offsetAt(whole.begin));
    return offsetAt(read) == offsetAt(elapsed) ? read : elapsed;
}

} // namespace tempi::sandbox
