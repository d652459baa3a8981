#include <gtest/gtest.h>

#include "domain/format/tempi_formatters.h"
#include "domain/people/tempi_privacy.h"
#include "features/activity/tempi_attendance_list.h"
#include "features/activity/tempi_input_analytics_panel.h"
#include "features/activity/tempi_input_chart.h"
#include "features/activity/tempi_productivity_panel.h"
#include "features/activity/tempi_workspace_fraud_panel.h"
#include "support/core/local_zone.h"
#include "support/data/test_api.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

TEST(ProductivityPanel, HintsAtUnclassifiedTimeAndNamesMembersSafely) {
    TempiProductivityPanel panel{.overview = {.activeSeconds = 3600},
                                 .rows = {{.userUid = u"0123456789abcdef"_s}},
                                 .displayName = [](const QString& userUid) { return userUid; }};
    ViewDriver window(panel);
    EXPECT_TRUE(window.showsPart(u"Du temps actif existe (1 h"));
    EXPECT_TRUE(window.shows(u"Aucune donnée exploitable sur cette période."));
    EXPECT_TRUE(window.shows(u"...89abcdef"));

    panel.overview.productiveSeconds = 1;
    panel.overview.neutralSeconds = 2;
    tempiSetPrivacyMaskingEnabled(true);
    window.show(panel);
    EXPECT_FALSE(window.showsPart(u"Du temps actif existe"));
    EXPECT_TRUE(window.showsPart(u"Neutre : 67 %"));
    EXPECT_FALSE(window.showsPart(u"89abcdef"));

    panel.loading = panel.calculationPending = true;
    window.show(panel);
    EXPECT_EQ(window.texts(), QStringList{u"Calcul des indicateurs en cours."_s});
}

TEST(ProductivityPanel, TheMembersTableFollowsItsRowsAndTheirNames) {
    QString name = u"Awa Ndiaye"_s;
    TempiProductivityPanel panel{.rows = {{.userUid = u"u1"_s, .trackedSeconds = 3600}},
                                 .displayName = [&name](const QString&) { return name; }};
    ViewDriver window(panel);
    EXPECT_TRUE(window.shows(u"Awa Ndiaye"));
    EXPECT_TRUE(window.shows(tempiFormatDuration(3600)));

    // The same rows under a new name, then new figures for the same member.
    name = u"Binta Sow"_s;
    window.show(panel);
    EXPECT_TRUE(window.shows(u"Binta Sow"));
    EXPECT_FALSE(window.shows(u"Awa Ndiaye"));
    panel.rows.first().trackedSeconds = 7200;
    window.show(panel);
    EXPECT_TRUE(window.shows(tempiFormatDuration(7200)));
    EXPECT_FALSE(window.shows(tempiFormatDuration(3600)));
}

TEST(AttendanceList, RanksAbsenceOverLatenessOverRestPicture) {
    const QString rest = u"Matin REPOS"_s;
    ViewDriver window(TempiAttendanceList{.records = {{.day = {2026, 3, 1}, .lateMinutes = 30, .absent = true},
                                                      {.day = {2026, 3, 2},
                                                       .lateMinutes = 5,
                                                       .shiftName = rest,
                                                       .sanctionPoints = 2,
                                                       .sanctionAmountFcfa = 1500.5,
                                                       .sanctionNote = u"Troisième retard du mois."_s},
                                                      {.day = {2026, 3, 3}, .shiftName = rest},
                                                      {.day = {2026, 3, 4}}}});
    for (const auto* text : {u"01/03/2026 - Absent", u"02/03/2026 - Retard", u"03/03/2026 - Repos",
                             u"04/03/2026 - Présent", u"Points: 2", u"Montant: 1 500,50 FCFA", u"Retard: 0 min"})
        EXPECT_TRUE(window.shows(text)) << qPrintable(QString::fromUtf16(text));
    takePictures(window, u"attendance-statuses"_s);
}

