/*
 * Shows timelines of a day and of a period in a window driver and checks what they say, paint and
 * save. The Timeline fixture reads a member's buckets through the test API and builds a timeline
 * whose callbacks answer from the fixture's own fields. A test sets those fields, shows the
 * timeline, and works it at hours of the day that pointAt turns into window points. Drafts that
 * the dialog saves end up in saved, where the test inspects them.
 */
#include "data/api/tempi_activity_api.h"
#include "domain/people/tempi_privacy.h"
#include "domain/zones/tempi_timezones.h"
#include "features/compact_period/tempi_compact_period_scope.h"
#include "features/timeline/tempi_productivity_timeline.h"
#include "support/data/test_api.h"
#include "support/domain/activity_samples.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

using Action = TempiTimelineAdjustmentAction;
using testing::HasSubstr;

class Timeline : public ApiTest {
protected:
    // Waits for the buckets before it returns, so tests get a timeline with data and the right to
    // adjust. Its callbacks hold this and read the fields when they are called, not when the
    // timeline is built.
    TempiProductivityTimeline day() {
        const QString user = member(0).userUid;
        const auto buckets =
            wait(TempiActivityApi::fetchFiveMinuteBuckets(api, {kYesterday, kCompanyZone, user, workspaceId()}));
        // The save callback records the draft before it returns saveOutcome, so a save that fails
        // still leaves its draft in saved.
        return {.buckets = tempiShareBuckets(buckets),
                .range = {kYesterday, kYesterday},
                .timezone = kCompanyZone,
                .userFilter = user,
                .canAdjust = true,
                .onSaveAdjustment = [this](const auto& draft) { return saved.append(draft), saveOutcome; },
                .loadDayRows = [this](auto...) { return rows; }};
    }

    void show(const View& timeline) { window.show(Page{.children = {timeline}}); }

    // The bar must be on show already. Its width is spread evenly over 24 hours: on a bar 960
    // wide, hour 3 lies 120 from the left edge.
    QPoint pointAt(double hour) const {
        const QRect bar = window.bounds(u"tempi-timeline-loaded-histogram");
        return {bar.left() + int(bar.width() * hour / 24), bar.center().y()};
    }

    // Replaces the rows rather than adding to them, and must run before the dialog asks for the
    // day's rows. Both hours are times of day on kYesterday.
    void addManualRow(int from, int to) {
        rows = Future<QList<TempiActivityRow>>::ready({{.segmentId = u"m1"_s,
                                                        .userUid = member(0).userUid,
                                                        .eventType = u"manual_adjustment"_s,
                                                        .startedAt = WallClock(kYesterday, from * 1h),
                                                        .endedAt = WallClock(kYesterday, to * 1h),
                                                        .productivity = u"productive"_s}});
    }

    std::string tooltipAt(double hour) {
        window.moveTo(pointAt(hour));
        advance(1s);
        return window.texts(u"tempi-tooltip").join(u' ').toStdString();
    }

    QList<TempiTimelineAdjustmentDraft> saved;
    Future<bool> saveOutcome = Future<bool>::ready(true);
    Future<QList<TempiActivityRow>> rows = Future<QList<TempiActivityRow>>::ready();
    // Declared last and so destroyed first: the timeline it shows has callbacks that use the
    // fields above.
    ViewDriver window{View()};
};

TEST_F(Timeline, PicturesOfADayAPeriodAndTheDialog) {
    TempiProductivityTimeline period = day();
    period.range.start = kYesterday.addDays(-6);
    window.show(Page{.children = {day(), period}});
    takePictures(window, u"timeline"_s);
    window.clickAt(pointAt(3));
    takePictures(window, u"timeline-add"_s);
}

TEST_F(Timeline, ABucketTellsItsFiguresAndFollowsMasking) {
    show(day());
    EXPECT_THAT(tooltipAt(10.04), HasSubstr("10:00 - 10:05\nPrésence : 300s / 300s"));
    // Switched while the timeline is on show, so the next tooltip must follow without another
    // show. Hour 10.3 is 10:18, in the bucket from 10:15.
    tempiSetPrivacyMaskingEnabled(true);
    EXPECT_THAT(tooltipAt(10.3), HasSubstr("App : Application masquée\nClavier"));
}

TEST_F(Timeline, ADragAddsTheSnappedRangeOnThePickedDays) {
    show(day());
    // Dragged backwards, from about 04:00:36 to 02:00:36; the saved range must come out in order
    // and snapped, as 02:00 to 04:00.
    window.drag(pointAt(4.01), pointAt(2.01));
    window.tap(u"tempi-adjustment-date-picker");
    window.tap(u"tempi-day-2026-03-09");
    window.tap(u"tempi-day-2026-03-11");
    window.tap(u"Appliquer");
    EXPECT_TRUE(window.shows(u"3 intervalles seront ajoutés."));
    window.tap(u"Enregistrer");

    // Asserted so that the test stops before it reads a draft that is not there. One save carries
    // the ranges of several days.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].ranges().last(), (TempiTimelineAdjustmentRange{{2026, 3, 11, 2}, {2026, 3, 11, 4}}));
    EXPECT_TRUE(window.shows(u"Ajustement enregistré."));
}

