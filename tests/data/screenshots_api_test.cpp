#include <QImage>
#include <QUuid>

#include "data/api/tempi_icon_api.h"
#include "data/api/tempi_screenshots_api.h"
#include "sandbox/company/figures.h"
#include "sandbox/procedures/media.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiScreenshotsApi;

constexpr auto kPage = "rpc_get_screenshots_page_r20a";

struct ScreenshotsApi : ApiTest {
    Future<QList<TempiScreenshot>> loadGallery() {
        return fetchAllScreenshotsR20a(api, gallery, [this] { return current; });
    }

    QImage download(const OptionalText& address) {
        return QImage::fromData(sandbox().handle({.method = "GET", .url = Uri::parse(address.value())}).body);
    }

    GalleryQuery gallery{
        .start = WallClock(kYesterday), .endExclusive = WallClock(kYesterday, 24h), .workspaceId = workspaceId()};
    PeriodQuery oneMember{.start = gallery.start, .end = gallery.endExclusive, .userUid = member(0).userUid};
    bool current = true;
};

TEST_F(ScreenshotsApi, PagingLosesAndRepeatsNothing) {
    qsizetype taken = 0;
    for (int index = 0; index < 25; ++index) {
        taken += capturesOf(member(index), company().activity(member(index), sandbox::spanOf(kYesterday, kCompanyZone)))
                     .size();
    }
    const auto screenshots = wait(loadGallery());
    EXPECT_GT(taken, 500);
    EXPECT_EQ(screenshots.size(), taken);
    EXPECT_EQ(count(kPage), taken / 250 + 1);
    EXPECT_EQ(sandbox().requests(kPage)[1].parameters["p_cursor_captured_at"].asInstant(), screenshots[249].capturedAt);
}

TEST_F(ScreenshotsApi, AGalleryThatCannotEndFailsWithItsReason) {
    faults().answer(kPage, JsonArray(250, JsonObject{{"id", "a"}}));
    EXPECT_EQ(failureOf(loadGallery()).message(), u"incomplete_screenshot_cursor"_s);

    faults().answer(kPage, JsonArray(250, JsonObject{{"id", "a"}, {"captured_at", now()}})).times(2);
    EXPECT_EQ(failureOf(loadGallery()).message(), u"repeated_screenshot_cursor"_s);

    faults().delay(kPage, 16s);
    EXPECT_TRUE(failureOf(loadGallery()).is<TimeoutError>());

    const auto overtaken = loadGallery();
    current = false;
    EXPECT_EQ(failureOf(overtaken).message(), u"stale_screenshot_request"_s);

    EXPECT_TRUE(failureOf(fetchScreenshotPageR20a(api, gallery, {.id = u"a"_s})).is<ArgumentError>());
}

TEST_F(ScreenshotsApi, AHiddenScreenshotLeavesTheGalleryButNotTheLists) {
    gallery.userUid = oneMember.userUid;
    auto screenshots = wait(loadGallery());
    ASSERT_TRUE(wait(updateScreenshotHidden(api, screenshots.first().id, true)));
    EXPECT_EQ(wait(loadGallery()), screenshots.mid(1));

    screenshots.first().isHidden = true;
    EXPECT_EQ(wait(fetchScreenshots(api, oneMember, workspaceId())), screenshots);
    EXPECT_EQ(wait(fetchScreenshots(api, oneMember, std::nullopt)), screenshots);

    signInAs(Account::teamManager);
    EXPECT_FALSE(wait(updateScreenshotHidden(api, screenshots.first().id, false)));
}

TEST_F(ScreenshotsApi, FilesAreSignedOnlyForThoseWhoMaySeeThem) {
    const TempiScreenshot screenshot = wait(fetchScreenshots(api, oneMember, workspaceId())).first();
    const auto photos = wait(fetchAttendanceGallery(api, oneMember));
    ASSERT_EQ(photos.size(), 1);
    EXPECT_EQ(wait(fetchAttendanceCheckins(api, oneMember)).first().checkinAt, photos.first().checkinAt);

    EXPECT_EQ(download(wait(createSignedUrl(api, *screenshot.storagePath))).width(), screenshot.width);
    EXPECT_FALSE(download(wait(createSignedUrl(api, *photos.first().photoThumbPath))).isNull());
    EXPECT_FALSE(download(sandbox::avatarUrlOf(sandbox(), member(0)).text()).isNull());

    signInAs(Account::employee);
    EXPECT_EQ(wait(createSignedUrl(api, *screenshot.storagePath)), std::nullopt);
}

TEST_F(ScreenshotsApi, ALongListOfMembersIsReadInPartsThatGiveWhatOneReadWould) {
    const PeriodQuery company{
        .start = WallClock(kYesterday, -6 * 24h), .end = gallery.endExclusive, .userUids = userUids(25)};
    const auto photos = wait(fetchAttendanceGallery(api, company));
    const auto checkins = wait(fetchAttendanceCheckins(api, company));
    ASSERT_GT(photos.size(), 25);

    PeriodQuery crowded = company;
    for (int number = 0; number < 230; ++number)
        crowded.userUids->append(QUuid::createUuid().toString(QUuid::WithoutBraces));
    EXPECT_EQ(wait(fetchAttendanceGallery(api, crowded)), photos);
    EXPECT_EQ(wait(fetchAttendanceCheckins(api, crowded)), checkins);
    EXPECT_EQ(count("vw_attendance_gallery"), 1 + 3);
    for (const auto& request : sandbox().requests("vw_attendance_checkins"))
        EXPECT_LT(request.url.toString().size(), 8000);
}

TEST_F(ScreenshotsApi, AnIconThatCannotBeSignedStaysInTheCatalogue) {
    faults().drop("storage/sign");
    const auto entries = wait(TempiIconApi::fetchAppIconsCatalog(api));
    EXPECT_EQ(entries.first().iconUrl, std::nullopt);
    EXPECT_FALSE(download(TempiIconCatalogEntry::indexByKeys(entries)[u"app-tableur"_s].iconUrl).isNull());
}

} // namespace
} // namespace tempi
