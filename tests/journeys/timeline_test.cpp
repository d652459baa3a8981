#include <gtest/gtest.h>

#include "domain/format/tempi_formatters.h"
#include "sandbox/company/figures.h"
#include "support/app/driver.h"
#include "support/core/local_zone.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

constexpr const char* kBatch = "rpc_add_timeline_adjustment_batch_r29a";
constexpr const char* kSave = "rpc_save_timeline_adjustment_r30b";
constexpr QStringView kBar = u"tempi-timeline-loaded-histogram";
constexpr QStringView kTrack = u"tempi-timeline-loaded-selection-track";
constexpr QStringView kStrip = u"tempi-period-canonical-ready";
const QDate kMonday{2026, 3, 16};

QString clockOf(int bucketIndex) {
    return QTime(bucketIndex / 12, bucketIndex % 12 * 5).toString(u"HH:mm");
}

/// The program as a person uses it, on the day, the member and the zone that a journey picks.
struct Timeline : testing::Test {
    Timeline() = default;
    /// The program started with the clock at `start`, in a window of `size`.
    Timeline(Instant start, QSize size) : restarted_((resetWorld(start), true)), app({.size = size}) {}

    void signInAs(Account account) {
        app.signInAs(account);
        advance(1s);
        app.openSection(TempiUnifiedSection::overview);
    }

    void choose(const sandbox::Member& member) {
        app.viewModel()->applyFilters(member.teamId, member.userUid);
        advance(2s);
    }

    void choose(DateRange period) {
        app.viewModel()->setCustomRange(period);
        advance(2s);
    }

    void chooseZone(const QString& zone) {
        app.tap(u"tempi-timezone-trigger");
        app.type(zone.section(u'/', 1).toLower());
        app.tap(QString(u"tempi-timezone-option-" + zone));
        advance(2s);
    }

    QPoint pointAt(QStringView bar, double hour) const {
        const QRect area = app.bounds(bar);
        return {area.left() + int(area.width() * hour / 24), area.center().y()};
    }

    QStringList tooltipAt(QPoint point) {
        app.moveTo(point);
        advance(1s);
        return app.texts(u"tempi-tooltip").join(u'\n').split(u'\n');
    }

    int writes() const { return app.requestCount(kBatch) + app.requestCount(kSave); }

    sandbox::Totals totalsOf(const sandbox::Member& member, sandbox::Span span) const {
        return sandbox::totalsOf(app.company().activity(member, span));
    }

    bool restarted_ = false;
    Driver app;
};

TEST_F(Timeline, PicturesOfTheDetailsThatSomeoneWhoMayOnlyReadTheirOwnDaySees) {
    // Their own day has one member behind it: only the right to adjust is missing.
    signInAs(Account::selfViewer);
    choose({kMonday, kMonday});
    ASSERT_TRUE(app.shows(kTrack));
    app.sandbox().forgetRequests();

    // "Plage : 09:05 - 10:20 (1 h 15 min)" and "Temps productif compté : 1 h 14 min 30 s", say.
    const QPoint tenOClock = pointAt(kTrack, 10.02);
    const QStringList hover = tooltipAt(tenOClock);
    ASSERT_GE(hover.size(), 3) << qPrintable(hover.join(u" | "));
    ASSERT_TRUE(hover[0].startsWith(u"Plage : "_s));
    EXPECT_EQ(hover.last(), u"Consultation seule."_s);
    const QString hours = hover[0].section(u" : "_s, 1).section(u" ("_s, 0, 0);
    const QString length = hover[0].section(u" ("_s, 1).chopped(1);
    const QString kind = hover[1].section(u" compté : "_s, 0);

    app.clickAt(tenOClock);
    ASSERT_TRUE(app.shows(u"Fermer"));
    for (const QString& line : {kind, hours, u"Plage : " + length, hover[1], u"Mode : consultation seule."_s})
        EXPECT_TRUE(app.shows(line)) << qPrintable(line);
    EXPECT_FALSE(app.showsPart(u"Ajouter un intervalle"));
    EXPECT_FALSE(app.shows(u"Enregistrer"));
    takePictures(app, u"timeline-read-only"_s);
    app.tap(u"Fermer");
    EXPECT_FALSE(app.shows(u"Mode : consultation seule."));

    // The tall bar opens the same details, and a drag on it selects nothing.
    app.clickAt(pointAt(kBar, 10.02));
    EXPECT_TRUE(app.shows(hover[1]));
    app.tap(u"Fermer");
    app.drag(pointAt(kBar, 2.01), pointAt(kBar, 4.01));
    EXPECT_FALSE(app.shows(u"Ajouter un intervalle"));
    advance(5s);
    EXPECT_EQ(writes(), 0);
    EXPECT_TRUE(app.company().adjustments.isEmpty());
}

