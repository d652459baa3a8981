/*
 * Checks the day card in three stages: the texts computed for its face, the painting of that face,
 * and the interactive card with its taps. workedDay() and fraudOn() supply the same day's figures
 * to these tests, so each case varies only what it is about. The last test covers the store of
 * kept cards, which hands back an earlier view while nothing visible has changed and still leads
 * its taps to the latest callbacks.
 */
#include <gmock/gmock.h>

#include <QPainter>

#include "features/fraud_summary/tempi_fraud_summary_scope.h"
#include "features/history/tempi_daily_history_card.h"
#include "features/history/tempi_history_card_face.h"
#include "features/history/tempi_history_card_painter.h"
#include "support/data/test_api.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

using enum TempiHistoryDayAvailability;

// A day in March 2026 with 7 h 30 tracked, 5 h productive and 10 minutes of overtime. `pending`
// changes only the algorithm version, which is enough for the card to treat its figures as still
// being computed.
TempiDailyHistoryBucket workedDay(int day, bool pending = false) {
    const QDate date(2026, 3, day);
    TempiDailyHistoryBucket bucket(date);
    bucket.addSummary({.userUid = u"ada"_s,
                       .day = date,
                       .arrivalTime = WallClock(date, 8h),
                       .leftTime = WallClock(date, 17h),
                       .trackedSeconds = 27'000,
                       .productiveSeconds = 18'000,
                       .keyboardEventsTotal = 24'310,
                       .mouseClicksTotal = 3'204,
                       .mouseMovesTotal = 61'877,
                       .overtimeTotalSeconds = 600,
                       .algorithmVersion = pending ? kTempiPendingAlgorithmVersion : kTempiFraudNetAlgorithmVersion},
                      kCompanyZone);
    return bucket;
}

// One item with both a confirmed amount and an estimate still pending. A card given this summary
// marks its values as provisional.
TempiFraudSummary fraudOn(int day) {
    return {TempiFraudSummaryStatus::ready,
            true,
            {{.day = {2026, 3, day}, .provisionalFraudFcfa = 1200, .confirmedAmountFcfa = 2500, .pendingCount = 1}}};
}

// The availability, the pending state and the fraud summary vary from row to row; all the other
// input is the same. Differences between the texts therefore come from the kind of day, even where
// figures were supplied that the card must not show.
TEST(HistoryCard, TellsTheKindsOfDayApart) {
    const struct {
        TempiHistoryDayAvailability availability;
        bool pending;
        TempiFraudSummary fraud;
        const char* texts;
        bool tellsOfOvertime;
    } cases[] = {
        {known, false, {}, "13,33 / 20|4 001 FCFA|66,67 %|5 h 00 min|66,67 %|08:00|-2 500 FCFA", true},
        {known, false, fraudOn(9), "13,33 / 20 *|4 001 FCFA *|66,67 % *|5 h 00 min *|66,67 % *|08:00|-2 500 FCFA",
         true},
        {known, true, {}, "Calcul…|Calcul…|—|Calcul…|Calcul…|08:00|-2 500 FCFA", false},
        {unknown, false, {}, "—|—|—|Indisponible|—|—|-2 500 FCFA", false},
        {future, false, {}, "—|—|—|À venir|—|—|—", false},
        {loading, false, {}, "—|—|—|—|—|—|-2 500 FCFA", false},
    };
    for (const auto& each : cases) {
        const auto face = tempiHistoryCardFace({.bucket = workedDay(9, each.pending),
                                                .availability = each.availability,
                                                .performance = {66.666, 90},
                                                .dailySalary = TempiDailySalary{4000.5, 300},
                                                .sanctionTotals = TempiHistorySanctionTotals{2500},
                                                .fraud = each.fraud});
        const QStringList texts{face.heading.grade,
                                face.heading.salary,
                                face.heading.efficiency,
                                face.summary.second.value,
                                face.productivity.metric.value,
                                face.times.first.value,
                                face.sanctions.first.value};
        EXPECT_EQ(texts.join(u'|').toStdString(), each.texts);
        // Both the overtime and its pay must be in the tooltip for a day that tells of them.
        EXPECT_EQ(face.tooltip.contains(u"Heures sup. : 10 min") && face.tooltip.contains(u"HS : +300 FCFA"),
                  each.tellsOfOvertime);
        EXPECT_EQ(face.tooltip.contains(u"Valeurs provisoires"), !each.fraud.items.isEmpty());
    }
}

