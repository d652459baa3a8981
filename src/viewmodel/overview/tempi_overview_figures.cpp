/*
 * Holds the overview's filters by day and platform, its test for figures still on their way, and
 * the conversion of compact totals into the summary form that bucket-built periods also use. The
 * functions keep no state.
 */
#include "viewmodel/overview/tempi_overview_figures.h"

#include "domain/activity/tempi_history_time.h"

namespace tempi {

QList<TempiFiveMinuteBucket> tempiPlatformBucketsInRange(const QList<TempiFiveMinuteBucket>& buckets, DateRange range) {
    QList<TempiFiveMinuteBucket> kept;
    for (const TempiFiveMinuteBucket& bucket : buckets)
        if (range.contains(bucket.day())) kept.append(bucket);
    return kept;
}

QList<TempiActivityRow> platformActivityRows(QList<TempiActivityRow> rows, TempiAgentPlatformFilter platform) {
    if (platform == TempiAgentPlatformFilter::all) return rows;
    const QString name = tempiAgentPlatformName(platform);
    // Only the row's platform is normalized, so the name compared with must already be in that
    // form.
    rows.removeIf([&](const TempiActivityRow& row) { return normalized(row.devicePlatform) != name; });
    return rows;
}

bool tempiShouldShowPendingPlatformMetrics(const QList<TempiFiveMinuteBucket>& buckets, bool freshHeartbeat,
                                           bool includesToday, bool graceExpired) {
    // With no buckets at all, none_of is true, so an empty list counts as pending too. Buckets of
    // 0 and 0 tracked seconds also do, but one of 300 ends it.
    return includesToday && freshHeartbeat && !graceExpired &&
           std::ranges::none_of(buckets, [](const TempiFiveMinuteBucket& bucket) { return bucket.trackedSeconds > 0; });
}

TempiHistorySummarySnapshot tempiCompactHistorySummary(const TempiCompactTotals& totals, TempiTeamSummary teamSummary,
                                                       const QString& timezone) {
    teamSummary.trackedSeconds = totals.trackedSeconds;
    teamSummary.productiveSeconds = totals.productiveSeconds;
    teamSummary.activeSeconds = totals.activeSeconds;
    teamSummary.mouseClicks = totals.mouseClicksTotal;
    teamSummary.mouseMoves = totals.mouseMovesTotal;
    teamSummary.keyboardEvents = totals.keyboardEventsTotal;
    // Arrival and departure are instants, and need the timezone to become clock times. A missing
    // one stays missing.
    const auto onTheWall = [&](std::optional<Instant> time) {
        return time ? std::optional(tempiWallClockForTimezone(*time, timezone)) : std::nullopt;
    };
    // The daily summaries are not set and stay empty, as the compact totals hold no days.
    return {.teamSummary = teamSummary,
            .firstArrival = onTheWall(totals.arrivalAt),
            .lastDeparture = onTheWall(totals.departureAt)};
}

} // namespace tempi
