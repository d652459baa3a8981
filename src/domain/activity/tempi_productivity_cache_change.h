// The notice that a member's productive time has changed, so that whoever holds it reads it again.
#pragma once

#include "core/json.h"
#include "core/notifier.h"
#include "domain/zones/tempi_timezones.h"

#include <QSet>

namespace tempi {

/// Whose figures a cache holds, and of which days.
struct TempiProductivityCacheSubject {
    QString workspaceId;
    /// "member:" and a user id for one member; anything else stands for several.
    QString subjectScope;
    QDate start;
    QDate end;
    QString timezone;
};

struct TempiProductivityCacheChange {
    QString workspaceId;
    /// Empty when any member may be concerned.
    QString userUid;
    QString timezone = kTempiDefaultTimezone;
    std::optional<QDate> serviceDate;
    std::optional<DateTime> expectedStart;
    std::optional<DateTime> expectedEnd;

    /// The change that the decision on a fraud case makes.
    static TempiProductivityCacheChange fromCase(const QString& workspaceId, const Json& fraudCase);

    /// The days of `zone` that the shift touches; empty when that is not known, so that any may be.
    QSet<QDate> daysFor(const QString& zone) const;
    bool matches(const TempiProductivityCacheSubject& subject) const;
    bool operator==(const TempiProductivityCacheChange&) const = default;
};

namespace TempiProductivityCacheChanges {

/// Listeners are called inside `publish`.
const Stream<TempiProductivityCacheChange>& stream();
void publish(const TempiProductivityCacheChange& change);

} // namespace TempiProductivityCacheChanges

} // namespace tempi
