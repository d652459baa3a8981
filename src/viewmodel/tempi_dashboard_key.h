// The text that names a dashboard scope. Snapshots are stored under it, and a load is current only while it holds.
#pragma once

#include "core/date_time.h"
#include "core/text.h"
#include "domain/activity/tempi_input_series.h"
#include "domain/workspace/tempi_workspace.h"

namespace tempi {

struct TempiDashboardKey {
    OptionalText actorUid;
    QString timezonePreference;
    QString timezone;
    DateRange range;
    OptionalText memberUid;
    OptionalText teamId;
    OptionalText workspaceId;
    std::optional<TempiWorkspaceOption> workspace;
    OptionalText toleranceFingerprint;
    TempiAnalyticsGrain grain = TempiAnalyticsGrain::hour;
    bool selfOnly = false;
    int accessRevision = 0;

    QString text() const;
};

/// The period of a key; none when the text does not hold one.
std::optional<DateRange> tempiDashboardKeyRange(const QString& key);
/// True for that actor's key in that workspace, when it is about several members or about one of `userUids`.
bool tempiDashboardKeyConcerns(const QString& key, const QString& actorUid, const QString& workspaceId,
                               const QStringList& userUids);

/// Eight hexadecimal digits that tell scopes apart in a log without naming anyone.
QString vmDashboardScopeHash(const QString& key);

// The two ends of a period as keys and records write them.
QString tempiRangeStartText(DateRange range);
QString tempiRangeEndText(DateRange range);

/// "true" or "false", as keys and preferences write a flag.
QString tempiFlagText(bool flag);

} // namespace tempi