TEST(AttendanceList, ReadsTheTimesOnTheDashboardsClock) {
    const LocalZone computer("America/Sao_Paulo");
    const TempiAttendanceRecord record{.day = {2026, 3, 18},
                                       .checkinAt = *parseDateTime(u"2026-03-18T06:58:00+00:00"),
                                       .arrivalTime = *parseDateTime(u"2026-03-18T06:58:00Z"),
                                       .leftTime = *parseDateTime(u"2026-03-18 15:20"),
                                       .scheduledStart = *parseDateTime(u"2026-03-18T07:00:00Z")};
    const ViewDriver window(TempiAttendanceList{.records = {record}, .timezone = u"Africa/Douala"_s});
    // A time that came without a zone is already a reading of the dashboard's clock.
    for (const auto* text :
         {u"Arrivée réelle: 07:58", u"Pointage: 07:58", u"Début prévu: 08:00", u"Départ réel: 15:20"})
        EXPECT_TRUE(window.shows(text)) << qPrintable(QString::fromUtf16(text));
}

TEST(AttendanceList, AsksForNoPhotoAndHidesItsTextsWhileMasked) {
    QStringList asked;
    TempiAttendanceList list{.records = {{.day = kYesterday,
                                          .sanctionNote = u"secret"_s,
                                          .photoStoragePath = u"full"_s,
                                          .photoThumbPath = u"thumb"_s,
                                          .deviceId = u"secret"_s}},
                             .signedUrl = [&](const QString& path) {
                                 asked.append(path);
                                 return Future<OptionalText>::ready();
                             }};
    tempiSetPrivacyMaskingEnabled(true);
    ViewDriver window(list);
    EXPECT_FALSE(window.showsPart(u"secret"));
    EXPECT_TRUE(asked.isEmpty());

    tempiSetPrivacyMaskingEnabled(false);
    window.show(list);
    EXPECT_EQ(asked, QStringList{u"thumb"_s});
    EXPECT_FALSE(window.shows(u"tempi-checkin-photo"));

    tempiSetPrivacyMaskingEnabled(true);
    list.errorText = u"secret"_s;
    window.show(list);
    EXPECT_EQ(window.texts(), QStringList{u"Chargement impossible."_s});
}

TempiInputAnalyticsPanel threePoints() {
    const DateTime start(kYesterday);
    return {.series = {{.bucket = start, .mouseMovesTotal = 10},
                       {.bucket = start + 1h},
                       {.bucket = start + 2h, .mouseMovesTotal = 1}}};
}

QList<TempiInputSeriesPoint> hourly(const char* firstUtc, int hours) {
    QList<TempiInputSeriesPoint> series;
    for (int hour = 0; hour < hours; ++hour)
        series.append({.bucket = DateTime(*parseInstant(QString::fromUtf8(firstUtc)) + std::chrono::hours(hour))});
    return series;
}

TEST(InputPanel, TellsADaysHoursAndAPeriodsDatesOnceEachOnTheDashboardsClock) {
    const LocalZone computer("America/Sao_Paulo");
    const struct {
        QList<TempiInputSeriesPoint> series;
        QStringList labels;
    } cases[] = {
        {hourly("2026-03-10T23:00:00Z", 24),
         {u"00:00"_s, u"03:00"_s, u"06:00"_s, u"09:00"_s, u"12:00"_s, u"15:00"_s, u"18:00"_s, u"21:00"_s}},
        {hourly("2026-03-10T23:00:00Z", 30), {u"11/3"_s, u"12/3"_s}},
        {hourly("2026-03-08T23:00:00Z", 7 * 24),
         {u"9/3"_s, u"10/3"_s, u"11/3"_s, u"12/3"_s, u"13/3"_s, u"14/3"_s, u"15/3"_s}},
        {hourly("2026-03-10T23:00:00Z", 1), {u"00:00"_s}},
    };
    for (const auto& each : cases) {
        const QMap<int, QString> labels = tempiInputAxisLabels(each.series, kCompanyZone);
        EXPECT_EQ(labels.values(), each.labels) << each.series.size();
        for (auto at = labels.keyValueBegin(); at != labels.keyValueEnd(); ++at)
            if (at != labels.keyValueBegin()) EXPECT_NE(at->second, std::prev(at)->second);
    }
}

