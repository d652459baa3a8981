/*
 * Checks the CSV text written by six exporters, then the panel and the section that show and copy
 * it. The exporter tests pass rows straight in and read the result back by column name, so a
 * figure under the wrong header is noticed. The widget tests tap the copy buttons and parse what
 * lands on the fake clipboard. Privacy masking is a switch outside the exporters, set by the tests
 * that need it and not passed as an argument.
 */
#include <gtest/gtest.h>

#include "domain/exports/tempi_export_csv.h"
#include "domain/people/tempi_privacy.h"
#include "features/exports/tempi_export_panel.h"
#include "features/exports/tempi_exports_section.h"
#include "support/core/local_zone.h"
#include "support/dashboard/test_dashboard.h"
#include "support/domain/csv_reader.h"
#include "support/platform/fake_platform.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

const QDate kDay(2026, 3, 5);
const QString kZone = u"Europe/Paris"_s;

// An hour on `kDay` that the exports in `kZone` print unchanged: `at(9)` becomes 05/03/2026 09:00.
DateTime at(int hour) {
    return WallClock(2026, 3, 5, hour);
}

/// The one record of `csv`, as "column=value" in the order of the header.
QString spelledOut(const QString& csv) {
    // Values are looked up by column name while the order comes from the header line, so the
    // result shows both the order of the columns and what stands under each one.
    const CsvRecord record = readCsv(csv).value(0);
    QStringList cells;
    // Quotes are stripped because the desk time header is quoted and the others are not. Splitting
    // on commas works as long as no column name contains one.
    for (const QString& column : csv.section(u'\n', 0, 0).remove(u'"').split(u','))
        cells.append(column + u"=" + record[column]);
    return cells.join(u' ');
}