TEST_F(Timeline, PicturesOfAWeekFoldedIntoOneDay) {
    signInAs(Account::owner);
    const sandbox::Member& member = app.company().members[3];
    choose(member);
    const DateRange week{{2026, 3, 9}, {2026, 3, 15}};
    choose(week);
    ASSERT_TRUE(app.waitFor(kStrip));
    EXPECT_TRUE(app.shows(u"Barre Tempiro - 09/03/2026 – 15/03/2026"));
    EXPECT_FALSE(app.showsPart(u"Barre Tempiro 24h"));
    EXPECT_FALSE(app.shows(kBar));
    EXPECT_FALSE(app.shows(kTrack));
    takePictures(app, u"timeline-week"_s);
    for (int index = 0; index < 288; index += 47)
        EXPECT_TRUE(app.find(QString(u"tempi-period-slot-" + QString::number(index))).label.startsWith(clockOf(index)))
            << index;

    // Each slot adds up the same five minutes of every day of the week.
    sandbox::Totals week10h05;
    sandbox::Totals whole;
    for (const QDate day : week.days()) {
        const sandbox::Span span = sandbox::spanOf(day, u"Africa/Douala"_s);
        week10h05 += totalsOf(member, {span.begin + 121 * 300, span.begin + 122 * 300});
        whole += totalsOf(member, span);
    }
    ASSERT_GT(week10h05.productive, 0);
    const QPoint slot = app.bounds(u"tempi-period-slot-121").center();
    const QStringList hover = tooltipAt(slot);
    ASSERT_EQ(hover.size(), 5) << qPrintable(hover.join(u" | "));
    EXPECT_EQ(hover[0], u"10:05"_s);
    EXPECT_EQ(u"10:05, " + hover[1].section(u": "_s, 1), app.find(u"tempi-period-slot-121").label);
    EXPECT_EQ(hover[2], u"Suivi: " + tempiFormatDuration(week10h05.tracked()));
    EXPECT_EQ(hover[3], u"Actif: " + tempiFormatDuration(week10h05.active()));
    EXPECT_EQ(hover[4], u"Productif: " + tempiFormatDuration(week10h05.productive));
    EXPECT_TRUE(app.shows(u"Total: %1 suivi - %2 productif - %3 productivité."_s.arg(
        tempiFormatDuration(whole.tracked()), tempiFormatDuration(whole.productive),
        tempiFormatPercent(100.0 * double(whole.productive) / double(whole.tracked())))));

    // A folded week has no time to correct.
    app.clickAt(slot);
    app.drag(pointAt(kStrip, 2.01), pointAt(kStrip, 4.01));
    EXPECT_FALSE(app.shows(u"Ajouter un intervalle"));
    EXPECT_FALSE(app.shows(u"Fermer"));
    EXPECT_EQ(writes(), 0);
}

/// The clocks of Paris went from 02:00 to 03:00 in the night of Saturday 28 to Sunday 29 March 2026.
struct TimelineOfAClockChange : Timeline {
    // Wide enough for the header to name the zone.
    TimelineOfAClockChange() : Timeline(std::chrono::sys_days{2026y / 3 / 30} + 10h, {1920, 900}) {}
};

