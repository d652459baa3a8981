/*
 * Drives the screenshot gallery in a test window, from the cards through to the viewer that a tap
 * opens. The fixture loads the dashboard, takes a gallery from its view model and logs the
 * pictures it asks to have signed, so a test can tell a new request from a kept one. Tests change
 * the gallery's data, show it again in the same window and read what is on screen. Time and
 * failures are simulated: faults must be set before the request they are to hit, and the clock
 * moves by advance().
 */
#include "domain/zones/tempi_timezones.h"
#include "features/screenshots/tempi_screenshot_gallery.h"
#include "support/core/local_zone.h"
#include "support/dashboard/test_dashboard.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

using testing::ElementsAre;

// The signing callback captures this, so the gallery must not call it once the fixture is gone.
struct Gallery : DashboardTest {
    Gallery() {
        // The loads must end before of(vm) reads the view model, since the tests edit the records
        // those loads brought.
        vm->enableScreenshots();
        finishLoads();
        gallery = TempiScreenshotGallery::of(vm);
        gallery.signedUrl = [this](const QString& path) {
            // Logs only what follows the last slash: "captures/lost.png" becomes "lost.png". The
            // full path still goes to the view model.
            signedPaths.append(path.section(u'/', -1));
            return vm->getSignedUrl(path);
        };
    }

    // Cuts the list to its first record and returns a reference into it, valid until the list
    // changes. Calling it again leaves that record in place, so a test can use it for successive
    // edits of one capture.
    TempiScreenshot& keepOne() {
        gallery.screenshots.resize(1);
        return gallery.screenshots.first();
    }

    TempiScreenshotGallery gallery;
    QStringList signedPaths;
};

TEST_F(Gallery, FallsBackToTheFullCaptureThenToAPlaceholder) {
    keepOne();
    // This spoils the thumbnail's download only; the full capture, asked for next, yields the
    // picture.
    faults().answer("storage/download", u"not a picture"_s);
    ViewDriver window(gallery);
    EXPECT_THAT(signedPaths, ElementsAre(u"thumb.png"_s, u"full.png"_s));
    EXPECT_TRUE(window.shows(u"tempi-picture"));

    // With no thumbnail path there is one file to ask for and nothing to fall back to.
    gallery.screenshots = {{.id = u"lost"_s, .storagePath = u"captures/lost.png"_s}};
    gallery.memberLabel = [](const QString&) { return u" "_s; };
    signedPaths.clear();
    window.show(gallery);
    EXPECT_THAT(signedPaths, ElementsAre(u"lost.png"_s));
    EXPECT_TRUE(window.shows(u"tempi-broken-picture"));
    EXPECT_TRUE(window.shows(u"Application non renseignée"));

    window.tap(u"tempi-capture");
    // Two placeholders: the card's, still there behind, and the viewer's.
    EXPECT_EQ(window.count(u"tempi-broken-picture"), 2);
    EXPECT_TRUE(window.shows(u"1 / 1"));
    EXPECT_FALSE(window.shows(u"Capture suivante"));
}

TEST_F(Gallery, TellsTheCaptureTimeOnTheDashboardsClock) {
    // The computer's zone must differ from the dashboard's. 13:20 UTC is 10:20 in São Paulo but
    // 14:20 in a zone one hour ahead of UTC, so the text shows which clock was used.
    const LocalZone computer("America/Sao_Paulo");
    ASSERT_EQ(gallery.timezone, kTempiDefaultTimezone);
    keepOne().capturedAt = parseInstant(u"2026-03-18T13:20:00Z");
    ViewDriver window(gallery);
    EXPECT_TRUE(window.shows(u"18/03/2026 14:20"));
    window.tap(u"tempi-capture");
    EXPECT_TRUE(window.showsPart(u"18/03/2026 14:20  •  "));
}

TEST_F(Gallery, RetriesAFailedPictureOnlyForANewRecordOrAfterFiveMinutes) {
    // Without a thumbnail an attempt signs one path, so the log's size is the number of attempts.
    keepOne().thumbPath.reset();
    faults().drop("storage/download").times(2);
    ViewDriver window(gallery);
    window.show(gallery);
    EXPECT_EQ(signedPaths.size(), 1);

    // Changing the record allows a second attempt at once, which uses up the second drop.
    keepOne().isHidden = true;
    window.show(gallery);
    EXPECT_EQ(signedPaths.size(), 2);
    EXPECT_TRUE(window.shows(u"tempi-broken-picture"));

    // The wait ends at exactly 300 seconds. The third request is past both drops and succeeds.
    advance(300s);
    window.show(gallery);
    EXPECT_TRUE(window.shows(u"tempi-picture"));

    keepOne().isHidden = false;
    window.show(gallery);
    EXPECT_EQ(signedPaths.size(), 3) << "a request that succeeded stays";
}

TEST_F(Gallery, AsksForNoPictureWhileMasked) {
    tempiSetPrivacyMaskingEnabled(true);
    keepOne();
    ViewDriver window(gallery);
    window.tap(u"Capture masquée en mode tutoriel");
    EXPECT_TRUE(signedPaths.isEmpty());
    EXPECT_FALSE(window.shows(u"tempi-dialog"));

    tempiSetPrivacyMaskingEnabled(false);
    // No show() follows the switch: the open window has to take up the change by itself.
    pump();
    window.tap(u"tempi-capture");
    tempiSetPrivacyMaskingEnabled(true);
    pump();
    // The viewer stays open when masking starts, but holds nothing beyond the notice and its close
    // button.
    EXPECT_THAT(window.texts(u"tempi-dialog"), ElementsAre(u"Capture masquée en mode tutoriel"_s, u"Fermer"_s));
    EXPECT_FALSE(window.shows(u"tempi-picture"));
}