TEST(ExportCsv, WritesEachFigureUnderItsColumn) {
    // The second entry belongs to another user and must not count. Effectiveness is 70 productive
    // seconds over the 80 planned for `u`, so 87.50; with the 7 of `v` added it would be about
    // 80.46.
    const QList<TempiExpectedWorkDay> plan{{u"w"_s, u"u"_s, kDay, u"UTC"_s, 80}, {u"w"_s, u"v"_s, kDay, u"UTC"_s, 7}};
    // No two figures of the day are equal, so swapping two columns changes the text.
    const TempiDailySummary day{.userUid = u"u"_s,
                                .day = kDay,
                                .trackedSeconds = 100,
                                .activeSeconds = 90,
                                .productiveSeconds = 70,
                                .neutralSeconds = 15,
                                .unproductiveSeconds = 5,
                                .idleSeconds = 8,
                                .privateSeconds = 2,
                                .keyboardEventsTotal = 11,
                                .mouseClicksTotal = 12,
                                .mouseMovesTotal = 13,
                                .lateMinutes = -4,
                                .attendanceCheckinCount = 1};
    // Filled by position: idle and private come before productive here, unlike in the summary
    // above, and the screenshot count is last. Reordering the fields of the struct would silently
    // shift these numbers.
    const TempiMemberPerformanceRow sums{u"u"_s, 100, 90, 8, 2, 70, 15, 5, 11, 12, 13, 1, -4, 9};
    const QString totals =
        u"tracked_seconds=100 active_seconds=90 idle_seconds=8 private_seconds=2 productive_seconds=70 "
        u"neutral_seconds=15 unproductive_seconds=5 keyboard_events_total=11 mouse_clicks_total=12 "
        u"mouse_moves_total=13 attendance_checkin_count=1 late_minutes=-4"_s;
    // Productivity is 70 productive over 100 tracked seconds. Dividing by the 90 active seconds
    // would give 77.78.
    const QString rates = u" productivity_pct=70.00 effectiveness_pct=87.50"_s;
    EXPECT_EQ(spelledOut(tempiDailyCsv({day}, plan)), u"user_uid=u day=05/03/2026 " + totals + rates);
    EXPECT_EQ(spelledOut(tempiProductivityCsv({sums}, plan, {kDay, kDay})),
              u"user_uid=u " + totals + u" screenshot_count=9" + rates);
    // The plan covers the first day of a two-day range only, so effectiveness is left empty rather
    // than computed against half a plan.
    EXPECT_EQ(readCsv(tempiProductivityCsv({sums}, plan, {kDay, kDay.addDays(1)}))[0][u"effectiveness_pct"_s],
              QString());

    // Compared as raw text to pin the quoting as well: each cell is quoted, even a number, while
    // the header is bare.
    EXPECT_EQ(tempiInputSeriesCsv({{at(9), 1, 2, 3, 4, 5}}, kZone),
              u"bucket,keyboard_events_total,mouse_clicks_total,mouse_moves_total,active_seconds,idle_seconds\n"
              u"\"05/03/2026 09:00\",\"1\",\"2\",\"3\",\"4\",\"5\"\n"_s);
    // The three hours differ, so check-in, arrival and scheduled start cannot be mistaken for one
    // another. A missing time is written as two dashes, other missing values as empty cells, and
    // the whole amount 500 gains a decimal.
    EXPECT_EQ(
        spelledOut(tempiAttendanceCsv({{.day = kDay,
                                        .userUid = u"u"_s,
                                        .checkinAt = at(7),
                                        .arrivalTime = at(8),
                                        .scheduledStart = at(6),
                                        .shiftName = u"Matin"_s,
                                        .sanctionAmountFcfa = 500}},
                                      kZone)),
        u"user_uid=u day=05/03/2026 checkin_at=05/03/2026 07:00 arrival_time=05/03/2026 08:00 left_time=-- "
        u"scheduled_start=05/03/2026 06:00 late_minutes=0 absent=false device_id= shift_name=Matin call_slot_label= "
        u"sanction_kind= sanction_points= sanction_amount_fcfa=500.0"_s);
    // Some fields land under columns with other names: `desktimeTime` goes to trackedTime and
    // `workEnds` to work_ends. The negative id stays a plain number, whereas a text beginning with
    // a minus sign is given an apostrophe.
    EXPECT_EQ(
        spelledOut(tempiDeskTimeCsv({{.date = u"d"_s,
                                      .id = -7,
                                      .name = u"n"_s,
                                      .groupId = 3,
                                      .left = u"l"_s,
                                      .desktimeTime = u"t"_s,
                                      .productiveTime = u"p"_s,
                                      .productivity = 100,
                                      .workEnds = u"e"_s}})),
        u"Date=d id=-7 name=n email= groupId=3 group= profileUrl= isOnline=false arrived= left=l late= onlineTime= "
        u"offlineTime= trackedTime=t atWorkTime= afterWorkTime= beforeWorkTime= Productive Time=p productivity=100.0 "
        u"efficiency= work_starts= work_ends=e notes= activeProject="_s);
}

TEST(ExportCsv, StartsEachExportWithItsOwnHeaderLine) {
    // The lists are empty, so the header must be written without any record to describe. Comparing
    // the whole text also rules out a byte order mark, a blank line or a missing final newline.
    const std::pair<QString, QString> exports[] = {
        {tempiDailyCsv({}, {}),
         u"user_uid,day,tracked_seconds,active_seconds,idle_seconds,private_seconds,productive_seconds,"
         u"neutral_seconds,unproductive_seconds,keyboard_events_total,mouse_clicks_total,mouse_moves_total,"
         u"attendance_checkin_count,late_minutes,productivity_pct,effectiveness_pct"_s},
        {tempiProductivityCsv({}, {}, {kDay, kDay}),
         u"user_uid,tracked_seconds,active_seconds,idle_seconds,private_seconds,productive_seconds,neutral_seconds,"
         u"unproductive_seconds,keyboard_events_total,mouse_clicks_total,mouse_moves_total,attendance_checkin_count,"
         u"late_minutes,screenshot_count,productivity_pct,effectiveness_pct"_s},
        {tempiActivityCsv({}, kZone),
         u"user_uid,device_id,started_at,ended_at,app_name,process_name,domain,page_url,document_name,is_idle,"
         u"is_private,window_title,duration_seconds,keyboard_events_count,mouse_clicks_count,mouse_moves_count,"
         u"productivity,productivity_source"_s},
        {tempiInputSeriesCsv({}, kZone),
         u"bucket,keyboard_events_total,mouse_clicks_total,mouse_moves_total,active_seconds,idle_seconds"_s},
        {tempiAttendanceCsv({}, kZone),
         u"user_uid,day,checkin_at,arrival_time,left_time,scheduled_start,late_minutes,absent,device_id,shift_name,"
         u"call_slot_label,sanction_kind,sanction_points,sanction_amount_fcfa"_s},
        {tempiDeskTimeCsv({}),
         u"\"Date\",\"id\",\"name\",\"email\",\"groupId\",\"group\",\"profileUrl\",\"isOnline\",\"arrived\",\"left\","
         u"\"late\",\"onlineTime\",\"offlineTime\",\"trackedTime\",\"atWorkTime\",\"afterWorkTime\","
         u"\"beforeWorkTime\",\"Productive Time\",\"productivity\",\"efficiency\",\"work_starts\",\"work_ends\","
         u"\"notes\",\"activeProject\""_s}};
    for (const auto& [csv, header] : exports) EXPECT_EQ(csv, header + u"\n");
}

