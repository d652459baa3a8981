/*
 * Exercises the screenshot gallery: its loading, failed and empty states, the platform filter,
 * hiding, the viewer and a scroll through thousands of captures. Most tests start with open() and
 * compare the screen with the view model's list. The image cache belongs to the whole process and
 * not to the driver, so its size is read directly, both against its budget and after logging out.
 */
#include "core/process_wide.h"
#include "features/screenshots/tempi_screenshot_parts.h"
#include "support/app/driver.h"
#include "ui/kit/image_cache.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {
namespace {

constexpr const char* kPage = "rpc_get_screenshots_page_r20a";
constexpr QStringView kCard = u"tempi-capture";
constexpr QStringView kPicture = u"tempi-picture";

struct Captures : testing::Test {
    Captures() {
        app.signInAs(Account::owner);
        // An owner starts on their own activity, and is not tracked.
        wait(app.viewModel()->applyFilters({}, {}));
    }

    // ASSERT_TRUE leaves only this function when it fails; the calling test records the failure
    // and still goes on with its next line.
    void open() {
        app.openSection(TempiUnifiedSection::screenshots);
        ASSERT_TRUE(app.waitFor(kCard));
    }

    // Counts the captures that the view model lists after filtering. The gallery may show far
    // fewer cards, as the long scroll requires.
    int listed() const { return int(app.viewModel()->screenshots.size()); }

