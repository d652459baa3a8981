/*
 * Checks how a preset turns into a date range for a given day, and how a period steps backwards or
 * forwards without passing today. Both tests are tables whose dates are written as text and parsed
 * by on and days.
 */
#include "core/literals.h"
#include "support/core/test_world.h"
#include "viewmodel/tempi_date_presets.h"

#include <gtest/gtest.h>

namespace tempi {
namespace {

using enum TempiDatePreset;

// The parsed result is dereferenced unchecked, so the text must be a valid date.
QDate on(const char* text) {
    return *parseDateKey(QString::fromLatin1(text));
}

DateRange days(const char* start, const char* end) {
    return {on(start), on(end)};
}

TEST(Presets, GiveCalendarRanges) {
    // Weeks start on Monday and the current one ends on the given day. Last N months goes back N-1
    // months and keeps the day number: 31 July less five is 31 February, which rolls over to 3
    // March.
    const std::tuple<TempiDatePreset, const char*, DateRange> cases[] = {
        {yesterday, "2026-03-30", days("2026-03-29", "2026-03-29")}, // a day of 23 hours in Paris
        {thisWeek, "2026-03-16", days("2026-03-16", "2026-03-16")},
        {thisWeek, "2026-03-22", days("2026-03-16", "2026-03-22")},
        {lastWeek, "2026-03-22", days("2026-03-09", "2026-03-15")},
        {lastMonth, "2026-01-01", days("2025-12-01", "2025-12-31")},
        {monthBeforeLast, "2026-01-01", days("2025-11-01", "2025-11-30")},
        {yearBeforeLast, "2026-01-01", days("2024-01-01", "2024-12-31")},
        {last30days, "2026-03-30", days("2026-03-01", "2026-03-30")},
        {last6months, "2026-07-31", days("2026-03-03", "2026-07-31")},
        {last24months, "2026-01-15", days("2024-02-15", "2026-01-15")},
        {custom, "2026-01-15", days("2026-01-15", "2026-01-15")},
    };
    for (const auto& [preset, date, range] : cases)
        EXPECT_EQ(tempiRangeForPreset(preset, on(date)), range) << int(preset) << " on " << date;
}

TEST(PeriodShift, MovesByMonthsOrByItsOwnLengthAndStopsAtToday) {
    const auto month = days("2026-03-01", "2026-03-25");
    const auto february = days("2026-02-01", "2026-02-28");
    // A whole month steps by months; with the third field set, or for other ranges, the step is
    // the range's own length. From 10-20 March, eleven days on would end on 31 March, so the range
    // slides back to 15-25 March.
    const std::tuple<TempiPeriod, int, std::optional<TempiPeriod>> cases[] = {
        {{thisMonth, month}, -1, {{custom, february}}},
        {{thisMonth, month}, +1, {}},
        {{custom, february}, +1, {{thisMonth, month}}},
        {{custom, february, true}, -1, {{custom, days("2026-01-04", "2026-01-31"), true}}},
        {{custom, days("2026-03-10", "2026-03-20")}, +1, {{custom, days("2026-03-15", "2026-03-25"), true}}},
        {{today, days("2026-03-25", "2026-03-25")}, -1, {{custom, days("2026-03-24", "2026-03-24"), true}}},
        {{TempiDatePreset::all, days("2020-01-01", "2026-03-25")}, -1, {}},
    };
    for (int row = 0; const auto& [from, direction, to] : cases)
        EXPECT_EQ(tempiShiftPeriod(from, direction, on("2026-03-25")), to) << "row " << row++;
}

} // namespace
} // namespace tempi
