#include "domain/activity/tempi_screenshot.h"

namespace tempi {

TempiScreenshot TempiScreenshot::fromMap(const Json& row) {
    return {
        .id = row["id"].text(),
        .userUid = row["user_uid"].text(),
        .deviceId = row["device_id"].optText(),
        .devicePlatform = row["device_platform"].optText(),
        .capturedAt = row["captured_at"].optInstant(),
        .storagePath = row["storage_path"].optText(),
        .thumbPath = row["thumb_path"].optText(),
        .width = row["width"].optInteger(),
        .height = row["height"].optInteger(),
        .bytes = row["bytes"].optInteger64(),
        .sha256 = row["sha256"].optText(),
        .isHidden = row["is_hidden"].flag(),
        .appName = row["app_name"].optText(),
        .processName = row["process_name"].optText(),
        .domain = row["domain"].optText(),
        .pageUrl = row["page_url"].optText(),
        .windowTitle = row["window_title"].optText(),
    };
}

TempiScreenshot TempiScreenshot::copyWith(bool hidden) const {
    TempiScreenshot copy = *this;
    copy.isHidden = hidden;
    return copy;
}

} // namespace tempi
