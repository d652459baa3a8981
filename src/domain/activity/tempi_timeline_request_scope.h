// Whose buckets the timelines load, and for which days. Every activity view asks here, so they all agree.
#pragma once

#include "core/date_time.h"
#include "core/text.h"
#include "domain/activity/tempi_agent_platform.h"

namespace tempi {

/// The chosen member, else those in scope, else the fallback.
QStringList tempiTimelineTargetUserUids(const OptionalText& memberFilter, const OptionalText& fallbackUserUid,
                                        const QStringList& scopedUserUids);

struct TempiTimelineFilters {
    OptionalText teamFilter;
    OptionalText memberFilter;
    OptionalText signedInUserUid;
    /// False until the members of the chosen team are known.
    bool teamFilterApplies = false;
    QStringList scopedUserUids;
    bool selfOnly = false;

    bool operator==(const TempiTimelineFilters&) const = default;
};

/// As above with the signed-in user as the fallback, except that a team known to be empty gives nobody.
QStringList tempiPlatformTimelineTargetUserUids(const TempiTimelineFilters& filters);

/// The period, widened to the calendar of the month that it starts in.
DateRange tempiPlatformProjectionRange(DateRange period);

struct TempiPlatformProjectionRequest {
    QString cacheScope;
    TempiAgentPlatformFilter platformFilter = TempiAgentPlatformFilter::all;
    QStringList userUids;
    int productivityCacheRevision = 0;
    DateRange activeRange;
    QString timezonePreference;
    int productivityToleranceSeconds = 0;
    QString productivityToleranceFingerprint;
};

/// A text that changes whenever the projection must be loaded again.
QString tempiPlatformProjectionRequestKey(const TempiPlatformProjectionRequest& request);

/// Today, when the calendar of the period shows it.
std::optional<QDate> tempiPlatformLiveRefreshDay(DateRange activeRange, const QString& timezonePreference);

} // namespace tempi