TEST(ExportCsv, WritesSanctionPointsAsAWholeNumber) {
    const QString csv = tempiAttendanceCsv({{.day = kDay, .sanctionPoints = 2.5}}, kZone);
    // A half rounds up: 2.5 gives 3, where rounding to the nearest even number would give 2.
    EXPECT_EQ(readCsv(csv).value(0)[u"sanction_points"_s], u"3"_s);
}

TEST(ExportCsv, KeepsHostileTextsInOneInertCell) {
    // The flag says whether an apostrophe must be put in front. A spreadsheet can take a cell
    // starting with an equals, plus, minus or at sign as a formula, and leading blanks do not
    // exempt it. An equals sign further inside does, as in the last text. The first text needs no
    // apostrophe but has quotes, a comma and line breaks that must survive the round trip.
    const std::pair<QString, bool> texts[] = {
        {u"a \"b\", c\nd\r\n"_s, false}, {u"=1+1"_s, true}, {u" \t\n+1"_s, true}, {u"-2"_s, true},
        {u"@SUM(\"A1\")"_s, true},       {u"a=b"_s, false}};
    for (const auto& [text, guarded] : texts) {
        // Each exporter with free text columns is tried, including through the user id, since that
        // too is a text that could begin with one of these signs.
        const std::pair<QString, QString> cells[] = {
            {tempiActivityCsv({{.windowTitle = text}}, kZone), u"window_title"_s},
            {tempiActivityCsv({{.productivitySource = text}}, kZone), u"productivity_source"_s},
            {tempiAttendanceCsv({{.day = kDay, .shiftName = text}}, kZone), u"shift_name"_s},
            {tempiDailyCsv({{.userUid = text, .day = kDay}}, {}), u"user_uid"_s},
            {tempiProductivityCsv({{.userUid = text}}, {}, {kDay, kDay}), u"user_uid"_s},
            {tempiDeskTimeCsv({{.late = text}}), u"late"_s}};
        for (const auto& [csv, column] : cells) EXPECT_EQ(readCsv(csv).value(0)[column], guarded ? u"'" + text : text);
    }
}

TEST(ExportCsv, MasksTheIdentityColumnsAndNoOthers) {
    tempiSetPrivacyMaskingEnabled(true);
    // Finds columns by their masked value. The names come back in alphabetical order, not in the
    // order of the header, so the expected lists are sorted too.
    const auto masked = [](const QString& csv) { return readCsv(csv).value(0).keys(u"Identité masquée"_s).join(u' '); };
    // The row is empty, and its identity cells are masked all the same: an export does not reveal
    // which of them had no value. The column productivity_source is text as well but stays
    // readable.
    EXPECT_EQ(masked(tempiActivityCsv({TempiActivityRow{}}, kZone)),
              u"app_name device_id document_name domain page_url process_name user_uid window_title"_s);
    EXPECT_EQ(masked(tempiAttendanceCsv({{.day = kDay}}, kZone)), u"call_slot_label device_id shift_name user_uid"_s);
    EXPECT_EQ(masked(tempiDeskTimeCsv({TempiDeskTimeExportRow{}})),
              u"activeProject email group groupId id name notes profileUrl"_s);
    EXPECT_EQ(masked(tempiDailyCsv({{.day = kDay}}, {})), u"user_uid"_s);
    EXPECT_EQ(masked(tempiProductivityCsv({TempiMemberPerformanceRow{}}, {}, {kDay, kDay})), u"user_uid"_s);
}