/// Where only a part of a card is painted, as where the calendar begins at the window's lower edge, that part shows
/// the very pixels of the whole card's painting.
TEST(HistoryCard, APartPaintedAloneIsThatPartOfTheWholeCard) {
    const auto face = tempiHistoryCardFace({.bucket = workedDay(9),
                                            .availability = known,
                                            .performance = {66.666, 90},
                                            .dailySalary = TempiDailySalary{4000.5, 300},
                                            .sanctionTotals = TempiHistorySanctionTotals{2500},
                                            .fraud = fraudOn(9)});
    const TempiThemeColors colors = TempiThemeColors::of(TempiThemeMode::light);
    const QSize size(153, kTempiHistoryCardHeight);
    const auto paint = [&](std::optional<QRect> part) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so without this the comparison could fail where
        // nothing is painted.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The clip limits what reaches the image, while `exposed` below tells the painter which
        // part is wanted. Both name the same rectangle, as they would in a partly visible window.
        if (part) painter.setClipRect(*part);
        const Canvas canvas{.size = size, .exposed = part ? std::optional<QRectF>(*part) : std::nullopt};
        tempiPaintHistoryCard(painter, canvas, face, false, colors);
        return image;
    };
    const QImage whole = paint(std::nullopt);
    // The parts cut the card at its top edge, across its middle and inside its width, so an item
    // skipped by mistake at a border leaves a visible difference.
    for (const QRect part :
         {QRect(0, 0, 153, 14), QRect(0, 0, 153, 40), QRect(0, 60, 153, 30), QRect(20, 150, 40, 62)}) {
        // Only the part itself is compared, since the rest of the clipped image stays transparent.
        EXPECT_EQ(paint(part).copy(part), whole.copy(part)) << part.y();
    }
}

