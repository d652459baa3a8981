/*
 * Checks the French text shown for durations, numbers, dates, weeks, addresses and people.
 * Formatting calls are compared with literal strings, mostly in tables, so a new case is one more
 * row. Dates are repeated under several computer time zones to show that the zone passed in
 * decides. Address shortening is compared with a regular expression over a large generated set.
 * Privacy masking is a process-wide switch and is turned on only after the unmasked checks.
 */
#include "domain/format/tempi_formatters.h"
#include "domain/people/tempi_privacy.h"
#include "support/core/local_zone.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

TEST(Formatters, WriteNumbersDurationsAndCodes) {
    // Durations are cut, not rounded: 3599 seconds give 59 minutes, and a negative one gives 0.
    // Hours are rounded to one decimal: 495 minutes are 8.25 h, shown as 8,3. Day 8 has no name
    // and appears as a number. An unknown sanction keeps even its leading space, while a known one
    // is recognised despite spaces and case. An identifier of ten characters stays whole; with
    // eleven, the last eight follow the dots.
    const std::pair<QString, QString> cases[] = {
        {tempiFormatDuration(-5), u"0 min"_s},
        {tempiFormatDuration(3599), u"59 min"_s},
        {tempiFormatDuration(3900), u"1 h 05 min"_s},
        {tempiFormatDuration(450000, {.compact = true}), u"125:00"_s},
        {tempiFormatDuration(1396 * 3600 + 18 * 60), u"1 396 h 18 min"_s},
        {tempiFormatDurationPrecise(3605), u"1 h 0 min 5 s"_s},
        {tempiFormatDurationPrecise(1200 * 3600), u"1 200 h 0 min"_s},
        {tempiFormatDurationPrecise(60), u"1 min"_s},
        {tempiFormatDurationPrecise(0), u"0 s"_s},
        {tempiFormatPercent({}), u"0 %"_s},
        {tempiFormatPercent(12.34), u"12,3 %"_s},
        {tempiFormatPercent(1250), u"1 250 %"_s},
        {tempiFormatInteger(-1234567), u"-1 234 567"_s},
        {tempiFormatInteger(-1000), u"-1 000"_s},
        {tempiFormatInteger(1500), u"1 500"_s},
        {tempiFormatInteger(2.5), u"2,5"_s},
        {tempiFormatHoursFromMinutes(480), u"8 h"_s},
        {tempiFormatHoursFromMinutes(495), u"8,3 h"_s},
        {tempiFormatDayCodes({1, 7, 8}), u"Lun, Dim, 8"_s},
        {tempiFormatSanction(u" NONE "_s), u"Aucune"_s},
        {tempiFormatSanction(u" Blâme"_s), u" Blâme"_s},
        {tempiFormatRuntimeStatus({}), u"Statut inconnu"_s},
        {tempiTruncateMiddle(QString(73, u'a')), QString(34, u'a') + u"..." + QString(34, u'a')},
        {tempiShortId(u"0123456789"_s), u"0123456789"_s},
        {tempiShortId(u"0123456789a"_s), u"...3456789a"_s},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(Formatters, ReadDatesAsTypedOnScreenOrTheIsoWay) {
    // One-digit days and months are accepted, but a two-digit year is refused because its century
    // is unclear. 31 February is refused too, not carried over into March.
    const std::pair<QString, std::optional<QDate>> cases[] = {
        {u" 22/05/2026 "_s, QDate(2026, 5, 22)}, {u"2/3/2026"_s, QDate(2026, 3, 2)},
        {u"2026-03-02"_s, QDate(2026, 3, 2)},    {u"31/02/2026"_s, std::nullopt},
        {u"le 3 mai"_s, std::nullopt},           {u"22/05/26"_s, std::nullopt},
    };
    for (const auto& [typed, date] : cases) EXPECT_EQ(tempiParseTypedDate(typed), date) << typed.toStdString();
}

TEST(Formatters, NumberWeeksTheIsoWay) {
    // The week that holds a year's first Thursday is its first; the days before it end the previous year's last.
    const std::pair<QDate, QString> cases[] = {{{2025, 12, 29}, u"Sem. 1"_s},
                                               {{2027, 1, 1}, u"Sem. 53"_s},
                                               {{2027, 1, 4}, u"Sem. 1"_s},
                                               {{2021, 1, 3}, u"Sem. 53"_s}};
    // Noon in UTC, formatted for UTC, keeps each case on its own date, so only the numbering of
    // weeks is tested.
    for (const auto& [day, week] : cases)
        EXPECT_EQ(tempiFormatBucket(WallClock(day, 12h).asUtc(), u"week", u"UTC"_s), week);
}

TEST(Formatters, ShowInstantsInTheDashboardsZoneWhateverTheComputers) {
    // Late on a Sunday evening in UTC: Paris, two hours ahead, is already on Monday and in the
    // next week, while Douala and São Paulo are still on Sunday.
    const Instant instant = WallClock(2025, 6, 29, 22, 37).asUtc();
    const std::tuple<QString, QString, QString, QString> cases[] = {
        {u"Africa/Douala"_s, u"29/06/2025 23:37"_s, u"29/06 23:00"_s, u"Sem. 26"_s},
        {u"Europe/Paris"_s, u"30/06/2025 00:37"_s, u"30/06 00:00"_s, u"Sem. 27"_s},
        {u"America/Sao_Paulo"_s, u"29/06/2025 19:37"_s, u"29/06 19:00"_s, u"Sem. 26"_s},
    };
    for (const char* computer : kTestZones) {
        // The computer's zone is replaced while this object lives, which is one turn of the loop.
        const LocalZone local(computer);
        for (const auto& [zone, dateTime, hour, week] : cases) {
            EXPECT_EQ(tempiFormatDateTime(instant, zone), dateTime) << computer;
            // The last five characters of the expected date and time are the hour and minutes, so
            // the table needs no column for them.
            EXPECT_EQ(tempiFormatTime(instant, zone), dateTime.right(5)) << computer;
            EXPECT_EQ(tempiFormatBucket(instant, u"hour", zone), hour) << computer;
            EXPECT_EQ(tempiFormatBucket(instant, u"week", zone), week) << computer;
        }
        // A time that came without a zone is already the dashboard's reading.
        EXPECT_EQ(tempiFormatDateTime(DateTime(WallClock(2025, 3, 30, 2, 30)), u"Europe/Paris"_s),
                  u"30/03/2025 02:30"_s);
        // On that morning clocks in Paris jump from 02:00 to 03:00, so 02:30 does not exist there.
        // Passing the reading through a zone would alter it.
        EXPECT_EQ(tempiFormatTime(WallClock(2025, 3, 30, 2, 30)), u"02:30"_s);
        EXPECT_EQ(tempiFormatDateTime(std::optional<DateTime>(), u"Europe/Paris"_s), u"--"_s);
    }
}

TEST(Formatters, NeverShowMoreOfAnAddressThanItsHost) {
    EXPECT_EQ(tempiFormatUrlStatus({}, u"https://me:pw@shop.test/a?token=1"_s), u"https://shop.test/..."_s);
    // Everything up to the last @ before the path is user information. Stopping at the first one
    // would show part of the password as the host.
    EXPECT_EQ(tempiFormatUrlStatus({}, u"https://me@x:pw@café.test/a?token=1"_s), u"https://café.test/..."_s);
    EXPECT_EQ(tempiFormatUrlStatus(u"shop.test"_s, u" "_s), u"Domaine uniquement : shop.test"_s);
    EXPECT_EQ(tempiFormatUrlStatus({}, {}), u"URL non disponible"_s);

    const std::pair<QString, QString> cases[] = {
        {u"  HTTP://Shop.Test:8080/a  "_s, u"http://shop.test/..."_s},
        {u"//cdn.test/x.js"_s, u"https://cdn.test/..."_s},
        {u"ftp://[::1]:21/f"_s, u"ftp://[::1]/..."_s},
        {u"http://[::1/x"_s, u"http://[/..."_s},
        {u"http://a@[v@1]/"_s, u"http://1]/..."_s},
        {u"http://a@:1@b/"_s, u"http://b/..."_s},
        {u"http://u@b:1@/"_s, u"http://b/..."_s},
        {u"http://a@b@/"_s, u"http://b/..."_s},
        {u"http://@@x"_s, u"http://x/..."_s},
        {u"http://@/"_s, u"http://@/"_s},
        {u"a+b.c-d://h\\p"_s, u"a+b.c-d://h/..."_s},
        {u"1http://h"_s, u"1http://h"_s},
        {u"mailto:awa@shop.test"_s, u"mailto:awa@shop.test"_s},
        {u"shop.test/a"_s, u"shop.test/a"_s},
        {u"http:///a"_s, u"http:///a"_s},
    };
    for (const auto& [address, shown] : cases)
        EXPECT_EQ(tempiFormatUrlStatus({}, address), shown) << address.toStdString();

    // Every short address made of the characters that matter reads as the pattern it was first written as reads it.
    static const QRegularExpression kSite(
        uR"(\A(?:([A-Za-z][A-Za-z0-9+.-]*):)?//(?:[^/?#]*@)?(\[[^\]/?#]*\]|[^/?#:@\\]+))"_s);
    // The reference reading: with no site found, the trimmed address is merely shortened in the
    // middle, and a missing scheme becomes https.
    const auto byPattern = [](const QString& address) {
        const auto site = kSite.match(address.trimmed());
        if (!site.hasMatch()) return tempiTruncateMiddle(address);
        return normalized(nonEmpty(site.captured(1)).value_or(u"https"_s) + u"://" + site.captured(2)) + u"/...";
    };
    const QString alphabet = u"a@:/[]?# \\"_s;
    // The heads cover a missing, valid, mixed-case and invalid scheme, and one or two slashes. Ten
    // characters at lengths one to four give 11,110 addresses per head, 66,660 in all.
    for (const QString& head : {u"//"_s, u"h:"_s, u"h://"_s, u"H1+.-://"_s, u"1h://"_s, u"/"_s}) {
        QStringList addresses{head};
        for (int length = 0; length < 4; ++length) {
            QStringList longer;
            for (const QString& address : addresses)
                for (const QChar c : alphabet) longer.append(address + c);
            // The next round extends these, so each pass tests a single length. ASSERT then stops
            // at the first difference instead of reporting thousands.
            addresses = longer;
            for (const QString& address : longer)
                ASSERT_EQ(tempiFormatUrlStatus({}, address), byPattern(address)) << address.toStdString();
        }
    }

    // Must stay after the checks above, which expect hosts to be visible. With masking on, even
    // the host disappears.
    tempiSetPrivacyMaskingEnabled(true);
    EXPECT_EQ(tempiFormatUrlStatus({}, u"https://shop.test"_s), u"Adresse masquée"_s);
    EXPECT_EQ(tempiPrivatePerson(u"Awa"_s), u"Membre"_s);
    // Passing false keeps the real name although masking is on.
    EXPECT_EQ(tempiPrivatePerson(u"Awa"_s, false), u"Awa"_s);
}

} // namespace
} // namespace tempi