TEST_F(TimelineOfAClockChange, PicturesOfADayWithoutItsThirdHourAndEachBucketAtItsOwnTime) {
    const QDate shortDay{2026, 3, 29};
    const QString paris = u"Europe/Paris"_s;
    signInAs(Account::owner);
    // Who answers the phone on Sundays, in the morning in Paris.
    const sandbox::Member& member = app.company().members[4];
    choose(member);
    chooseZone(paris);
    choose({shortDay, shortDay});
    ASSERT_TRUE(app.waitFor(u"Barre Tempiro 24h - 29/03/2026"));
    takePictures(app, u"timeline-clock-change"_s);

    for (int index = 0; index < 288; ++index) {
        const QString cell = u"tempi-5min-bucket-"_s + QString::number(index);
        const bool skipped = index >= 24 && index < 36;
        ASSERT_EQ(app.shows(cell), !skipped) << index;
        if (!skipped) EXPECT_TRUE(app.find(cell).label.startsWith(clockOf(index) + u" - ")) << index;
    }
    EXPECT_NEAR(app.bounds(u"tempi-5min-bucket-23").right() + 1, pointAt(kBar, 2).x(), 1);
    EXPECT_NEAR(app.bounds(u"tempi-5min-bucket-36").left(), pointAt(kBar, 3).x(), 1);

    // The first productive bucket of the day tells the member's own seconds, where its wall clock says.
    const sandbox::Span day = sandbox::spanOf(shortDay, paris);
    ASSERT_EQ(day.seconds(), 23 * 3600);
    const auto bucketAt = [&](int index) {
        const sandbox::Epoch start = day.begin + (index - 12) * 300;
        return totalsOf(member, {start, start + 300});
    };
    int index = 36;
    while (index < 288 && bucketAt(index).productive == 0) ++index;
    ASSERT_LT(index, 288) << "no work on the day";
    EXPECT_GE(index, 8 * 12);
    const QString cell = u"tempi-5min-bucket-"_s + QString::number(index);
    EXPECT_NEAR(app.bounds(cell).left(), pointAt(kBar, index / 12.0).x(), 1);
    const QStringList hover = tooltipAt(app.bounds(cell).center());
    ASSERT_GE(hover.size(), 3) << qPrintable(hover.join(u" | "));
    EXPECT_EQ(hover[0], clockOf(index) + u" - " + clockOf(index + 1));
    EXPECT_EQ(hover[2], u"Productivité comptée : %1s / 300s"_s.arg(bucketAt(index).productive));

    // The coloured track below begins the working day at the same place, after a night without presence.
    const QStringList night = tooltipAt(pointAt(kTrack, 1));
    EXPECT_TRUE(night.value(0).startsWith(u"Plage : 00:00 - "_s)) << qPrintable(night.join(u" | "));
    EXPECT_EQ(night.value(1), u"Temps vide / hors ligne compté : " + tempiFormatDurationPrecise(0));
    const QStringList work = tooltipAt(pointAt(kTrack, (index + 0.5) / 12));
    EXPECT_TRUE(work.value(0).startsWith(u"Plage : " + clockOf(index) + u" - ")) << qPrintable(work.join(u" | "));
}

/// The clocks of Paris went back from 03:00 to 02:00 in the night of Saturday 24 to Sunday 25 October 2026.
struct TimelineOfTheClocksGoingBack : Timeline {
    TimelineOfTheClocksGoingBack() : Timeline(std::chrono::sys_days{2026y / 10 / 26} + 10h, {1920, 900}) {}

    /// The manual additions of the member, as the sandbox holds them.
    QList<std::pair<sandbox::Epoch, sandbox::Epoch>> additionsOf(const sandbox::Member& member) const {
        QList<std::pair<sandbox::Epoch, sandbox::Epoch>> spans;
        for (const sandbox::Adjustment& adjustment : app.company().adjustments)
            if (adjustment.userUid == member.userUid && adjustment.kind)
                spans.append({adjustment.span.begin, adjustment.span.end});
        return spans;
    }

    sandbox::Epoch sent(const char* request, const char* parameter) const {
        return sandbox::epochOf(app.lastParameters(request)[parameter].asInstant());
    }
};

