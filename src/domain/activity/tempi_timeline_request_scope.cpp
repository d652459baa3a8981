#include "domain/activity/tempi_timeline_request_scope.h"

#include "domain/activity/tempi_month_history_range.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {

QStringList tempiTimelineTargetUserUids(const OptionalText& memberFilter, const OptionalText& fallbackUserUid,
                                        const QStringList& scopedUserUids) {
    if (!isBlank(memberFilter)) return {trimmed(memberFilter)};
    const QStringList scoped = cleanedList(scopedUserUids);
    return scoped.isEmpty() ? cleanedList({trimmed(fallbackUserUid)}) : scoped;
}

QStringList tempiPlatformTimelineTargetUserUids(const TempiTimelineFilters& filters) {
    const OptionalText single =
        firstCleaned({filters.memberFilter, filters.selfOnly ? filters.signedInUserUid : std::nullopt});
    const bool showsTeam = !filters.selfOnly && filters.teamFilterApplies && !isBlank(filters.teamFilter);
    return tempiTimelineTargetUserUids(single, showsTeam ? std::nullopt : filters.signedInUserUid,
                                       filters.scopedUserUids);
}

DateRange tempiPlatformProjectionRange(DateRange period) {
    const DateRange calendar = tempiMonthHistoryDisplayRangeFor(period.start);
    return {calendar.start, std::max(period.end, calendar.end)};
}

QString tempiPlatformProjectionRequestKey(const TempiPlatformProjectionRequest& request) {
    const DateRange projection = tempiPlatformProjectionRange(request.activeRange);
    const QStringList parts = {
        request.cacheScope,
        tempiAgentPlatformName(request.platformFilter),
        QString::number(request.productivityCacheRevision),
        dateKey(projection.start),
        dateKey(projection.end),
        dateKey(request.activeRange.start),
        dateKey(request.activeRange.end),
        tempiResolveTimezone(request.timezonePreference),
        request.userUids.join(u','),
        QString::number(request.productivityToleranceSeconds),
        request.productivityToleranceFingerprint,
    };
    return parts.join(u'|');
}

std::optional<QDate> tempiPlatformLiveRefreshDay(DateRange activeRange, const QString& timezonePreference) {
    const QDate today = tempiTodayForTimezone(timezonePreference);
    return tempiMonthHistoryDisplayRangeFor(activeRange.start).contains(today) ? std::optional(today) : std::nullopt;
}

} // namespace tempi
