#include <gtest/gtest.h>

#include "domain/format/tempi_formatters.h"
#include "support/app/driver.h"
#include "support/core/local_zone.h"
#include "support/domain/csv_reader.h"

namespace tempi {
namespace {

using enum TempiUnifiedSection;

constexpr const char* kSummaries = "rpc_daily_user_summary_range_15r";
constexpr const char* kInputSeries = "rpc_input_series_15r";
constexpr const char* kFraud = "rpc_fraud_workspace_r32n";
const DateRange kLastWeek{{2026, 3, 9}, {2026, 3, 15}};
const DateRange kLongAgo{{2015, 3, 9}, {2015, 3, 9}};

struct ActivitySections : testing::Test {
    void open(TempiUnifiedSection section) {
        app.signInAs(Account::owner);
        app.openSection(section);
        // An owner starts on their own data.
        app.viewModel()->applyFilters({}, {});
        advance(1s);
    }

    void choose(DateRange period) {
        app.viewModel()->setCustomRange(period);
        advance(1s);
    }

    void chooseMember() {
        app.viewModel()->applyFilters({}, member().userUid);
        advance(1s);
    }

    QList<CsvRecord> copied(const QString& kind) {
        fakePlatform().clipboard.text.clear();
        app.tap(QString(u"tempi-export-" + kind + u"-copy"));
        return readCsv(fakePlatform().clipboard.text);
    }

    const sandbox::Member& member() const { return app.company().members[0]; }

    /// The text that follows `label` on the screen, or what follows it within one text.
    QString after(const QString& label) const {
        const QStringList texts = app.texts();
        for (qsizetype index = 0; index < texts.size(); ++index) {
            if (texts[index] == label) return texts.value(index + 1);
            if (texts[index].startsWith(label)) return texts[index].mid(label.size());
        }
        return {};
    }

