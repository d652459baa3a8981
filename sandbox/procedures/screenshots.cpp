// Screenshots with their drawn files, and attendance check-ins.

#include "core/text.h"
#include "sandbox/company/pictures.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/media.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

// What a table lists at most: more than any query asks for.
constexpr int kMostTableRows = 500;
constexpr int kThumbnailDivisor = 3;

// Made of the member and the second of the capture, without the microseconds of capturedAt.
// findCapture takes it apart again, so both must use the same uid.
QString idOf(const Capture& capture) {
    return timedId(capture.member->userUid, capture.time);
}

/// With microseconds, as the database keeps it: a cursor that drops them skips or repeats rows.
Instant capturedAt(const Capture& capture) {
    // The remainder is below one second, so the capture stays within the second that its id
    // states. It is the same for all captures of a member: a seed of 2345678 adds 345678
    // microseconds.
    return instantOf(capture.time) + std::chrono::microseconds(capture.member->seed % 1'000'000);
}

std::optional<Capture> findCapture(const Company& company, const QString& id) {
    for (const Member& member : company.members) {
        if (!isTimedIdOf(id, member.userUid)) continue;
        // Captures are not stored but derived from the activity, so only the one second that the
        // id names is computed. An id with a valid shape but no capture in that second finds
        // nothing.
        const QList<Capture> captures = capturesOf(member, company.activity(member, {timeOfId(id), timeOfId(id) + 1}));
        if (!captures.isEmpty()) return captures.first();
    }
    return std::nullopt;
}

/// Of "captures/<id>/full.png" or "captures/<id>/thumb.png".
std::optional<Capture> captureAt(const Company& company, const QString& path) {
    // Only the prefix and the id are looked at: "captures/abc/full.png" gives "abc". The file name
    // matters later, when drawFile picks the size.
    return path.startsWith(u"captures/") ? findCapture(company, path.section(u'/', 1, 1)) : std::nullopt;
}

// The two paths must keep the form that captureAt and drawFile read. Width and height are those of
// the full picture, and a member without a device for the platform gets a null `device_id`.
Json rowOf(const Company& company, const Capture& capture) {
    const QString id = idOf(capture);
    const Platform platform = capture.resource->platform;
    const Device* device = capture.member->device(platform);
    return columnsOf(capture.resource)
        .setAll({{"id", id},
                 {"user_uid", capture.member->userUid},
                 {"device_id", device ? Json(device->id) : Json()},
                 {"device_platform", nameOf(platform)},
                 {"captured_at", capturedAt(capture)},
                 {"storage_path", u"captures/%1/full.png"_s.arg(id)},
                 {"thumb_path", u"captures/%1/thumb.png"_s.arg(id)},
                 {"width", screenSize(platform).width()},
                 {"height", screenSize(platform).height()},
                 {"is_hidden", company.hiddenScreenshotIds.contains(id)}});
}

/// The newest first. It goes back a day at a time, so that a page costs the same however long the period.
JsonArray latestRows(const Company& company, const QList<const Member*>& members, Span period, int limit,
                     const std::function<bool(const Capture&)>& wanted) {
    // The margin of one day covers a first day that begins before midnight UTC, in a zone ahead of
    // it. The cut also bounds the loop below, which would otherwise walk through empty days for a
    // period that starts long ago.
    period = period.cutTo({spanOf(company.firstDay().addDays(-1), u"UTC"_s).begin, presentMinute()});
    JsonArray rows;
    // The windows of one day don't overlap and run from newest to oldest, so sorting each on its
    // own orders the whole list. The oldest may reach past the start of the period and is cut to
    // it.
    for (Epoch end = period.end; end > period.begin && rows.size() < limit; end -= kDay) {
        QList<Capture> captures;
        for (const Member* member : members)
            captures.append(capturesOf(*member, company.activity(*member, period.cutTo({end - kDay, end}))));
        // The time is subtracted from the epoch, so a later capture gets a smaller key and comes
        // first.
        for (const Capture& capture :
             sorted(captures, [](const Capture& each) { return Instant() - capturedAt(each); })) {
            // Only wanted captures fill the page. When filters drop many of them, the loop goes on
            // into older days until the limit is reached or the period ends.
            if (rows.size() < limit && wanted(capture)) rows.append(rowOf(company, capture));
        }
    }
    return rows;
}

