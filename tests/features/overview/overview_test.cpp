/*
 * Tests the figures at the top of the dashboard, from the memory of daily facts to the summary
 * cards and the day's timeline. The memory is called directly with small summaries, while the
 * cards and the timeline are shown in a window and judged by their texts, positions and type
 * sizes. The timeline cases share a dashboard view model and show the same view again with changed
 * inputs, because what it keeps from one showing to the next is the point of the test.
 */
#include <gtest/gtest.h>

#include "domain/zones/tempi_timezones.h"
#include "features/fraud_summary/tempi_fraud_summary_scope.h"
#include "features/overview/tempi_compact_summary_cards.h"
#include "features/overview/tempi_platform_primary_metrics.h"
#include "support/dashboard/test_dashboard.h"
#include "support/domain/activity_samples.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"
#include "ui/view/text.h"
#include "viewmodel/overview/tempi_calendar_facts_memory.h"

namespace tempi {
namespace {

const QDate kDay{2026, 3, 2};

// A summary of the single day kDay; `asOf` is how recent it is, which is what the memory compares.
std::shared_ptr<const TempiCompactPeriodSummary> summaryOf(qint64 trackedSeconds, Instant asOf) {
    return std::make_shared<TempiCompactPeriodSummary>(
        TempiCompactPeriodSummary{.days = {{kDay, {.trackedSeconds = trackedSeconds}}}, .asOf = asOf});
}

TEST(CalendarFactsMemory, TheLaterSummaryWinsAndASealHoldsUntilACertifiedOne) {
    TempiCalendarFactsMemory memory;
    // The older summary comes last in the list, so the 2 expected below shows that the later
    // `asOf` wins and not the last position.
    TempiCalendarFactsMemory::Update change{.identity = u"a"_s,
                                            .range = DateRange::monthOf(kDay),
                                            .summaries = {summaryOf(2, now()), summaryOf(1, now() - 1min)}};
    const auto facts = memory.update(change);
    EXPECT_EQ(facts->value(kDay).trackedSeconds, 2);
    // Repeating an update that changes nothing gives back an equal result.
    EXPECT_EQ(memory.update(change), facts);

    // Once sealed, the memory gives nothing, even for the update that worked before; only an
    // update with `reset` set opens it again.
    EXPECT_FALSE(memory.update({.identity = u"a"_s, .seal = true}));
    EXPECT_FALSE(memory.update(change));
    change.reset = true;
    EXPECT_TRUE(memory.update(change));
    // Another identity starts with nothing: the facts held for "a" must not be given to "b".
    EXPECT_FALSE(memory.update({.identity = u"b"_s}));
}

TEST(SummaryCards, FillTheirColumnsAndNeverPassAMissingFigureForAZero) {
    // The two pairs differ only in their second flag. During the same refresh, one must read as
    // something to try again and the other as still being computed, and neither as 0.
    const TempiCompactSummaryCards cards{
        .summary = TempiTeamSummary(), .refreshing = true, .online = {true, true}, .lateness = {true, false}};
    ViewDriver window(Page{.children = {cards}});
    // Takes the second text of a tile. A tile with fewer texts gives an empty string, which fails
    // the comparison instead of reading past the end.
    const auto value = [&](const QString& label) { return window.texts(QString(u"tempi-metric-" + label)).value(1); };
    EXPECT_EQ(value(u"En ligne"_s), u"À réessayer"_s);
    EXPECT_EQ(value(u"Retards"_s), u"Calcul…"_s);
    EXPECT_EQ(value(u"Efficacité"_s), u"— *"_s);

    // The two widths stand on either side of the change of layout. The padding of both page edges
    // is added so that the cards themselves get exactly 1279 or 1280.
    for (const int width : {1279, 1280}) {
        window.resize({width + 2 * kPagePadding, 600});
        const QRect all = window.bounds(u"tempi-summary-ready");
        EXPECT_EQ(window.bounds(u"tempi-metric-Clics").top(), all.top());
        // Compared with a condition, so it checks both ways: this tile is on the first row at 1280
        // and must not be there at 1279.
        EXPECT_EQ(window.bounds(u"tempi-metric-Clavier").top() == all.top(), width == 1280);
        EXPECT_EQ(window.bounds(u"tempi-metric-Fraude").right(), all.right());
    }
}

/// The size that a figure is painted in, or 0 when it is left to the painting, which may shrink it to 8 px.
int typeSizeOf(const Sight& figure) {
    const auto* text = figure.element->view().as<Text>();
    // Returning 0 for a shrinking text makes it fail the checks for at least 12 px, where its
    // nominal size could have passed.
    return text->shrinksToFit ? 0 : text->style.size;
}

TEST(SummaryCards, KeepOneTypeSizeWrapALongFigureOnAWideRowAndTellACutOneInItsTooltip) {
    const TempiCompactSummaryCards cards{
        .summary = TempiTeamSummary{.onlineCount = 7,
                                    .trackedSeconds = 209'520,
                                    .productiveSeconds = 120'000,
                                    .mouseClicks = 24'246,
                                    .mouseMoves = 1'250'000,
                                    .keyboardEvents = 82'393,
                                    .activeSeconds = 180'000},
        .expectedSeconds = 201'600,
        .fraud = {TempiFraudSummaryStatus::ready,
                  true,
                  {{.day = kDay, .provisionalFraudFcfa = 1200, .confirmedAmountFcfa = 509, .pendingCount = 1}}}};
    ViewDriver window(Page{.children = {cards}});
    const auto figure = [&](const QString& label) {
        // Looks the figure up by the text it shows, since its element is needed for the type size
        // and its bounds for the height.
        return window.find(window.texts(u"tempi-metric-" + label).value(1));
    };
    // The full figure followed by the details of the fraud summary. It is expected on show only
    // when the tile has had to cut the figure.
    const QString whole =
        u"Fraude : -509 FCFA confirmé · -1 200 FCFA provisoire\n" + tempiFraudSummaryTooltip(cards.fraud);
    // Wide, the fraud figure is read whole on two lines, in a taller tile, rather than cut after its first amount.
    for (const int width : {1280, 1600, 2560}) {
        window.resize({width + 2 * kPagePadding, 600});
        const int rowSize = typeSizeOf(figure(u"Suivi"_s));
        // This floor also makes sure that the size shared by the other tiles is a real one and not
        // the 0 of a shrinking text.
        EXPECT_GE(rowSize, 12) << width;
        for (const QString& label : {u"En ligne"_s, u"Productivité %"_s, u"Souris"_s, u"Fraude"_s})
            EXPECT_EQ(typeSizeOf(figure(label)), rowSize) << width << ' ' << label.toStdString();
        const QRect fraud = figure(u"Fraude"_s).bounds;
        EXPECT_TRUE(window.bounds(u"tempi-metric-Fraude").contains(fraud)) << width;
        // A height of at least twice the type size shows that there are two lines: at 14 px, that
        // means 28 px or more.
        EXPECT_GE(fraud.height(), 2 * rowSize) << width;
        // The taller tile must raise its row with it, so a neighbour with a short figure has the
        // same height.
        EXPECT_EQ(window.bounds(u"tempi-metric-Suivi").height(), window.bounds(u"tempi-metric-Fraude").height());
        EXPECT_FALSE(window.shows(whole)) << width;
    }
    // Narrow, it does not fit on two lines at 12 px either: it ends in an ellipsis and its tooltip tells it whole.
    window.resize({400 + 2 * kPagePadding, 600});
    EXPECT_GE(typeSizeOf(figure(u"Fraude"_s)), 12);
    EXPECT_TRUE(window.shows(whole));
}

using PrimaryMetrics = DashboardTest;

TEST_F(PrimaryMetrics, ALiveDeviceWithoutTimeIsAwaitedTwentySecondsInEachScope) {
    ViewDriver window{View()};
    // The second scope is shown in the same window after the first has run out. It must wait its
    // own twenty seconds and not inherit the finished wait.
    for (const QString& scope : {u"a"_s, u"b"_s}) {
        window.show(Page{.children = {TempiPlatformPrimaryMetrics{.viewModel = vm,
                                                                  .keys = {.scopeKey = scope},
                                                                  .buckets = tempiShareBuckets(),
                                                                  .freshHeartbeat = true,
                                                                  .ready = true,
                                                                  .includesToday = true}}});
        advance(19s);
        EXPECT_TRUE(window.shows(u"tempi-timeline-canonical-validating"));
        // 19 s and then 2 s make 21 s, so the change from validating to empty falls between the
        // two checks.
        advance(2s);
        EXPECT_TRUE(window.shows(u"tempi-timeline-canonical-empty"));
    }
}

TEST_F(PrimaryMetrics, TheDayBarDrawsItsBucketsWithTheRowsOfTheirTimeUntilTheyAreReadAgain) {
    const QDate day = vm->activeRange().start;
    QList<TempiFiveMinuteBucket> tenOClock;
    // A bucket lasts five minutes, so 12 make an hour: indexes 120 to 131, from 10:00 to 11:00,
    // get a full 300 s and the others 0.
    for (int index = 0; index < kTempiBucketsPerDay; ++index)
        tenOClock.append(sampleBucket("u1", day, index, index / 12 == 10 ? 300 : 0));
    TempiPlatformPrimaryMetrics metrics{
        .viewModel = vm, .keys = {.scopeKey = u"a"_s}, .buckets = tempiShareBuckets(tenOClock), .ready = true};
    ViewDriver window{View()};
    // Shows the metrics and tells whether the gap from 02:00 to 04:00 is drawn on its own, which
    // happens only once the rows added below are taken into account.
    const auto show = [&](const TempiPlatformPrimaryMetrics& shown) {
        window.show(Page{.children = {shown}});
        return window.shows(u"Temps vide / hors ligne, 02:00 - 04:00");
    };
    vm->activityRows = {};
    EXPECT_FALSE(show(metrics));
    ASSERT_TRUE(window.shows(u"Temps vide / hors ligne, 00:00 - 10:00"));

    // Two hours added by hand, which the buckets shown do not hold: those that do are still to be read.
    vm->activityRows = {{.segmentId = u"m1"_s,
                         .userUid = u"u1"_s,
                         .eventType = u"manual_adjustment"_s,
                         .startedAt = tempiWallClockToUtc(WallClock(day, 2h), kSampleZone),
                         .endedAt = tempiWallClockToUtc(WallClock(day, 4h), kSampleZone),
                         .productivity = u"productive"_s}};
    // The rows have changed but the buckets are the same shared ones, so the bar keeps its single
    // gap from 00:00 to 10:00 rather than mixing data of two moments.
    EXPECT_FALSE(show(metrics));
    EXPECT_TRUE(window.shows(u"Temps vide / hors ligne, 00:00 - 10:00"));

    // The values are the same as before; sharing them anew is what stands for a fresh read, and
    // the bar then takes the new rows.
    metrics.buckets = tempiShareBuckets(tenOClock);
    EXPECT_TRUE(show(metrics));
}

} // namespace
} // namespace tempi
