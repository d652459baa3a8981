#include "domain/zones/tempi_timezone_options.h"
#include "domain/zones/tempi_timezones.h"
#include "support/core/local_zone.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace tempi {
namespace {

const Instant kWinter = WallClock(2025, 1, 15, 23, 30).asUtc();
const Instant kSummer = WallClock(2025, 7, 15, 12).asUtc();

TEST(Timezones, AcceptOnlyIanaNames) {
    for (const QString& name : {u"Europe/Paris"_s, u"UTC"_s, u"Etc/GMT-2"_s, u"America/Argentina/Salta"_s})
        EXPECT_EQ(tempiNormalizeTimezone(u' ' + name), name);
    for (const QString& name : {u""_s, u"Auto système"_s, u"UTC+03:17"_s, u"UTC+01:00"_s, u"ABC3"_s, u"Mars/Olympus"_s,
                                u"Europe/../Europe/Paris"_s, u"/etc/localtime"_s})
        EXPECT_EQ(tempiNormalizeTimezone(name), kTempiAutoTimezone) << name.toStdString();
    const QStringList names = tempiAvailableTimezoneNames();
    EXPECT_TRUE(names.contains(u"America/Lima"));
    EXPECT_TRUE(std::ranges::all_of(names, tempiIsValidTimezone));
}

TEST(Timezones, TheAutomaticZoneFollowsTheComputersOffset) {
    const std::tuple<const char*, Instant, QString> cases[] = {
        {"Europe/London", kWinter, u"Africa/Abidjan"_s},
        {"Europe/Paris", kWinter, u"Africa/Douala"_s},
        {"Europe/Paris", kSummer, u"Etc/GMT-2"_s},
        {"America/New_York", kWinter, u"Etc/GMT+5"_s},
        {"America/Sao_Paulo", kSummer, u"America/Sao_Paulo"_s},
        {"Asia/Kathmandu", kSummer, u"Africa/Douala"_s},
    };
    for (const auto& [computer, instant, resolved] : cases) {
        const LocalZone local(computer);
        EXPECT_EQ(tempiResolveTimezone(std::nullopt, instant), resolved) << computer;
    }
}

TEST(Timezones, NamedZonesIgnoreTheComputersZone) {
    const QString paris = u"Europe/Paris"_s;
    for (const char* zone : kTestZones) {
        const LocalZone local(zone);
        EXPECT_EQ(tempiTodayForTimezone(paris, kWinter), QDate(2025, 1, 16));
        EXPECT_EQ(tempiTimelineWallClock(kSummer, u"Etc/GMT-2"_s), WallClock(2025, 7, 15, 14));
        EXPECT_EQ(tempiTimelineWallClock(WallClock(2025, 3, 30, 2, 30), paris), WallClock(2025, 3, 30, 2, 30));
        EXPECT_EQ(tempiTimelineUtcInstant(kSummer, paris), kSummer);
        EXPECT_EQ(tempiTimelineUtcInstant(WallClock(2025, 10, 26, 2, 30), paris),
                  WallClock(2025, 10, 26, 1, 30).asUtc());
        EXPECT_EQ(tempiWallClockToUtc({2025, 3, 30, 12}, paris), WallClock(2025, 3, 30, 10).asUtc());
    }
}

/// The answers that a thread keeps for a day are those of the database, hour by hour through a change of the clocks,
/// whichever zone was asked in between; and the automatic zone follows the computer within a day.
TEST(Timezones, AnswersAskedAgainAreTheDatabases) {
    const QList<QString> zones{u"Europe/Paris"_s, u"Africa/Douala"_s, u" Europe/Paris"_s, u"America/Sao_Paulo"_s};
    for (Instant instant = WallClock(2025, 3, 29).asUtc(); instant < WallClock(2025, 4, 1).asUtc(); instant += 20min)
        for (const QString& zone : zones) {
            const QDateTime utc = QDateTime::fromMSecsSinceEpoch(epochMilliseconds(instant), Qt::UTC);
            const Duration expected = std::chrono::seconds(QTimeZone(zone.trimmed().toLatin1()).offsetFromUtc(utc));
            EXPECT_EQ(tempiTimezoneOffset(zone, instant), expected) << zone.toStdString();
            EXPECT_EQ(tempiTimezoneOffset(zone, instant), expected);
        }
    for (const auto& [computer, offset] : {std::pair("Europe/Paris", 1h), std::pair("Europe/London", 0h)}) {
        const LocalZone local(computer);
        EXPECT_EQ(tempiTimezoneOffset(kTempiAutoTimezone, kWinter), offset) << computer;
    }
}

TEST(Timezones, CountTheTimesTheirClocksShowAReading) {
    const std::tuple<WallClock, const char*, int> cases[] = {
        {{2025, 10, 26, 2, 30}, "Europe/Paris", 2},  {{2025, 10, 26, 2, 0}, "Europe/Paris", 2},
        {{2025, 10, 26, 1, 55}, "Europe/Paris", 1},  {{2025, 10, 26, 3, 0}, "Europe/Paris", 1},
        {{2025, 3, 30, 2, 30}, "Europe/Paris", 0},   {{2025, 3, 30, 3, 0}, "Europe/Paris", 1},
        {{2025, 10, 26, 2, 30}, "Africa/Douala", 1}, {{2025, 2, 15, 23, 30}, "America/Sao_Paulo", 1},
    };
    for (const auto& [reading, zone, times] : cases)
        EXPECT_EQ(tempiTimesShown(reading, QString::fromLatin1(zone)), times) << zone << " " << reading.hour();
}

TEST(Timezones, TheTableAgreesWithTheDatabase) {
    ASSERT_EQ(tempiTimezoneOptions().size(), 43);
    for (const TempiTimezoneOption& option : tempiTimezoneOptions().sliced(1)) {
        EXPECT_EQ(tempiTimezoneOffset(option.id, kWinter), option.standardOffset) << option.id.toStdString();
        if (!option.observesDaylightSaving) EXPECT_EQ(tempiTimezoneOffset(option.id, kSummer), option.standardOffset);
    }
    EXPECT_EQ(tempiTimezoneOption(u"America/La_Paz"_s).displayLabel(), u"Autre fuseau · La Paz"_s);
}

} // namespace
} // namespace tempi