/// No two captures share an instant, so the cursor's time is enough to resume from.
Json listScreenshots(Call& call, Span period, int limit) {
    const auto before = call["p_cursor_captured_at"].optInstant();
    const auto platform = call["p_device_platform"].optText();
    const bool includeHidden = call["p_include_hidden"].asBool();
    // The second of the cursor is kept, because other members may have captures in it with fewer
    // microseconds. For a cursor at 10:00:05.345678 the period ends at 10:00:06, and the exact
    // comparison below drops the cursor's own row and those already listed.
    if (before) period.end = std::min(period.end, epochOf(*before) + 1);
    return latestRows(call.company(), call.members(), period, limit, [&](const Capture& capture) {
        return (!before || capturedAt(capture) < *before) &&
               (!platform || platform == nameOf(capture.resource->platform)) &&
               (includeHidden || !call.company().hiddenScreenshotIds.contains(idOf(capture)));
    });
}

Json screenshotPage(Call& call) {
    return listScreenshots(call, periodOf(call, "p_start", "p_end_exclusive"), call["p_page_size"].asInteger());
}

// This procedure declares no cursor parameter, so the shared listing starts from the end of the
// period.
Json latestScreenshots(Call& call) {
    return listScreenshots(call, periodOf(call), call["p_limit"].asInteger());
}

/// The value of a table filter such as "gte.2026-03-18".
OptionalText filterOf(const Call& call, JsonKey column, QStringView comparison) {
    for (const QString& condition : call[column].texts()) {
        // Splits at the first dot only, so a value with dots of its own, such as a time with
        // fractions of a second, stays whole. A column may carry several conditions; the first
        // with this comparison is used.
        if (condition.section(u'.', 0, 0) == comparison) return condition.section(u'.', 1);
    }
    return std::nullopt;
}

/// The part of the history that the filters on a time column leave. Tables read every time as UTC.
Span filteredPeriod(const Call& call, JsonKey column) {
    const auto from = parseDateTime(filterOf(call, column, u"gte").value_or(QString()));
    const auto to = parseDateTime(filterOf(call, column, u"lte").value_or(QString()));
    const Span history{spanOf(call.company().firstDay(), u"UTC"_s).begin, presentMinute()};
    // A missing bound falls back to that end of the history. The added second makes "lte" include
    // the second that it names, as the end of a span is exclusive.
    return history.cutTo(
        {from ? epochOf(from->fields().asUtc()) : history.begin, to ? epochOf(to->fields().asUtc()) + 1 : history.end});
}

QList<const Member*> filteredMembers(const Call& call) {
    const QString filter = call["user_uid"].texts().join(u',');
    QList<const Member*> members;
    for (const Member& member : call.company().members) {
        // A search in the joined text finds a uid in a condition for one member or for several
        // without parsing either. Without a filter, only the caller's own workspace is listed;
        // with one, members of other workspaces can be named too, and maySee decides on them.
        const bool named =
            filter.isEmpty() ? member.workspaceId == call.user().workspaceId : filter.contains(member.userUid);
        if (named && call.company().maySee(call.user(), member)) members.append(&member);
    }
    return members;
}

JsonArray screenshotTable(Call& call) {
    if (const auto id = filterOf(call, "id", u"eq")) {
        const auto capture = findCapture(call.company(), *id);
        const bool visible = capture && call.company().maySee(call.user(), *capture->member);
        // An id that the caller may not see gives the same empty table as one that doesn't exist.
        return visible ? JsonArray{rowOf(call.company(), *capture)} : JsonArray();
    }
    // Hidden captures stay in this table and are told apart by `is_hidden`, unlike in
    // listScreenshots, which leaves them out unless asked.
    return latestRows(call.company(), filteredMembers(call), filteredPeriod(call, "captured_at"), kMostTableRows,
                      [](const Capture&) { return true; });
}