TEST_F(TimelineOfTheClocksGoingBack, EfficiencyIsTheProductiveTimeOfTheWholeLongDayOverItsPlan) {
    const LocalZone computer("America/Sao_Paulo");
    const QDate longDay{2026, 10, 25};
    const QString paris = u"Europe/Paris"_s;
    signInAs(Account::owner);
    chooseZone(paris);
    // The night worker, then the whole team: the long day holds seven hours of one night and two of the one before.
    for (const sandbox::Member* chosen :
         std::initializer_list<const sandbox::Member*>{&app.company().members[7], nullptr}) {
        app.viewModel()->applyFilters({}, chosen ? chosen->userUid : QString());
        choose({longDay, longDay});
        advance(5s);
        qint64 productive = 0;
        qint64 planned = 0;
        for (const sandbox::Member& member : app.company().members) {
            if (chosen ? member.userUid != chosen->userUid : member.workspaceId != app.workspaceId()) continue;
            planned += app.company().plannedSeconds(member, sandbox::spanOf(longDay, paris));
            productive += totalsOf(member, sandbox::spanOf(longDay, paris)).productive;
        }
        ASSERT_GT(planned, 0);
        const QString efficiency = tempiFormatPercent(100.0 * double(productive) / double(planned));
        EXPECT_EQ(app.texts(u"tempi-metric-Efficacité").value(1), efficiency);
        EXPECT_EQ(app.texts(u"tempi-metric-Productif").value(1), tempiFormatDuration(productive));
    }
}

TEST_F(TimelineOfTheClocksGoingBack, ANightWorkerWhoWorksJustTheirPlanIsAtAHundredPerCentOnTheTileAndInTheExport) {
    const QDate longDay{2026, 10, 25};
    const QString douala = app.company().workspaces.front().timezone;
    const sandbox::Member& member = app.company().members[7];
    // Nothing but productive time, from the start of each night to its end, its pause aside.
    QList<sandbox::Adjustment>& adjustments = app.company().adjustments;
    const auto adjust = [&](sandbox::Span span, std::optional<sandbox::TimeKind> kind) {
        adjustments.append({.id = u"00000000-0000-4000-8000-%1"_s.arg(adjustments.size(), 12, 10, QChar(u'0')),
                            .userUid = member.userUid,
                            .span = span,
                            .kind = kind});
    };
    adjust(sandbox::spanOf(longDay.addDays(-2), longDay.addDays(1), douala), std::nullopt);
    for (QDate day = longDay.addDays(-2); day <= longDay; day = day.addDays(1)) {
        const auto shift = app.company().shiftOn(member, day);
        ASSERT_TRUE(shift && shift->kind == sandbox::ShiftKind::night) << qPrintable(day.toString());
        adjust({shift->span.begin, shift->pause().begin}, sandbox::TimeKind::productive);
        adjust({shift->pause().end, shift->span.end}, sandbox::TimeKind::productive);
    }
    signInAs(Account::owner);
    chooseZone(u"Europe/Paris"_s);
    choose(member);
    choose({longDay, longDay});
    advance(5s);
    EXPECT_EQ(app.texts(u"tempi-metric-Productif").value(1), tempiFormatDuration(8 * sandbox::kHour));
    EXPECT_EQ(app.texts(u"tempi-metric-Efficacité").value(1), tempiFormatPercent(100));

    // The export counts each workday of the workspace, which holds one whole night.
    app.openSection(TempiUnifiedSection::exports);
    ASSERT_TRUE(app.waitFor(u"tempi-export-preview"));
    const auto rows = app.viewModel()->deskTimeExportRows;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].date, longDay.toString(Qt::ISODate));
    EXPECT_EQ(rows[0].efficiency, 100);
    EXPECT_TRUE(app.texts(u"tempi-export-preview").contains(tempiFormatPercent(100)));
}

