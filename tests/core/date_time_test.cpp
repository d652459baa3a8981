/*
 * Checks reading, printing and converting dates and times, and the calendar arithmetic on whole
 * days. Texts without an offset stand for local time, so the tests set the computer's zone through
 * LocalZone for as long as that object lives. Fields out of range carry over in some functions and
 * are refused in others.
 */
#include "core/date_time.h"
#include "core/text.h"
#include "support/core/local_zone.h"

#include <gtest/gtest.h>

namespace tempi {
namespace {

TEST(DateTime, ReadsAndPrintsIsoTextsTheSameInEveryZone) {
    // An offset is converted to UTC: 23:00 at -03:30 becomes 02:30 on the next day. A seventh
    // decimal is cut off, and 31 February runs on to 3 March.
    const std::pair<QString, QString> cases[] = {
        {u"2025-03-05"_s, u"2025-03-05T00:00:00.000"_s},
        {u"2025-03-30T02:30"_s, u"2025-03-30T02:30:00.000"_s},
        {u"20250305T143000z"_s, u"2025-03-05T14:30:00.000Z"_s},
        {u"2025-03-05 00:30:00.1234567+01"_s, u"2025-03-04T23:30:00.123456Z"_s},
        {u"2025-12-31T23:00:00,5-03:30"_s, u"2026-01-01T02:30:00.500Z"_s},
        {u"1969-12-31T23:59:59.999Z"_s, u"1969-12-31T23:59:59.999Z"_s},
        {u"2025-02-31"_s, u"2025-03-03T00:00:00.000"_s},
    };
    for (const char* zone : kTestZones) {
        const LocalZone local(zone);
        for (const auto& [text, printed] : cases) {
            EXPECT_EQ(toIso(parseDateTime(text).value()), printed);
            EXPECT_EQ(toIso(parseDateTime(text.toStdString()).value()), printed);
        }
    }
}

TEST(DateTime, KeysADayWithPaddedFields) {
    const std::pair<QDate, QString> cases[] = {{QDate(2025, 3, 5), u"2025-03-05"_s},
                                               {QDate(9999, 12, 31), u"9999-12-31"_s},
                                               {QDate(812, 1, 9), u"0812-01-09"_s},
                                               {QDate(-44, 3, 15), u"-0044-03-15"_s}};
    for (const auto& [day, key] : cases) EXPECT_EQ(dateKey(day), key);
}

TEST(DateTime, RefusesWhatIsNotADate) {
    for (const std::string_view text : {"", "2025", "2025-3-5", "05/03/2025", "2025-03-05T", "2025-03-05T14:",
                                        "2025-03-05T14:30:00.", "2025-03-05T14:30+1", "2025-03-05Z", "2025-03-05\n"})
        EXPECT_FALSE(parseDateTime(text)) << text;
    // Unlike parseDateTime(), this refuses a day that the month lacks.
    EXPECT_FALSE(parseDateKey(u"2025-02-31"));
    EXPECT_FALSE(parseDateKey(u"2025-02-01T00:00"));
    EXPECT_EQ(parseDateKey(u"2024-02-29"), QDate(2024, 2, 29));
}

TEST(DateTime, ConvertsThroughTheComputersZone) {
    const LocalZone paris("Europe/Paris");
    EXPECT_EQ(toLocal(WallClock(2025, 7, 1, 23).asUtc()), WallClock(2025, 7, 2, 1));
    // Clocks jump from 02:00 to 03:00 that night. The missing 02:30 is read at the winter offset
    // of +1, which gives 01:30 UTC.
    EXPECT_EQ(fromLocal({2025, 3, 30, 2, 30}), WallClock(2025, 3, 30, 1, 30).asUtc()) << "skipped";
    // 02:30 occurs at 00:30 and at 01:30 UTC, and the later one is taken.
    EXPECT_EQ(fromLocal({2025, 10, 26, 2, 30}), WallClock(2025, 10, 26, 1, 30).asUtc()) << "shown twice";
    EXPECT_EQ(fromLocal({2025, 10, 26, 1, 30}), WallClock(2025, 10, 25, 23, 30).asUtc());
    EXPECT_EQ(parseDateTime(u"2025-01-01T10:00"), parseDateTime(u"2025-01-01T09:00Z"));
    // Instants are compared, not the written hours: 10:00 in Paris is 09:00 UTC.
    EXPECT_LT(parseDateTime(u"2025-01-01T10:00"), parseDateTime(u"2025-01-01T09:30Z"));
}

TEST(Dates, CarryOverAndSpanWholeDays) {
    EXPECT_EQ(addMonths({2025, 1, 31}, 1), QDate(2025, 3, 3));
    // Month 0 is December 2024, and its day 0 is the day before 1 December.
    EXPECT_EQ(makeDate(2025, 0, 0), QDate(2024, 11, 30));
    EXPECT_EQ(DateRange::monthOf({2024, 2, 10}).days().size(), 29);
    // 2 March 2025 is a Sunday, the last day of a week that starts on Monday.
    EXPECT_EQ(DateRange::weekOf({2025, 3, 2}), (DateRange{{2025, 2, 24}, {2025, 3, 2}}));
    EXPECT_TRUE((DateRange{{2025, 3, 5}, {2025, 3, 1}}).days().isEmpty());
}

} // namespace
} // namespace tempi
