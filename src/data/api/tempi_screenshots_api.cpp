#include "data/api/tempi_screenshots_api.h"

#include <QHash>

#include "core/clock.h"
#include "core/text.h"
#include "data/api/tempi_rpc.h"

namespace tempi::TempiScreenshotsApi {
namespace {

constexpr int kPageSize = 250;
constexpr int kMostPages = 200;
constexpr auto kPageLimit = 15s;

constexpr int kMostScreenshots = 400;
constexpr int kMostPhotos = 300;
constexpr int kMostCheckins = 500;

/// A page holds up to 250 rows of a dozen texts each: they are read, and their answer freed, in the thread pool.
QList<TempiScreenshot> readScreenshots(const Json& answer) {
    return Json(TempiApiJson::ensureList(answer)).rows(TempiScreenshot::fromMap);
}

/// Screenshots in their first order; a later copy of one replaces it in place.
class Gallery {
public:
    void add(const TempiScreenshot& screenshot) {
        if (const auto place = places_.constFind(screenshot.id); place != places_.cend()) {
            screenshots_[*place] = screenshot;
            return;
        }
        places_.insert(screenshot.id, screenshots_.size());
        screenshots_.append(screenshot);
    }

    const QList<TempiScreenshot>& screenshots() const { return screenshots_; }

private:
    QList<TempiScreenshot> screenshots_;
    QHash<QString, qsizetype> places_;
};

Cursor cursorAfter(const TempiScreenshot& last, const Cursor& previous) {
    if (!last.capturedAt || last.id.isEmpty()) throw StateError(u"incomplete_screenshot_cursor"_s);
    const Cursor next{*last.capturedAt, last.id};
    if (next == previous) throw StateError(u"repeated_screenshot_cursor"_s);
    return next;
}

struct Listing {
    QString table;
    QString timeColumn;
    QString orderColumn;
    int limit;
};

/// The rows of one read, or, of ids in parts, those that one read would have given: the newest of each part's newest,
/// missing times last.
Future<Json> list(std::shared_ptr<TempiApi> api, Listing listing, PeriodQuery query) {
    const auto users = TempiApiJson::combineUserFilters(query.userUid, query.userUids);
    if (TempiApiJson::matchesNobody(users)) co_return JsonArray();
    const auto period =
        TempiRpc::table(api, listing.table).gte(listing.timeColumn, query.start).lte(listing.timeColumn, query.end);
    const auto read = [period, listing](const TempiUserFilter& part) {
        return TempiApiJson::applyUserFilter(period, part)
            .order(listing.orderColumn, SortOrder::descending)
            .limit(listing.limit)
            .rows();
    };
    JsonArray rows = co_await TempiApiJson::rowsForUsers(read, users);
    if (!users || users->size() <= TempiApiJson::kUsersPerRead) co_return Json(rows);
    stableSort(rows, [&](const Json& a, const Json& b) {
        const auto timeOf = [&](const Json& row) { return row[listing.orderColumn].optDateTime(); };
        const auto first = timeOf(a), second = timeOf(b);
        return first && (!second || *first > *second);
    });
    co_return Json(rows.mid(0, listing.limit));
}

Future<Json> listInWorkspace(const std::shared_ptr<TempiApi>& api, const QString& workspaceId,
                             const PeriodQuery& query) {
    const auto users = TempiApiJson::combineUserFilters(query.userUid, query.userUids);
    return TempiRpc::call(api, u"rpc_get_screenshots_v16y"_s,
                          {{"p_workspace_id", workspaceId},
                           {"p_start", query.start},
                           {"p_end", query.end},
                           {"p_include_hidden", true},
                           {"p_user_uid", cleaned(query.userUid)},
                           {"p_user_uids", TempiApiJson::matchesNobody(users) ? std::nullopt : users},
                           {"p_limit", kMostScreenshots}});
}

} // namespace

Future<QList<TempiScreenshot>> fetchScreenshotPageR20a(std::shared_ptr<TempiApi> api, GalleryQuery query,
                                                       Cursor cursor) {
    const auto users = TempiApiJson::combineUserFilters(query.userUid, query.userUids);
    if (TempiApiJson::matchesNobody(users)) co_return {};
    if (cursor.capturedAt.has_value() == isBlank(cursor.id))
        throw ArgumentError(u"Screenshot pagination requires a complete cursor."_s);

    auto answer = TempiRpc::call(api, u"rpc_get_screenshots_page_r20a"_s,
                                 {{"p_workspace_id", cleaned(query.workspaceId)},
                                  {"p_start", query.start},
                                  {"p_end_exclusive", query.endExclusive},
                                  {"p_include_hidden", query.includeHidden},
                                  {"p_user_uid", cleaned(query.userUid)},
                                  {"p_user_uids", users},
                                  {"p_device_platform", cleaned(query.devicePlatform)},
                                  {"p_page_size", kPageSize},
                                  {"p_cursor_captured_at", cursor.capturedAt},
                                  {"p_cursor_id", cleaned(cursor.id)}});
    // Handed over whole, so that the parsed page is freed in the pool with the reading rather than here.
    co_return co_await TempiRpc::readInBackground(std::move(answer), readScreenshots);
}

Future<QList<TempiScreenshot>> fetchAllScreenshotsR20a(std::shared_ptr<TempiApi> api, GalleryQuery query,
                                                       std::function<bool()> isCurrent) {
    const auto requireCurrent = [&] {
        if (!isCurrent()) throw StateError(u"stale_screenshot_request"_s);
    };
    Gallery gallery;
    Cursor cursor;
    requireCurrent();
    for (int pages = 0; pages < kMostPages; ++pages) {
        const auto page = co_await withTimeout(fetchScreenshotPageR20a(api, query, cursor), kPageLimit);
        requireCurrent();
        for (const TempiScreenshot& screenshot : page) gallery.add(screenshot);
        if (page.size() < kPageSize) co_return gallery.screenshots();
        cursor = cursorAfter(page.last(), cursor);
    }
    throw StateError(u"screenshot_gallery_page_limit_exceeded"_s);
}

Future<QList<TempiScreenshot>> fetchScreenshots(std::shared_ptr<TempiApi> api, PeriodQuery query,
                                                OptionalText workspaceId) {
    const auto answer = isBlank(workspaceId)
                            ? list(api, {u"screenshots"_s, u"captured_at"_s, u"captured_at"_s, kMostScreenshots}, query)
                            : listInWorkspace(api, trimmed(workspaceId), query);
    return TempiRpc::orEmpty(u"fetchScreenshots"_s, TempiRpc::readInBackground(answer, readScreenshots));
}

Future<bool> updateScreenshotHidden(std::shared_ptr<TempiApi> api, QString screenshotId, bool hidden) {
    const auto screenshot = TempiRpc::table(api, u"screenshots"_s).eq(u"id"_s, screenshotId);
    return TempiRpc::succeeds(u"updateScreenshotHidden"_s, screenshot.update({{"is_hidden", hidden}}));
}

Future<OptionalText> createSignedUrl(std::shared_ptr<TempiApi> api, QString storagePath, Duration validity) {
    return TempiRpc::orNone(u"createSignedUrl"_s, TempiRpc::files(api).createSignedUrl(storagePath, validity));
}

Future<QList<TempiAttendanceGalleryItem>> fetchAttendanceGallery(std::shared_ptr<TempiApi> api, PeriodQuery query) {
    const auto answer = list(api, {u"vw_attendance_gallery"_s, u"checkin_at"_s, u"created_at"_s, kMostPhotos}, query);
    return TempiRpc::orEmpty(u"fetchAttendanceGallery"_s, TempiRpc::rows(answer, TempiAttendanceGalleryItem::fromMap));
}

Future<QList<TempiAttendanceCheckin>> fetchAttendanceCheckins(std::shared_ptr<TempiApi> api, PeriodQuery query) {
    const auto answer =
        list(api, {u"vw_attendance_checkins"_s, u"checkin_at"_s, u"checkin_at"_s, kMostCheckins}, query);
    return TempiRpc::orEmpty(u"fetchAttendanceCheckins"_s, TempiRpc::rows(answer, TempiAttendanceCheckin::fromMap));
}

} // namespace tempi::TempiScreenshotsApi
