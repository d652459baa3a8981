/*
 * Copies one row of the export into a struct, field by field, without parsing or recomputing the
 * times in it.
 */
#include "domain/activity/tempi_export_row.h"

namespace tempi {

TempiDeskTimeExportRow TempiDeskTimeExportRow::fromMap(const Json& row) {
    // The keys follow the row's own mixed spelling, such as "Date", "Productive Time" and
    // `work_starts`, and have to be kept to the letter. The texts read with `optText` can stay
    // empty, so a missing arrival remains distinct from one that was given.
    return {
        .date = row["Date"].text(),
        .id = row["id"].integer64(),
        .name = row["name"].text(),
        .email = row["email"].optText(),
        .groupId = row["groupId"].integer64(),
        .group = row["group"].optText(),
        .profileUrl = row["profileUrl"].optText(),
        .isOnline = row["isOnline"].flag(),
        .arrived = row["arrived"].optText(),
        .left = row["left"].optText(),
        .late = row["late"].optText(),
        .onlineTime = row["onlineTime"].optText(),
        .offlineTime = row["offlineTime"].optText(),
        .desktimeTime = row["desktimeTime"].optText(),
        .atWorkTime = row["atWorkTime"].optText(),
        .afterWorkTime = row["afterWorkTime"].optText(),
        .beforeWorkTime = row["beforeWorkTime"].optText(),
        .productiveTime = row["Productive Time"].optText(),
        .productivity = row["productivity"].optReal(),
        .efficiency = row["efficiency"].optReal(),
        .workStarts = row["work_starts"].optText(),
        .workEnds = row["work_ends"].optText(),
        .notes = row["notes"].optText(),
        .activeProject = row["activeProject"].optText(),
    };
}

} // namespace tempi
