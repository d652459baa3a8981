// Arrivals and departures by planned shift, where a night belongs to the day on which it begins.
#pragma once

#include "core/future.h"
#include "data/tempi_api.h"
#include "domain/activity/tempi_daily_summary.h"

namespace tempi::TempiShiftAttendanceApi {

struct Query {
    QString workspaceId;
    DateRange range;
    OptionalText userUid;
    OptionalText groupId;

    bool operator==(const Query&) const = default;
};

/// A FormatError unless the answer is a list of objects.
Future<QList<TempiDailySummary>> fetchShiftAttendance(const std::shared_ptr<TempiApi>& api, const Query& query);

} // namespace tempi::TempiShiftAttendanceApi