    Driver app;
};

TEST_F(Captures, LoadFailAreEmptyThenFillByThemselves) {
    app.faults().delay(kPage, 2s);
    app.faults().garble(kPage);
    app.openSection(TempiUnifiedSection::screenshots);
    EXPECT_TRUE(app.shows(u"Chargement des captures en cours…"));
    EXPECT_TRUE(app.waitFor(u"Les captures n'ont pas pu être chargées. Réessayez.", 3s));
    // A failed read must not pass for a count of zero; the same text is expected below, once an
    // empty answer has really arrived.
    EXPECT_FALSE(app.shows(u"Tous les appareils : 0"));

    // The empty answer serves one read only. The pictures must then come from the gallery's own
    // next read, since nothing is tapped before the 15 s wait.
    app.faults().answer(kPage, JsonArray());
    app.tap(u"tempi-captures-refresh");
    EXPECT_TRUE(app.shows(u"Aucune capture disponible pour cette période."));
    EXPECT_TRUE(app.shows(u"Tous les appareils : 0"));
    EXPECT_TRUE(app.waitFor(kPicture, 15s));
}

TEST_F(Captures, AreFilteredHiddenAndShownAgain) {
    open();
    const int all = listed();
    app.tap(u"tempi-platform-filter-android");
    const int android = listed();
    // Strict on both sides: the filter must keep something and also leave something out.
    EXPECT_TRUE(0 < android && android < all);
    EXPECT_TRUE(app.shows(u"Android : %1"_s.arg(android)));

    // Kept before hiding, because first() is another capture once this one leaves the list.
    const QString id = app.viewModel()->screenshots.first().id;
    // The pointer comes to the eye across its card.
    const QRect eye = app.bounds(u"Masquer");
    // Six moves, from 80 pixels left of and below the eye's centre down to an offset of 0, so the
    // pointer ends exactly on it.
    for (int step = 20; step >= 0; step -= 4) {
        app.moveTo(eye.center() + QPoint(-step * 4, step * 4));
        advance(50ms);
    }
    advance(1s);
    EXPECT_THAT(app.texts(u"tempi-tooltip"), testing::ElementsAre(u"Masquer"_s));
    // The gallery is read again every 15 s, under the resting pointer.
    advance(16s);
    EXPECT_THAT(app.texts(u"tempi-tooltip"), testing::ElementsAre(u"Masquer"_s));
    app.tap(u"Masquer");
    EXPECT_TRUE(app.company().hiddenScreenshotIds.contains(id));
    EXPECT_EQ(listed(), android - 1);
    EXPECT_FALSE(app.shows(u"tempi-dialog"));

    app.tap(u"Inclure les captures archivées");
    EXPECT_EQ(app.count(u"Archivée"), 1);
    app.tap(u"Afficher");
    EXPECT_FALSE(app.shows(u"Archivée"));
    app.tap(u"tempi-platform-filter-all");
    EXPECT_EQ(listed(), all);
}

TEST_F(Captures, AreOpenedZoomedAndSteppedThrough) {
    open();
    const auto position = [&](int rank) { return u"%1 / %2"_s.arg(rank).arg(listed()); };
    app.tap(kCard, 1);
    EXPECT_TRUE(app.shows(position(2)));
    const QRect fitted = app.bounds(kPicture);

    app.wheel(fitted.center(), -20);
    const QRect zoomed = app.bounds(kPicture);
    // Both zoom checks measure against the fitted size: four times after zooming in, half after
    // zooming out. Between them, the drag moves the picture by the pointer's own distance, not
    // multiplied by the zoom.
    EXPECT_EQ(zoomed.size(), fitted.size() * 4);
    app.drag(fitted.center(), fitted.center() + QPoint(100, 50));
    EXPECT_EQ(app.bounds(kPicture), zoomed.translated(100, 50));
    app.wheel(fitted.center(), 40);
    EXPECT_EQ(app.bounds(kPicture).size(), fitted.size() / 2);

    app.tap(u"Capture précédente");
    // From 2, the first tap leads to 1 and the second must stay there, without wrapping to the
    // end. Stepping also drops the zoom and the drag, hence the fitted bounds.
    app.tap(u"Capture précédente");
    EXPECT_TRUE(app.shows(position(1)));
    EXPECT_EQ(app.bounds(kPicture), fitted);
    app.tap(u"Capture suivante");
    EXPECT_TRUE(app.shows(position(2)));
    // The arrows step too, wherever the focus is in the viewer.
    app.press(Qt::Key_Right);
    EXPECT_TRUE(app.shows(position(3)));
    app.press(Qt::Key_Left);
    app.press(Qt::Key_Left);
    EXPECT_TRUE(app.shows(position(1)));
    app.press(Qt::Key_Left);
    EXPECT_TRUE(app.shows(position(1)));
    app.tap(u"Fermer");
    EXPECT_FALSE(app.shows(u"tempi-capture-viewer"));

    // The cache must hold something first, or the zero after logging out would prove nothing.
    EXPECT_GT(processWide<ImageCache>().heldBytes(), 0);
    app.logOut();
    EXPECT_EQ(processWide<ImageCache>().heldBytes(), 0);
}

TEST_F(Captures, FiveThousandScrollWithFewCardsAndBoundedMemory) {
    // Both ends count, so the range covers 41 days: 24 in February and 17 in March.
    app.viewModel()->setCustomRange({QDate(2026, 2, 5), QDate(2026, 3, 17)});
    open();
    ASSERT_GE(listed(), 5000);
    app.sandbox().forgetRequests();

    const QPoint middle = app.bounds(u"tempi-captures").center();
    constexpr int kJumps = 20;
    constexpr int kMostCards = 40;
    for (int jump = 0; jump < kJumps; ++jump) {
        app.wheel(middle, 400);
        ASSERT_TRUE(app.shows(kPicture));
        ASSERT_LE(app.count(kCard), kMostCards);
        ASSERT_LE(processWide<ImageCache>().heldBytes(), ImageCache::kBudgetBytes);
    }
    // At most 20 × 40 = 800 downloads for 5000 captures or more, so pictures are fetched for the
    // cards shown and not for the whole list.
    EXPECT_LE(app.requestCount("storage/download"), kJumps * kMostCards);
    // Staying under the budget means little if the cache never fills, so it must also end above
    // nine tenths of it.
    EXPECT_GT(processWide<ImageCache>().heldBytes(), ImageCache::kBudgetBytes * 9 / 10)
        << "the budget was never reached";
    const auto vm = app.viewModel();
    EXPECT_TRUE(app.shows(tempiScreenshotTime(vm->screenshots.last(), vm->effectiveTimezone())));
}

TEST_F(Captures, PictureWhileAnotherPeriodLoads) {
    open();
    app.faults().delay(kPage, 5s);
    app.viewModel()->shiftActivePeriod(-1);
    // The new answer is still five seconds away, so the former period's cards must go at once and
    // not when it arrives.
    pump();
    EXPECT_FALSE(app.shows(kCard));
    EXPECT_TRUE(app.shows(u"Chargement des captures en cours…"));
    takePictures(app, u"section-captures-period-change"_s);
}

TEST_F(Captures, Picture) {
    open();
    advance(1s);
    takePictures(app, u"section-captures"_s);
    app.tap(kCard, 1);
    ASSERT_TRUE(app.waitFor(u"tempi-capture-viewer"));
    advance(1s);
    takePictures(app, u"section-captures-viewer"_s);
    app.tap(u"Fermer");

    app.faults().garble(kPage).always();
    app.viewModel()->shiftActivePeriod(-1);
    ASSERT_TRUE(app.waitFor(u"Les captures n'ont pas pu être chargées. Réessayez.", 3s));
    takePictures(app, u"section-captures-failed"_s);
    app.faults().clear();
    // always() matters here: the gallery reads again by itself, and a real answer would end the
    // empty state.
    app.faults().answer(kPage, JsonArray()).always();
    app.tap(u"tempi-captures-refresh");
    ASSERT_TRUE(app.waitFor(u"Aucune capture disponible pour cette période.", 3s));
    takePictures(app, u"section-captures-empty"_s);
}

} // namespace
} // namespace tempi