TEST(ExportPanel, PreviewsTenRowsCopiesThemAllAndReportsARefusedCopy) {
    const QList<TempiDeskTimeExportRow> rows(25, {.name = u"Awa"_s});
    ViewDriver window(TempiExportPanel{.deskTimeExportRows = rows}, {1280, 1000});
    EXPECT_EQ(window.count(u"Awa"), 10);
    // The panel was given no daily rows, so this button has nothing to copy and the clipboard
    // stays empty.
    window.tap(u"tempi-export-daily-copy");
    EXPECT_EQ(fakePlatform().clipboard.text, QString());

    // Masking is switched on while the panel is open. The preview must change at the next frame,
    // and the copy made afterwards must be masked too.
    tempiSetPrivacyMaskingEnabled(true);
    pump();
    EXPECT_EQ(window.count(u"Membre"), 10);
    window.tap(u"tempi-export-reference-copy");
    // All 25 rows are copied although the preview stops at ten.
    EXPECT_EQ(readCsv(fakePlatform().clipboard.text).size(), 25);
    EXPECT_FALSE(fakePlatform().clipboard.text.contains(u"Awa"));

    advance(5s);
    // The same button now meets a clipboard that refuses, and the panel has to say so instead of
    // reporting success.
    fakePlatform().clipboard.failing = true;
    window.tap(u"tempi-export-reference-copy");
    EXPECT_TRUE(window.shows(u"Copie impossible."));
}

TEST(ExportsSection, GivesTimesOfDayInTheDashboardsZoneNotTheComputers) {
    // The computer's zone is set apart from the dashboard's on purpose. The instant is 08:00 UTC,
    // which reads 09:00 in Paris and 05:00 in São Paulo, so a time formatted in the wrong zone
    // cannot pass.
    const LocalZone computer("America/Sao_Paulo");
    TestDashboard dashboard;
    wait(dashboard.vm->vmSaveLocalTimezonePreference(u"Europe/Paris"_s));
    const DateTime nine = WallClock(2026, 3, 5, 8).asUtc();
    dashboard.vm->activityRows = {{.startedAt = nine, .endedAt = nine + 30min}};
    dashboard.vm->attendanceRecords = {{.day = kDay, .arrivalTime = nine}};
    dashboard.vm->inputSeries = {{.bucket = nine}};
    // The rows were assigned directly to fields of the view model, so its listeners are told by
    // hand.
    dashboard.vm->notifyListeners();
    ViewDriver window(TempiExportsSection{dashboard.vm}, {1280, 1000});

    // The activity row is checked through its end, half an hour after its start, so 09:30 also
    // proves that the right one of the two times was written.
    const std::tuple<QStringView, QString, QString> cells[] = {
        {u"tempi-export-activity-copy", u"ended_at"_s, u"05/03/2026 09:30"_s},
        {u"tempi-export-attendance-copy", u"arrival_time"_s, u"05/03/2026 09:00"_s},
        {u"tempi-export-input-copy", u"bucket"_s, u"05/03/2026 09:00"_s}};
    for (const auto& [button, column, time] : cells) {
        window.tap(button);
        EXPECT_EQ(readCsv(fakePlatform().clipboard.text).value(0)[column], time) << column.toStdString();
        advance(5s);
    }
}

TEST(ExportsSection, AsksForNoExpectedWorkOfAnEmptyTeam) {
    constexpr const char* kExpectedWork = "rpc_expected_work_range_r32c";
    TestDashboard dashboard;
    ViewDriver window(TempiExportsSection{dashboard.vm});
    const int asked = dashboard.count(kExpectedWork);
    // Shows that the section does ask for a team with members. Without this, the equality at the
    // end would also hold for a section that never asks.
    EXPECT_GT(asked, 0);

    // An unmatched group and an empty list of users together make the team empty. The notification
    // rebuilds the section, which must then leave the count where it was.
    dashboard.vm->groupFilter = u"nobody"_s;
    dashboard.vm->scopedUserUids.clear();
    dashboard.vm->notifyListeners();
    pump();
    EXPECT_EQ(dashboard.count(kExpectedWork), asked);
}

} // namespace
} // namespace tempi