TEST(HistoryCard, OpensItsFraudReviewOrItsDayWithPicture) {
    QStringList opened;
    const auto card = [&](TempiDailyHistoryBucket bucket, TempiHistoryPerformance performance) {
        const QDate day = bucket.day();
        TempiFraudSummary fraud = fraudOn(9);
        // Leaves the fraud item on the card of the 9th alone, as it is dated that day.
        if (day.day() != 9) fraud.items.clear();
        return Box{.width = 153,
                   .child = TempiDailyHistoryCard{.keyPrefix = u"card"_s,
                                                  .bucket = bucket,
                                                  .performance = performance,
                                                  .dailySalary = TempiDailySalary{12'400},
                                                  .sanctionTotals = {12'500, 1'000},
                                                  .fraud = fraud,
                                                  .onTap = [&] { opened << u"day"_s; },
                                                  .onReview = [&, day] { opened << dateKey(day); }}};
    };
    // Two grades above the threshold of 90 and two below it, then a day still being computed and
    // worked rest, so one picture holds the main looks of a card.
    const View cards = Wrap{.gap = 8,
                            .children = {card(workedDay(9), {104.25, 90}), card(workedDay(10), {92, 90}),
                                         card(workedDay(11), {71.5, 90}), card(workedDay(12), {38, 90}),
                                         card(workedDay(13, true), {}), card(workedDay(14), {.isRestDayWork = true})}};
    ViewDriver window(Page{.children = {cards}}, {1000, 250});
    takePictures(window, u"history-cards"_s);

    // The keyboard reaches the first card and opens its day, just as a tap would.
    window.press(Qt::Key_Tab);
    window.press(Qt::Key_Return);
    // Index 1 is the second card, the 10th: its fraud row opens the review of that date, while its
    // time row opens the day.
    window.tap(u"tempi-history-fraud", 1);
    window.tap(u"tempi-history-time-row", 1);
    EXPECT_EQ(opened, (QStringList{u"day"_s, u"2026-03-10"_s, u"day"_s}));
}

// Comparing views tells whether a card was reused. Callbacks can't be compared, so replacing one
// doesn't count as a change, but gaining or losing one does, because it alters what the card
// offers.
TEST(HistoryCard, IsBuiltAgainOnlyWhenItsDayFiguresOrStateChange) {
    const TempiDailyHistoryCard shown{.keyPrefix = u"card"_s,
                                      .bucket = workedDay(9),
                                      .performance = {66.666, 90},
                                      .dailySalary = TempiDailySalary{4000.5, 300},
                                      .sanctionTotals = TempiHistorySanctionTotals{2500},
                                      .onTap = [] {}};
    const struct {
        const char* change;
        std::function<void(TempiDailyHistoryCard&)> apply;
        bool builtAgain;
    } cases[] = {
        {"nothing", [](TempiDailyHistoryCard&) {}, false},
        {"its tap for another", [](TempiDailyHistoryCard& card) { card.onTap = [] {}; }, false},
        {"its day", [](TempiDailyHistoryCard& card) { card.bucket = workedDay(10); }, true},
        {"its figures", [](TempiDailyHistoryCard& card) { card.bucket = workedDay(9, true); }, true},
        {"its grade", [](TempiDailyHistoryCard& card) { card.performance = {50, 90}; }, true},
        {"its pay", [](TempiDailyHistoryCard& card) { card.dailySalary.reset(); }, true},
        {"its sanctions", [](TempiDailyHistoryCard& card) { card.sanctionTotals = {}; }, true},
        {"its fraud review", [](TempiDailyHistoryCard& card) { card.fraud = fraudOn(9); }, true},
        {"its ledger not known", [](TempiDailyHistoryCard& card) { card.sanctionsReady = false; }, true},
        {"its calendar provisional", [](TempiDailyHistoryCard& card) { card.calendarIsProvisional = true; }, true},
        {"its review offered", [](TempiDailyHistoryCard& card) { card.onReview = [] {}; }, true},
        {"its state", [](TempiDailyHistoryCard& card) { card.availability = loading; }, true},
        {"its selection", [](TempiDailyHistoryCard& card) { card.selected = true; }, true},
        {"its tap taken away", [](TempiDailyHistoryCard& card) { card.onTap = {}; }, true},
    };
    for (const auto& each : cases) {
        // Each case starts with an empty store, so no earlier case can have left a card behind.
        TempiKeptHistoryCards kept;
        const View before = kept.viewsOf({shown}).first();
        // Changes a copy, which leaves `shown` intact for the next case.
        TempiDailyHistoryCard changed = shown;
        each.apply(changed);
        EXPECT_EQ(kept.viewsOf({changed}).first() != before, each.builtAgain) << each.change;
    }

    TempiKeptHistoryCards kept;
    QStringList tapped;
    const auto tapping = [&](const QString& name) {
        TempiDailyHistoryCard card = shown;
        card.onTap = [&tapped, name] { tapped << name; };
        card.onReview = [&tapped, name] { tapped << name + u" review"; };
        return kept.viewsOf({card}).first();
    };
    const View first = tapping(u"first"_s);
    // The same view comes back although its callbacks are new, so they must be reached through
    // something the store updates, not through those stored at first.
    ASSERT_EQ(tapping(u"newest"_s), first);
    first.as<TempiDailyHistoryCard>()->onTap();
    first.as<TempiDailyHistoryCard>()->onReview();
    EXPECT_EQ(tapped, (QStringList{u"newest"_s, u"newest review"_s}))
        << "a kept card's taps lead where the newest card's do";
    // A call without cards drops those that were kept, so the same day then gets a new view.
    kept.viewsOf({});
    EXPECT_NE(tapping(u"again"_s), first) << "a day let go is built anew";
}

} // namespace
} // namespace tempi