TEST_F(Gallery, ShowsItsLoadingLookRatherThanTheCapturesOfAnotherPeriod) {
    ViewDriver window(TempiScreenshotGallery::of(vm));
    ASSERT_TRUE(window.shows(u"tempi-capture"));
    const auto before = vm->screenshots;

    // The new period's read has not ended here, so the captures loaded for the old one must
    // already be gone.
    vm->shiftActivePeriod(-1);
    window.show(TempiScreenshotGallery::of(vm));
    EXPECT_FALSE(window.shows(u"tempi-capture"));
    EXPECT_TRUE(window.shows(u"Chargement des captures en cours…"));
    EXPECT_FALSE(window.shows(u"Tous les appareils : 0")) << "a count of nobody before the read";

    finishLoads();
    window.show(TempiScreenshotGallery::of(vm));
    EXPECT_FALSE(window.shows(u"Chargement des captures en cours…"));
    // The two periods must hold different captures, or the checks above could not tell them apart.
    EXPECT_NE(vm->screenshots, before);

    // XX000 is PostgreSQL's internal error. The period moves back to the one shown first, and its
    // earlier captures must not return when the read fails.
    faults().fail("rpc_get_screenshots_page_r20a", "XX000");
    vm->shiftActivePeriod(1);
    finishLoads();
    window.show(TempiScreenshotGallery::of(vm));
    EXPECT_FALSE(window.shows(u"tempi-capture")) << "a failed read keeps no other period's captures";
    EXPECT_TRUE(window.shows(u"tempi-captures-complete-load-error"));
}

TEST_F(Gallery, CountsAndKeepsEachPlatformHoweverItIsNamed) {
    // Three names count as Windows whatever their case or suffix, three as Android, and macOS
    // joins the missing name under the others: 3 + 3 + 2 = 8.
    const QList<OptionalText> platforms{u"Windows 11"_s, u"win32"_s,   u"android"_s, u"WINDOWS"_s,
                                        std::nullopt,    u"Android"_s, u"macOS"_s,   u"android"_s};
    gallery.screenshots.clear();
    for (qsizetype index = 0; index < platforms.size(); ++index)
        gallery.screenshots.append({.id = QString::number(index), .devicePlatform = platforms[index]});
    ViewDriver window(gallery);
    for (const char16_t* count : {u"Tous les appareils : 8", u"Windows : 3", u"Android : 3", u"Autres appareils : 2"})
        EXPECT_TRUE(window.shows(QString::fromUtf16(count))) << QString::fromUtf16(count).toStdString();

    for (const auto [platform, shown] : {std::pair{u"windows", 3}, {u"android", 3}, {u"other", 2}}) {
        gallery.platform = QString::fromUtf16(platform);
        window.show(gallery);
        EXPECT_EQ(window.count(u"tempi-capture"), shown) << QString::fromUtf16(platform).toStdString();
        EXPECT_TRUE(window.shows(u"Tous les appareils : 8")) << "the counts are of every platform";
    }
}

// A card's frame lies under its picture and its pressable: it must stay framed, take the wash of a hover and the
// focus ring, and answer a tap on its very edge.
TEST_F(Gallery, ACardIsFramedWashedRingedAndTappableToItsEdge) {
    keepOne();
    ViewDriver window(gallery);
    const auto& colors = TempiThemeColors::of(TempiThemeMode::dark);
    const QRect card = window.bounds(u"tempi-capture");
    // The leftmost pixel column at mid-height is the border; one pixel further in is the card's
    // own ground.
    const QPoint border{card.left(), card.center().y()};
    const QPoint ground = border + QPoint(1, 0);
    const auto colourAt = [&](QPoint point) {
        const QImage picture = window.picture();
        // Bounds are in logical pixels and the image in device pixels: at a ratio of 2, point (10,
        // 40) is read at (20, 80).
        return picture.pixelColor(point * picture.devicePixelRatio());
    };
    const QPoint away = card.bottomRight() + QPoint(40, 40);
    window.moveTo(away);
    EXPECT_EQ(colourAt(border), colors.border);
    EXPECT_EQ(colourAt(ground), colors.surface2);

    window.moveTo(card.center());
    EXPECT_NE(colourAt(ground), colors.surface2) << "the hover's wash shows on the frame";
    window.moveTo(away);
    EXPECT_EQ(colourAt(ground), colors.surface2);

    // Tabs until the border changes colour, as other controls may take the focus first. The limit
    // of 20 ends the loop if no ring appears.
    for (int step = 0; step < 20 && colourAt(border) == colors.border; ++step) window.press(Qt::Key_Tab);
    EXPECT_EQ(colourAt(border), colors.accent) << "the focus ring is drawn over the frame";

    window.clickAt(border);
    EXPECT_TRUE(window.shows(u"1 / 1"));
}

TEST_F(Gallery, AddsAColumnJustPastEachBreakpoint) {
    gallery.screenshots.resize(4);
    ViewDriver window(gallery);
    for (const auto [width, columns] : {std::pair{560, 1}, {561, 2}, {900, 2}, {901, 3}, {1260, 3}, {1261, 4}}) {
        window.resize({width, 720});
        // Whole division gives the columns although gaps make a card narrower than its share: at
        // 561, a card of 270 gives 2.
        EXPECT_EQ(width / window.bounds(u"tempi-capture").width(), columns) << width;
    }
}

TEST_F(Gallery, Pictures) {
    // Needs at least two loaded captures; the hidden one puts that look in the picture too.
    gallery.screenshots[1].isHidden = true;
    ViewDriver window(gallery);
    advance(1s);
    takePictures(window, u"captures"_s);
    window.tap(u"tempi-capture", 1);
    advance(1s);
    takePictures(window, u"captures-viewer"_s);
}

} // namespace
} // namespace tempi