    Driver app;
};

TEST_F(ActivitySections, ShowLoadingThenTheirFiguresThenNothingForAnIdlePeriod) {
    struct Case {
        TempiUnifiedSection section;
        QStringView filled;
        QStringView empty;
    };
    const Case cases[] = {{presence, u"tempi-attendance-card", u"Aucun pointage de présence sur cette période."},
                          {productivity, u"tempi-productivity-members", u"Aucune donnée membre sur cette période."},
                          {input, u"tempi-input-chart", u"Aucune série disponible sur cette période."}};
    open(presence);
    chooseMember();
    DateRange period = kLastWeek;
    for (const auto& [section, filled, empty] : cases) {
        SCOPED_TRACE(qPrintable(tempiSectionName(section)));
        app.openSection(section);
        app.faults().delay(kSummaries, 3s);
        period.start = period.start.addDays(1);
        choose(period);
        EXPECT_TRUE(app.shows(u"tempi-spinner"));
        EXPECT_FALSE(app.shows(filled) || app.shows(empty));
        EXPECT_TRUE(app.waitFor(filled));

        choose(kLongAgo);
        EXPECT_TRUE(app.waitFor(empty));
    }
}

TEST_F(ActivitySections, AFailedLoadLeavesNoFiguresOfAnotherPeriod) {
    open(presence);
    chooseMember();
    app.faults().fail(kSummaries, "XX000").always();
    choose(kLastWeek);
    EXPECT_TRUE(app.waitFor(u"Impossible de charger le tableau de bord Tempi."));
    app.openSection(productivity);
    EXPECT_TRUE(app.shows(u"Aucune donnée membre sur cette période."));
    app.openSection(input);
    EXPECT_TRUE(app.shows(u"Aucune mesure saisie pour cette période."));
    app.openSection(exports);
    app.tap(u"tempi-export-daily-copy");
    EXPECT_EQ(fakePlatform().clipboard.text, QString());
}

TEST_F(ActivitySections, PresenceHoldsThePeriodsOwnDaysWhereverTheComputerIs) {
    open(presence);
    const QDate day{2026, 3, 10};
    choose({day, day});
    const auto vm = app.viewModel();
    const auto records = vm->attendanceRecords;
    ASSERT_FALSE(records.isEmpty());
    for (const auto& record : records) EXPECT_EQ(record.day, day);

    for (const char* zone : {"Africa/Douala", "America/Los_Angeles", "Asia/Tokyo"}) {
        const LocalZone computer(zone);
        vm->refreshDashboardData({.forceNetwork = true});
        advance(1s);
        EXPECT_TRUE(vm->attendanceRecords == records) << zone;
    }
}

TEST_F(ActivitySections, PresenceNamesEachCardOfATeamAndNoneOfOneMember) {
    open(presence);
    const QDate day{2026, 3, 10};
    choose({day, day});
    const auto records = app.viewModel()->attendanceRecords;
    ASSERT_GT(records.size(), 1);
    const QString name = app.viewModel()->displayNameForUser(records.first().userUid);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(app.showsPart(name + u" · "));

    chooseMember();
    EXPECT_FALSE(app.showsPart(member().displayName() + u" · "));
    EXPECT_TRUE(app.showsPart(u" - "));
}

TEST_F(ActivitySections, TheOverviewAndPresenceTellTheSameTimesWhereverTheComputerIs) {
    const LocalZone computer("America/Sao_Paulo");
    open(overview);
    chooseMember();
    const QString arrival = after(u"Arrivée"_s);
    const QString departure = after(u"Départ"_s);
    ASSERT_FALSE(arrival.isEmpty() || departure.isEmpty());
    EXPECT_EQ(after(u"Dernière activité"_s).section(u' ', 1), departure);

    app.openSection(presence);
    advance(1s);
    EXPECT_EQ(after(u"Arrivée réelle: "_s), arrival);
    EXPECT_EQ(after(u"Départ réel: "_s), departure);
}

TEST_F(ActivitySections, PresenceOpensACheckinPhotoPicture) {
    open(presence);
    ASSERT_TRUE(app.waitFor(u"tempi-checkin-photo"));
    takePictures(app, u"presence"_s);
    app.tap(u"tempi-checkin-photo");
    ASSERT_TRUE(app.waitFor(u"tempi-checkin-photo-dialog"));
    takePictures(app, u"presence-photo"_s);
}

TEST_F(ActivitySections, ProductivityListsTheTeamPicture) {
    open(productivity);
    choose(kLastWeek);
    // The members' table is painted: each cell is a region that says its text.
    const QRect table = app.bounds(u"tempi-productivity-members");
    EXPECT_TRUE(std::ranges::any_of(app.onShow(), [&](const Sight& sight) {
        return sight.label == member().displayName() && table.contains(sight.bounds);
    }));
    EXPECT_TRUE(app.texts(u"tempi-productivity-breakdown")
                    .contains(tempiFormatDuration(app.viewModel()->overview.productiveSeconds)));
    takePictures(app, u"productivity"_s);
}

// The members' table stands beside the breakdown only where it is read whole there, else below it, whole too from
// 1 600 px.
TEST_F(ActivitySections, ProductivityShowsTheWholeMembersTableOnAWideScreen) {
    open(productivity);
    choose(kLastWeek);
    for (const int width : {1600, 1920, 2560}) {
        app.resize({width, 1080});
        advance(1s);
        const QRect table = app.bounds(u"tempi-productivity-members");
        int right = 0;
        for (const Sight& sight : app.onShow())
            if (table.contains(sight.bounds.topLeft())) right = std::max(right, sight.bounds.right());
        EXPECT_LE(right, table.right()) << width;
    }
    EXPECT_LT(app.bounds(u"tempi-productivity-breakdown").right(), app.bounds(u"tempi-productivity-members").left());
}

TEST_F(ActivitySections, InputReadsAnotherGrainAndKeepsItsLegendPicture) {
    open(input);
    chooseMember();
    choose(kLastWeek);
    takePictures(app, u"input"_s);

    app.tap(u"Souris");
    app.moveTo({});
    const auto legend = [&] { return app.picture().copy(app.bounds(u"tempi-input-legend")); };
    app.tap(u"tempi-input-grain-hour");
    advance(1s);
    const QImage withoutMouse = legend();
    app.tap(u"tempi-input-grain-day");
    advance(1s);
    EXPECT_EQ(app.lastParameters(kInputSeries)["p_grain"], "day");
    EXPECT_TRUE(legend() == withoutMouse);
    app.wheel(app.bounds(u"tempi-input-legend").center(), 10);
    const AdminTempiroVm& vm = *app.viewModel();
    EXPECT_TRUE(app.texts(u"tempi-input-table")
                    .contains(tempiFormatBucket(vm.inputSeries[0].bucket, u"day", vm.effectiveTimezone())));
}

// The series of a whole workspace is not read: the section says so rather than show zeros.
TEST_F(ActivitySections, InputOfAWholeWorkspaceAsksForAMemberPicture) {
    open(input);
    wait(app.viewModel()->setSelectedWorkspaceId(app.workspaceId()));
    choose(kLastWeek);
    ASSERT_TRUE(app.viewModel()->isWorkspaceWide());
    EXPECT_TRUE(app.waitFor(u"tempi-input-needs-member"));
    EXPECT_TRUE(app.shows(u"La série clavier / souris se lit membre par membre : choisissez un membre dans les filtres "
                          u"pour l’afficher."));
    EXPECT_FALSE(app.shows(u"Aucune série disponible sur cette période."));
    EXPECT_FALSE(app.shows(u"Frappes clavier"));
    takePictures(app, u"input-workspace"_s);

    chooseMember();
    EXPECT_TRUE(app.waitFor(u"tempi-input-chart"));
    EXPECT_FALSE(app.shows(u"tempi-input-needs-member"));
    EXPECT_GT(app.viewModel()->inputSeries.size(), 0);
}

TEST_F(ActivitySections, FraudKeepsItsSignalsThroughAFailedRefreshPicture) {
    open(fraud);
    app.faults().delay(kFraud, 3s).always();
    choose(DateRange::monthOf(kLastWeek.start));
    EXPECT_FALSE(app.showsPart(u" signaux enregistrés"));
    EXPECT_TRUE(app.shows(u"tempi-progress"));
    ASSERT_TRUE(app.waitFor(u"tempi-fraud-windows"));
    app.faults().clear();
    takePictures(app, u"workspace-fraud"_s);

    app.faults().fail(kFraud, "57014");
    app.tap(u"tempi-fraud-refresh");
    EXPECT_TRUE(app.shows(u"Lecture anti-fraude indisponible. Veuillez réessayer."));
    EXPECT_TRUE(app.shows(u"tempi-fraud-members"));

    choose(kLongAgo);
    EXPECT_TRUE(app.showsPart(u"Aucun signal enregistré sur cette période."));
    EXPECT_FALSE(app.showsPart(u"Lecture anti-fraude indisponible."));
}

TEST_F(ActivitySections, AFailedReferenceExportIsSaidAndTriedAgain) {
    constexpr const char* kExport = "rpc_desktime_compatible_export";
    const QString empty = u"Aucune ligne compatible export de référence sur cette période."_s;
    open(exports);
    app.faults().fail(kExport, "XX000").always();
    chooseMember();
    choose(kLastWeek);
    ASSERT_TRUE(app.waitFor(u"tempi-export-preview-failed"));
    EXPECT_FALSE(app.shows(empty));

    app.faults().clear();
    app.tap(u"Réessayer");
    ASSERT_TRUE(app.waitFor(u"tempi-export-preview"));
    EXPECT_FALSE(app.shows(u"tempi-export-preview-failed"));

    choose(kLongAgo);
    EXPECT_TRUE(app.shows(empty));
}

TEST_F(ActivitySections, AllSixExportsReadBackPicture) {
    const QString hostile = u"=CMD(\"a\", 1)\nligne"_s;
    const auto plant = [&](const char* column) {
        return [=](const Json& rows) {
            JsonArray planted;
            for (const Json& row : rows.items()) planted.append(JsonObject(row.members()).set(column, hostile));
            return Json(planted);
        };
    };
    open(exports);
    EXPECT_TRUE(app.shows(u"Portée actuelle : équipe visible"));
    EXPECT_TRUE(app.shows(u"Aucune ligne compatible export de référence sur cette période."));

    app.faults().tamper("rpc_desktime_compatible_export", plant("notes")).always();
    app.faults().tamper("rpc_attendance_range_15r", plant("shift_name")).always();
    app.faults()
        .tamper(
            "rpc_activity_snapshot_cached_r33a",
            [=](const Json& snapshot) {
                return Json(
                    JsonObject(snapshot.members()).set("recent_rows", plant("window_title")(snapshot["recent_rows"])));
            })
        .always();
    chooseMember();
    choose(kLastWeek);
    ASSERT_TRUE(app.waitFor(u"tempi-export-preview"));
    takePictures(app, u"exports"_s);

    const auto vm = app.viewModel();
    EXPECT_EQ(copied(u"reference"_s).value(0)[u"notes"_s], u"'" + hostile);
    EXPECT_TRUE(app.shows(u"Export copié dans le presse-papiers."));
    EXPECT_EQ(copied(u"attendance"_s).value(0)[u"shift_name"_s], u"'" + hostile);
    EXPECT_EQ(copied(u"input"_s).size(), vm->inputSeries.size());
    const QList<CsvRecord> activity = copied(u"activity"_s);
    ASSERT_EQ(activity.size(), vm->activityRows.size());
    ASSERT_FALSE(activity.isEmpty());
    for (const CsvRecord& row : activity) EXPECT_EQ(row[u"window_title"_s], u"'" + hostile);

    const CsvRecord week = copied(u"productivity"_s).value(0);
    qint64 productive = 0;
    for (const CsvRecord& day : copied(u"daily"_s)) productive += day[u"productive_seconds"_s].toLongLong();
    EXPECT_EQ(week[u"user_uid"_s], member().userUid);
    EXPECT_EQ(week[u"productive_seconds"_s], QString::number(productive));
    EXPECT_GT(week[u"effectiveness_pct"_s].toDouble(), 0);
}

TEST_F(ActivitySections, DownloadsThePublishedAgent) {
    open(downloads);
    EXPECT_TRUE(app.shows(u"Dernière version : 2.4.1"));
    app.tap(u"Télécharger l’agent Android APK");
    advance(1s);
    app.tap(u"Télécharger 1.8.0");
    EXPECT_TRUE(fakePlatform().urlLauncher.launched.value(0).endsWith(u"/Tempiro-Android-1.8.0-v42-internal-test.apk"));
}

} // namespace
} // namespace tempi
