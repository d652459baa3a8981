/*
 * Turns a preset into a range of days and steps a period backwards or forwards. Nothing here reads
 * a clock or keeps state: the caller passes today in, and each range that is worked out ends on
 * that day or before it. A step moves either by calendar months or by the period's own length in
 * days, and movesByMonths decides which.
 */
#include "viewmodel/tempi_date_presets.h"

#include <algorithm>

namespace tempi {
namespace {

constexpr int kFirstYear = 2020;

// A window of 30 days that has landed on 1 to 30 April must go on to 2 to 31 March, not to the
// whole of March, hence the test of steppedByDays. Presets of weeks and years move by their length
// in days.
bool movesByMonths(const TempiPeriod& period) {
    using enum TempiDatePreset;
    if (period.preset == custom) return !period.steppedByDays && period.range == DateRange::monthOf(period.range.start);
    return period.preset == thisMonth || period.preset == lastMonth || period.preset == monthBeforeLast;
}

std::optional<TempiPeriod> shiftByMonths(DateRange range, int direction, QDate today) {
    const QDate start = startOfMonth(range.start, direction);
    // A month that has not begun is refused, and the running one is cut at today and gets its
    // preset back.
    if (start > today) return {};
    if (sameMonth(start, today)) return TempiPeriod{TempiDatePreset::thisMonth, {start, today}};
    return TempiPeriod{TempiDatePreset::custom, DateRange::monthOf(start)};
}

TempiPeriod shiftByDays(DateRange range, int direction, QDate today) {
    const int length = range.dayCount();
    // Clamping the end keeps the length: 1 to 5 June stepped forward on 8 June gives 4 to 8 June,
    // which overlaps the old period.
    const QDate end = std::min(range.end.addDays(qint64(direction) * length), today);
    return {.preset = TempiDatePreset::custom, .range = {end.addDays(1 - length), end}, .steppedByDays = true};
}

} // namespace

QDate vmSubtractMonths(QDate date, int months) {
    // The month of the date counts as one: 6 months on 15 August lead to 15 March.
    return addMonths(date, 1 - months);
}

QString tempiPresetName(TempiDatePreset preset) {
    static constexpr std::array kNames{"today",           "yesterday",    "dayBeforeYesterday", "threeDaysAgo",
                                       "thisWeek",        "lastWeek",     "thisMonth",          "lastMonth",
                                       "monthBeforeLast", "thisYear",     "lastYear",           "yearBeforeLast",
                                       "last7days",       "last30days",   "last60days",         "last90days",
                                       "last6months",     "last12months", "last24months",       "all",
                                       "custom"};
    // The names are looked up by enumerator value, so they must follow the enum's order; this
    // catches a wrong count, not two swapped names.
    static_assert(kNames.size() == size_t(TempiDatePreset::custom) + 1);
    return QString::fromLatin1(kNames[size_t(preset)]);
}

DateRange tempiRangeForPreset(TempiDatePreset preset, QDate today) {
    const auto daysAgo = [&](int days) { return DateRange{today.addDays(-days), today.addDays(-days)}; };
    const auto since = [&](QDate start) { return DateRange{start, today}; };
    // Today is one of the days: 7 on 10 June gives 4 to 10 June.
    const auto lastDays = [&](int days) { return since(today.addDays(1 - days)); };
    const auto wholeYear = [](int year) { return DateRange{makeDate(year), makeDate(year, 12, 31)}; };

    switch (preset) {
    case TempiDatePreset::today:
    case TempiDatePreset::custom: return daysAgo(0);
    case TempiDatePreset::yesterday: return daysAgo(1);
    case TempiDatePreset::dayBeforeYesterday: return daysAgo(2);
    case TempiDatePreset::threeDaysAgo: return daysAgo(3);
    case TempiDatePreset::thisWeek: return since(startOfWeek(today));
    case TempiDatePreset::lastWeek: return DateRange::weekOf(today.addDays(-7));
    case TempiDatePreset::thisMonth: return since(startOfMonth(today));
    case TempiDatePreset::lastMonth: return DateRange::monthOf(startOfMonth(today, -1));
    case TempiDatePreset::monthBeforeLast: return DateRange::monthOf(startOfMonth(today, -2));
    case TempiDatePreset::thisYear: return since(makeDate(today.year()));
    case TempiDatePreset::lastYear: return wholeYear(today.year() - 1);
    case TempiDatePreset::yearBeforeLast: return wholeYear(today.year() - 2);
    case TempiDatePreset::last7days: return lastDays(7);
    case TempiDatePreset::last30days: return lastDays(30);
    case TempiDatePreset::last60days: return lastDays(60);
    case TempiDatePreset::last90days: return lastDays(90);
    case TempiDatePreset::last6months: return since(vmSubtractMonths(today, 6));
    case TempiDatePreset::last12months: return since(vmSubtractMonths(today, 12));
    case TempiDatePreset::last24months: return since(vmSubtractMonths(today, 24));
    case TempiDatePreset::all: return since(makeDate(kFirstYear));
    }
    Q_UNREACHABLE();
}

std::optional<TempiPeriod> tempiShiftPeriod(const TempiPeriod& period, int direction, QDate today) {
    if (direction == 0 || period.preset == TempiDatePreset::all) return {};
    // Forward steps end at today; backward ones have no limit, not even kFirstYear.
    if (direction > 0 && period.range.end >= today) return {};
    if (movesByMonths(period)) return shiftByMonths(period.range, direction, today);
    return shiftByDays(period.range, direction, today);
}

} // namespace tempi
