// Screenshots and attendance photos, and the signed addresses of their files.
#pragma once

#include "data/api/tempi_api_json.h"
#include "data/tempi_api.h"
#include "domain/activity/tempi_attendance.h"
#include "domain/activity/tempi_screenshot.h"

namespace tempi {

namespace TempiScreenshotsApi {

struct GalleryQuery {
    DateTime start;
    DateTime endExclusive;
    bool includeHidden = false;
    OptionalText devicePlatform;
    OptionalText userUid;
    TempiUserFilter userUids;
    OptionalText workspaceId;
};

/// The last screenshot of the page before: both parts, or neither for the first page.
struct Cursor {
    std::optional<DateTime> capturedAt;
    OptionalText id;

    bool operator==(const Cursor&) const = default;
};

Future<QList<TempiScreenshot>> fetchScreenshotPageR20a(std::shared_ptr<TempiApi> api, GalleryQuery query,
                                                       Cursor cursor = {});

/// Every page of the gallery. It fails with a StateError as soon as `isCurrent` answers false.
Future<QList<TempiScreenshot>> fetchAllScreenshotsR20a(std::shared_ptr<TempiApi> api, GalleryQuery query,
                                                       std::function<bool()> isCurrent);

/// Both ends included.
struct PeriodQuery {
    DateTime start;
    DateTime end;
    OptionalText userUid;
    TempiUserFilter userUids;
};

// The operations below log a failure and give their empty result.

/// The latest few hundred, hidden ones included.
Future<QList<TempiScreenshot>> fetchScreenshots(std::shared_ptr<TempiApi> api, PeriodQuery query,
                                                OptionalText workspaceId);

/// True even when no screenshot has that id.
Future<bool> updateScreenshotHidden(std::shared_ptr<TempiApi> api, QString screenshotId, bool hidden);

Future<OptionalText> createSignedUrl(std::shared_ptr<TempiApi> api, QString storagePath, Duration validity = 1h);

Future<QList<TempiAttendanceGalleryItem>> fetchAttendanceGallery(std::shared_ptr<TempiApi> api, PeriodQuery query);
Future<QList<TempiAttendanceCheckin>> fetchAttendanceCheckins(std::shared_ptr<TempiApi> api, PeriodQuery query);

} // namespace TempiScreenshotsApi

namespace TempiScreenshotsRepository = TempiScreenshotsApi;

} // namespace tempi