TEST_F(Timeline, ARefusedTimeStaysInTheDialogAndACollisionOffersTheFreePart) {
    addManualRow(1, 3);
    show(day());
    window.clickAt(pointAt(5));
    window.fill(u"Début", u"2h"_s);
    window.fill(u"Fin", u"4.30"_s);
    window.tap(u"Enregistrer");
    EXPECT_TRUE(window.showsPart(u"Utilise une heure comme 8h"));
    EXPECT_TRUE(window.shows(u"4.30"));

    // The range 02:00 to 04:30 meets the manual row from 01:00 to 03:00, so the first save only
    // offers 03:00 to 04:30 and the second one stores it.
    window.fill(u"Fin", u"4h30"_s);
    window.tap(u"Enregistrer");
    EXPECT_TRUE(window.showsPart(u"Plage ajustée à 03:00–04:30."));
    EXPECT_TRUE(saved.isEmpty());
    window.tap(u"Enregistrer");
    EXPECT_EQ(saved.size(), 1);
}

TEST_F(Timeline, DeletingKeepsTheRowsOwnTimesAndASaveThatThrowsIsReported) {
    addManualRow(1, 3);
    saveOutcome = Future<bool>::failed(ArgumentError(u"empty range"_s));
    show(day());
    window.clickAt(pointAt(2));
    window.tap(u"Modifier l’ajout 01:00–03:00");
    // Typed and then not saved: the deletion must carry the row's own end, 3, and not the 5
    // entered here.
    window.fill(u"Fin", u"5h"_s);
    window.tap(u"Supprimer l'ajout manuel");
    window.tap(u"Supprimer");

    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].action, Action::delete_);
    EXPECT_EQ(saved[0].range.end.hour(), 3);
    EXPECT_TRUE(window.shows(u"Ajustement impossible."));
}

TEST_F(Timeline, WithoutTheRightOrWithoutTheRowsNothingCanBeChanged) {
    rows = Future<QList<TempiActivityRow>>::failed(NetworkError());
    TempiProductivityTimeline timeline = day();
    show(timeline);
    window.clickAt(pointAt(2));
    EXPECT_TRUE(window.shows(u"Impossible de charger les intervalles de ce jour."));

    timeline.canAdjust = false;
    show(timeline);
    window.clickAt(pointAt(2));
    EXPECT_TRUE(window.shows(u"Mode : consultation seule."));
}

TEST_F(Timeline, APeriodsStripWashesTheSlotsWithPresenceInTheThemesPrimaryColour) {
    // Present at 10:00 on two days, with nothing productive, so that the wash alone fills the cell.
    const auto present = [](QDate day) {
        // Index 120 is 120 times 5 minutes after midnight, which is 10:00.
        return sampleBucket("ada", day, 120, 0, {{"tracked_seconds", 300}, {"present_seconds", 300}});
    };
    TempiProductivityTimeline period = day();
    period.range = {kYesterday.addDays(-1), kYesterday};
    period.buckets = tempiShareBuckets({present(kYesterday.addDays(-1)), present(kYesterday)});
    show(period);
    const QRect strip = window.bounds(u"tempi-period-canonical-ready");
    const QImage picture = window.picture();
    const auto colourAt = [&](int index) {
        // Takes the middle of one of 288 slots, near the top of the strip; the device pixel ratio
        // turns the window's units into the picture's pixels. On a strip 576 wide, slot 120 is
        // read 241 from its left.
        const QPoint point(strip.left() + int((index + 0.5) * strip.width() / 288), strip.top() + 4);
        return picture.pixelColor(point * picture.devicePixelRatio());
    };
    // Slot 10 is 00:50, which has no bucket, so it shows the strip's bare colour.
    const QColor ground = colourAt(10);
    const QColor primary = TempiThemeColors::of(TempiThemeMode::dark).accent;
    // A wash of 14 percent: ground 100 and primary 200 give 86 + 28 = 114. The tolerance of 2
    // below leaves room for rounding.
    const auto mixed = [](int ground, int primary) { return 0.86 * ground + 0.14 * primary; };
    const QColor washed = colourAt(120);
    EXPECT_NEAR(washed.red(), mixed(ground.red(), primary.red()), 2);
    EXPECT_NEAR(washed.green(), mixed(ground.green(), primary.green()), 2);
    EXPECT_NEAR(washed.blue(), mixed(ground.blue(), primary.blue()), 2);
}