TEST(InputPanel, AxesOfADayAndOfAWeekPicture) {
    const auto counted = [](QList<TempiInputSeriesPoint> series) {
        for (int at = 0; at < series.size(); ++at) {
            series[at].mouseMovesTotal = 400 + at * 37 % 900;
            series[at].mouseClicksTotal = 60 + at * 13 % 120;
            series[at].keyboardEventsTotal = 250 + at * 53 % 700;
        }
        return series;
    };
    ViewDriver window(
        TempiInputAnalyticsPanel{.series = counted(hourly("2026-03-10T23:00:00Z", 24)), .timezone = kCompanyZone});
    takePictures(window, u"input-chart-day"_s);
    window.show(
        TempiInputAnalyticsPanel{.series = counted(hourly("2026-03-08T23:00:00Z", 7 * 24)), .timezone = kCompanyZone});
    takePictures(window, u"input-chart-week"_s);
}

TEST(InputPanel, TotalsTheSeriesInAsManyColumnsAsFit) {
    ViewDriver window(threePoints());
    EXPECT_EQ(window.texts(u"tempi-input-totals").join(u'|'),
              u"Mouvements souris|11|Clics|0|Frappes clavier|0|Moyenne par période|4"_s);

    for (const auto [width, columns] : {std::pair{539, 1}, {540, 2}, {810, 3}, {1080, 4}}) {
        window.resize({width + 32, 900});
        const int top = window.bounds(u"Mouvements souris").top();
        const auto onFirstLine = [&](const char16_t* label) { return window.bounds(label).top() == top; };
        EXPECT_EQ(1 + onFirstLine(u"Clics") + onFirstLine(u"Frappes clavier") + onFirstLine(u"Moyenne par période"),
                  columns);
    }
}

TEST(InputPanel, HidesALineFromTheLegendUntilItsTileIsTapped) {
    ViewDriver window(threePoints());
    const auto chart = [&] { return window.picture().copy(window.bounds(u"tempi-input-chart")); };
    const QImage whole = chart();
    window.tap(u"Souris");
    EXPECT_NE(chart(), whole);

    window.show(TempiInputAnalyticsPanel{.loading = true});
    window.show(threePoints());
    EXPECT_NE(chart(), whole);
    for (int taps = 0; taps < 2; ++taps) {
        window.tap(u"Mouvements souris");
        EXPECT_EQ(chart(), whole);
    }
}

struct WorkspaceFraud : ApiTest {
    static constexpr const char* kRead = "rpc_fraud_workspace_r32n";

    View panel(const QString& zone = kCompanyZone) const {
        return TempiWorkspaceFraudPanel{repository, workspaceId(), {kYesterday, kYesterday}, zone};
    }

    const std::shared_ptr<TempiRepository> repository = std::make_shared<TempiRepository>(api);
};

TEST_F(WorkspaceFraud, ReadsTheZonesDaysAndDropsAnOvertakenAnswer) {
    faults().delay(kRead, 3s);
    overwrite(kRead, {{"signals_count", 777}});
    ViewDriver window(panel());
    EXPECT_EQ(lastParameters(kRead)["p_start"], "2026-03-16T23:00:00.000Z");
    EXPECT_EQ(lastParameters(kRead)["p_end"], "2026-03-17T23:00:00.000Z");
    window.show(panel());
    EXPECT_EQ(count(kRead), 1);

    const JsonObject signal{
        {"user_uid", member(0).userUid}, {"display_name", "Awa"}, {"bucket_start", "2026-03-17T09:05:00Z"}};
    overwrite(kRead, {{"signals_count", 1}, {"windows", JsonArray{signal}}, {"windows_truncated", true}});
    window.show(panel(u"Asia/Tokyo"_s));
    advance(5s);
    EXPECT_TRUE(window.shows(u"1 signal enregistré"));
    EXPECT_TRUE(window.shows(u"suspicious · 17/03/2026 18:05"));
    EXPECT_TRUE(window.showsPart(u"Seules les 1 000 fenêtres"));

    tempiSetPrivacyMaskingEnabled(true);
    pump();
    EXPECT_EQ(window.texts(u"tempi-fraud-windows").first(), u"Membre"_s);
}

} // namespace
} // namespace tempi