// Hiding only records the id in the company's set, which rowOf and listScreenshots consult, so it
// can be undone and doing it twice changes nothing.
void hideScreenshot(Call& call, const Json& row) {
    call.requireOwner();
    QSet<QString>& hidden = call.company().hiddenScreenshotIds;
    if (call["is_hidden"].asBool())
        hidden.insert(row["id"].text());
    else
        hidden.remove(row["id"].text());
}

// The photo and its thumbnail share one path, and a shift that is missing gives null columns.
// Without any device, `value(0)` yields a default one instead of failing.
Json checkinOf(const Member& member, QDate day, const Attendance& attendance) {
    const auto& shift = attendance.shift;
    return JsonObject{{"user_uid", member.userUid},
                      {"workday_date", day},
                      {"checkin_at", timestampOrNull(attendance.arrival)},
                      {"created_at", timestampOrNull(attendance.arrival)},
                      {"device_id", member.devices.value(0).id},
                      {"scheduled_start", shift ? Json(timestampOf(shift->span.begin)) : Json()},
                      {"shift_name", shift ? Json(shift->label) : Json()},
                      {"late_minutes", attendance.lateMinutes},
                      {"photo_storage_path", checkinPhotoPathOf(member)},
                      {"photo_thumb_path", checkinPhotoPathOf(member)},
                      {"retake_count", 0},
                      {"source", "agent"}};
}

JsonArray checkins(Call& call) {
    // The filters are in UTC, but attendance goes by the workspace's local days, so the period is
    // turned into days of that zone.
    const DateRange days = daysOf(filteredPeriod(call, "checkin_at"), call.workspace().timezone);
    const QList<const Member*> members = filteredMembers(call);
    JsonArray rows;
    // The limit is tested between days, so a day is never listed in part. With 10 members the loop
    // stops once there are 510 rows, and as a day adds at most 10, there are never more than 519.
    for (QDate day = days.end; day >= days.start && rows.size() < kMostTableRows + members.size();
         day = day.addDays(-1)) {
        for (const Member* member : members) {
            const Attendance attendance = attendanceOf(call.company(), *member, day);
            // Days off and absences have no arrival and leave no row.
            if (attendance.arrival) rows.append(checkinOf(*member, day, attendance));
        }
    }
    return rows;
}

bool maySeeFile(Call& call, const QString& path) {
    const auto capture = captureAt(call.company(), path);
    return capture && call.company().maySee(call.user(), *capture->member);
}

// Draws the picture at each request. Who may see it is not asked here: maySeeFile answers that for
// the same path.
std::optional<StoredObject> drawFile(Company& company, const QString& path) {
    const auto capture = captureAt(company, path);
    if (!capture) return std::nullopt;
    // Both sides are divided, so a screen of 1920 by 1080 gives a thumbnail of 640 by 360. Any
    // other file name gets the full size.
    const QSize size = screenSize(capture->resource->platform) / (path.endsWith(u"/thumb.png") ? kThumbnailDivisor : 1);
    return StoredObject{drawScreenshot(*capture, size), "image/png"};
}

const Procedure kPage{"rpc_get_screenshots_page_r20a",
                      "p_workspace_id? p_start p_end_exclusive p_include_hidden p_user_uid? p_user_uids? "
                      "p_device_platform? p_page_size p_cursor_captured_at? p_cursor_id?",
                      screenshotPage};
const Procedure kLatest{
    "rpc_get_screenshots_v16y",
    "p_workspace_id p_start p_end p_include_hidden p_user_uid? p_user_uids? p_device_platform? p_limit",
    latestScreenshots};
const Table kScreenshots{"tempi_api.screenshots", screenshotTable, hideScreenshot};
const Table kCheckins{"tempi_api.vw_attendance_checkins", checkins};
// The gallery shows the same rows as the check-ins, which already carry the photo paths.
const Table kCheckinPhotos{"tempi_api.vw_attendance_gallery", checkins};
const GeneratedObjects kFiles{"tempi", maySeeFile, drawFile};

} // namespace
} // namespace tempi::sandbox