TEST_F(TimelineOfTheClocksGoingBack, PicturesOfADayWhoseThirdHourComesTwiceAndOfAdjustmentsAcrossIt) {
    const QDate longDay{2026, 10, 25};
    const QString paris = u"Europe/Paris"_s;
    const sandbox::Span day = sandbox::spanOf(longDay, paris);
    ASSERT_EQ(day.seconds(), 25 * 3600);
    signInAs(Account::owner);
    const sandbox::Member& member = app.company().members[4];
    // Forty minutes from 02:40, before the clocks go back, to 02:20, after.
    const sandbox::Span across{day.begin + 160 * sandbox::kMinute, day.begin + 200 * sandbox::kMinute};
    app.company().adjustments.append({.id = u"5f0c2a4e-0d7b-4c1e-9a52-6f1d8e3b7a10"_s,
                                      .userUid = member.userUid,
                                      .span = across,
                                      .kind = sandbox::TimeKind::productive});
    choose(member);
    chooseZone(paris);
    choose({longDay, longDay});
    ASSERT_TRUE(app.waitFor(u"Barre Tempiro 24h - 25/10/2026"));

    // Each five minutes of the clock has its bucket once, the hour that comes twice included.
    for (int index = 0; index < 288; ++index) {
        const QString cell = u"tempi-5min-bucket-"_s + QString::number(index);
        ASSERT_TRUE(app.shows(cell)) << index;
        EXPECT_EQ(app.find(cell).label.left(13), clockOf(index) + u" - " + clockOf((index + 1) % 288)) << index;
    }

    // The addition lies where the clocks first read its start, and keeps its forty minutes.
    const QPoint twoFifty = pointAt(kTrack, 2 + 50 / 60.0);
    EXPECT_TRUE(tooltipAt(twoFifty).value(0).startsWith(u"Plage : 02:40 - 03:00"_s));
    const QString hours = u"l’ajout 02:40–03:20"_s;
    app.clickAt(twoFifty);
    ASSERT_TRUE(app.shows(u"Modifier " + hours));
    app.tap(u"Modifier " + hours);
    ASSERT_TRUE(app.shows(u"Modifier l'intervalle"));
    EXPECT_FALSE(app.shows(u"tempi-adjustment-overnight-hint"));
    app.tap(u"Enregistrer");
    advance(5s);
    EXPECT_EQ(sent(kSave, "p_start"), across.begin);
    EXPECT_EQ(sent(kSave, "p_end"), across.end);
    EXPECT_EQ(additionsOf(member), (QList{std::pair{across.begin, across.end}}));

    app.clickAt(twoFifty);
    app.tap(u"Supprimer " + hours);
    app.tap(u"Supprimer");
    advance(5s);
    EXPECT_EQ(sent(kSave, "p_start"), across.begin);
    EXPECT_TRUE(additionsOf(member).isEmpty());

    // Typed, from 01:30 in summer time to 03:30 in winter time: three hours.
    app.clickAt(pointAt(kBar, 1));
    app.fill(u"Début", u"01:30"_s);
    app.fill(u"Fin", u"03:30"_s);
    app.tap(u"Enregistrer");
    advance(5s);
    const std::pair typed{day.begin + 90 * sandbox::kMinute, day.begin + 270 * sandbox::kMinute};
    EXPECT_EQ(additionsOf(member), QList{typed});
    const QStringList added = tooltipAt(pointAt(kTrack, 2.5));
    EXPECT_TRUE(added.value(0).startsWith(u"Plage : 01:30 - 03:30"_s)) << qPrintable(added.join(u" | "));
    // The figures of the day hold its twenty-five hours, the second pass of the repeated hour included.
    EXPECT_EQ(app.texts(u"tempi-metric-Suivi").value(1), tempiFormatDuration(totalsOf(member, day).tracked()));
    EXPECT_EQ(app.texts(u"tempi-metric-Productif").value(1), tempiFormatDuration(totalsOf(member, day).productive));
    const QStringList twice = tooltipAt(pointAt(kBar, 2.5));
    EXPECT_EQ(twice.value(2), u"Productivité comptée : 600s / 600s"_s) << qPrintable(twice.join(u" | "));
    app.moveTo({});
    advance(1s);
    takePictures(app, u"timeline-clocks-go-back"_s);
}

} // namespace
} // namespace tempi
