/*
 * Converts a dashboard snapshot to a JSON record and back, and tells whether a snapshot is final
 * for a period. Both directions walk the same table of names and codecs in forEachList, so a list
 * added there is written and read alike. The single fields are named in each function separately
 * and must be kept in step by hand. The icon catalogue is in neither, so a decoded snapshot starts
 * with a default one.
 */
#include "viewmodel/tempi_dashboard_snapshot.h"

#include "core/json_codec.h"
#include "domain/activity/tempi_cache_freshness.h"
#include "domain/activity/tempi_record_codecs.h"
#include "viewmodel/tempi_dashboard_aggregates.h"

namespace tempi {
namespace {

/// The lists of records, for both directions of the codec.
template <class Snapshot, class Visit>
void forEachList(Snapshot& snapshot, Visit visit) {
    // The names are the keys of stored records, so renaming one cuts off what was saved under it.
    // Each visit receives both codecs and uses the one for its direction.
    visit("summaries", snapshot.summaries, encodeTempiDailySummary, decodeTempiDailySummary);
    visit("attendanceRecords", snapshot.attendanceRecords, encodeTempiAttendanceRecord, decodeTempiAttendanceRecord);
    visit("attendanceGallery", snapshot.attendanceGallery, encodeTempiAttendanceGalleryItem,
          decodeTempiAttendanceGalleryItem);
    visit("productivityRows", snapshot.productivityRows, encodeTempiProductivityRow, decodeTempiProductivityRow);
    visit("inputSeries", snapshot.inputSeries, encodeTempiInputSeriesPoint, decodeTempiInputSeriesPoint);
    visit("activityRows", snapshot.activityRows, encodeTempiActivityRow, decodeTempiActivityRow);
    visit("topApps", snapshot.topApps, encodeTempiTopEntry, decodeTempiTopEntry);
    visit("topDomains", snapshot.topDomains, encodeTempiTopEntry, decodeTempiTopEntry);
    visit("topUrls", snapshot.topUrls, encodeTempiTopEntry, decodeTempiTopEntry);
}

} // namespace

bool TempiDashboardSnapshot::isHistoricalComplete(QDate rangeEnd, const QString& timezone) const {
    // One pending summary is enough to make the snapshot incomplete, however late it was captured.
    return !tempiAnyCalculationPending(summaries) && tempiHistoricalCacheIsComplete(capturedAt, rangeEnd, timezone);
}

Json encodeTempiDashboard(const TempiDashboardSnapshot& snapshot) {
    JsonObject record;
    // The lambda is generic because every list has its own item type; the unnamed last parameter
    // is the decoder, not needed here.
    forEachList(snapshot, [&](const char* key, const auto& list, auto encode, auto) {
        JsonArray items;
        for (const auto& item : list) items.append(encode(item));
        record.set(key, items);
    });
    return record.setAll({{"scopedUserUids", snapshot.scopedUserUids},
                          {"overview", encodeTempiAdminOverview(snapshot.overview)},
                          {"hasActivitySnapshot", snapshot.hasActivitySnapshot},
                          {"capturedAt", snapshot.capturedAt}});
}

TempiDashboardSnapshot decodeTempiDashboard(const Json& record) {
    // Designated initialisers have to follow the order in which the struct declares its fields.
    // capturedAt is read as optional, since a snapshot may have been stored without one.
    TempiDashboardSnapshot snapshot{.hasActivitySnapshot = record["hasActivitySnapshot"].isTrue(),
                                    .capturedAt = record["capturedAt"].optInstant(),
                                    .scopedUserUids = fromJson<QStringList>(record["scopedUserUids"]),
                                    .overview = decodeTempiAdminOverview(record["overview"])};
    // The lists of the new snapshot are empty, so appending restores the stored order. An
    // exception from one item abandons the whole snapshot; no partial one is returned.
    forEachList(snapshot, [&](const char* key, auto& list, auto, auto decode) {
        for (const Json& item : record[key].asArray()) list.append(decode(item));
    });
    return snapshot;
}

} // namespace tempi