TEST_F(Timeline, PicturesOfBucketsThatCouldNotBeReadAndTheirRetryOnADayAndOnAPeriod) {
    int retries = 0;
    TempiProductivityTimeline timeline = day();
    timeline.buckets = tempiShareBuckets();
    timeline.failed = true;
    timeline.onRetry = [&] { ++retries; };
    show(timeline);
    EXPECT_TRUE(window.shows(u"tempi-timeline-canonical-failed"));
    EXPECT_TRUE(window.shows(u"tempi-timeline-canonical-failed-track"));
    EXPECT_TRUE(window.shows(u"Données momentanément indisponibles."));
    EXPECT_FALSE(window.shows(u"Aucune activité enregistrée pour cette journée."));
    window.tap(u"Actualiser la barre");

    // The copy shares onRetry and so the counter, which reaches 2 after one retry on each.
    TempiProductivityTimeline period = timeline;
    period.range.start = kYesterday.addDays(-6);
    window.show(Page{.children = {timeline, period}});
    takePictures(window, u"timeline-failed"_s);
    EXPECT_FALSE(window.showsPart(u"Total: "));
    window.tap(u"tempi-period-canonical-failed-retry");
    EXPECT_EQ(retries, 2);
}

TEST_F(Timeline, ADayDrawsNothingWhileItsBucketsAreReadOrWhenTheyCouldNotBe) {
    TempiProductivityTimeline timeline = day();
    // The latest segments only, such as the overview has before the buckets.
    timeline.rows = {{.segmentId = u"s1"_s,
                      .userUid = member(0).userUid,
                      .startedAt = WallClock(kYesterday, 14h),
                      .endedAt = WallClock(kYesterday, 15h),
                      .productivity = u"productive"_s}};
    for (const auto& [loading, failed, words] : {std::tuple{true, false, u"tempi-timeline-canonical-validating"_s},
                                                 std::tuple{false, true, u"Données momentanément indisponibles."_s}}) {
        SCOPED_TRACE(words.toStdString());
        // Keeps the buckets and rows of the day, so the checks below show that loading and failed
        // keep even present data from being drawn.
        TempiProductivityTimeline unknown = timeline;
        unknown.loading = loading;
        unknown.failed = failed;
        show(unknown);
        EXPECT_TRUE(window.shows(words));
        EXPECT_FALSE(window.showsPart(u"Temps "));
        EXPECT_FALSE(window.shows(u"tempi-5min-bucket-120"));
        EXPECT_FALSE(window.shows(u"Aucune activité enregistrée pour cette journée."));
    }

    show(timeline);
    EXPECT_TRUE(window.showsPart(u"Temps productif, "));
    EXPECT_TRUE(window.shows(u"tempi-5min-bucket-120"));
    timeline.buckets = tempiShareBuckets();
    timeline.rows = {};
    show(timeline);
    EXPECT_TRUE(window.shows(u"Temps vide / hors ligne, 00:00 - 23:59"));
    EXPECT_TRUE(window.shows(u"Aucune activité enregistrée pour cette journée."));
}

TEST_F(Timeline, ADayOnWhichTheClocksGoForwardKeepsEachBucketAtItsOwnTime) {
    // 30 March 2025 in Paris goes from 01:59 to 03:00, so it has no buckets 24 to 35.
    const QDate shortDay{2025, 3, 30};
    QList<TempiFiveMinuteBucket> buckets;
    // These start at 01:50, 01:55, 03:00 and 03:05, on either side of the skipped hour.
    for (const int index : {22, 23, 36, 37})
        buckets.append(sampleBucket("u1", shortDay, index, 300, {{"timezone", "Europe/Paris"}}));
    show(TempiProductivityTimeline{.buckets = tempiShareBuckets(buckets),
                                   .range = {shortDay, shortDay},
                                   .timezone = u"Europe/Paris"_s,
                                   .userFilter = u"u1"_s});

    EXPECT_THAT(tooltipAt(1.95), HasSubstr("01:55 - 02:00\nPrésence : 300s / 300s"));
    EXPECT_THAT(tooltipAt(3.05), HasSubstr("03:00 - 03:05\nPrésence : 300s / 300s"));
    EXPECT_FALSE(window.shows(u"tempi-5min-bucket-30"));
    // The bar still gives the missing hour its width, so bucket 36 starts at 3/24 of it.
    const QRect after = window.bounds(u"tempi-5min-bucket-36");
    EXPECT_NEAR(after.left(), pointAt(3).x(), 1);
    // QRect::right() is the last pixel inside, so one more gives the edge.
    const QRect before = window.bounds(u"tempi-5min-bucket-23");
    EXPECT_NEAR(before.right() + 1, pointAt(2).x(), 1);
}

TEST_F(Timeline, APeriodPrefersTheCompactSummaryAndHidesWhenItIsRefused) {
    TempiProductivityTimeline period = day();
    period.range.start = kYesterday.addDays(-6);
    // The scope's figures win over the period's own buckets: 7200 tracked seconds read as 2 h.
    const auto summary = std::make_shared<TempiCompactPeriodSummary>(
        TempiCompactTotals{.trackedSeconds = 7200, .productiveSeconds = 3600});
    show(Provide{TempiCompactPeriodScope{.summary = summary}, period});
    EXPECT_TRUE(window.showsPart(u"Total: 2 h"));
    // A refusal hides the whole bar, though the period still has its buckets.
    show(Provide{TempiCompactPeriodScope{.denied = true}, period});
    EXPECT_FALSE(window.showsPart(u"Barre Tempiro"));
}

} // namespace
} // namespace tempi
