// What a call about the daily projection asks, the proof that an answer is about just that, and its cutting into
// windows. A cell is one member on one day.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

/// False for the reference to an agent's profile, which the backend resolves to a user.
bool tempiIsDirectUserRef(const QString& reference);

struct TempiDailyProjectionScope {
    /// Keeps the members in lower case, sorted and distinct. An ArgumentError unless there are 1 to 366 days.
    TempiDailyProjectionScope(OptionalText workspaceId, const QStringList& userUids, DateRange days, QString timezone);

    JsonObject params() const;
    TempiDailyProjectionScope window(const QStringList& members, DateRange range) const;
    qsizetype cells() const { return days.dayCount() * userUids.size(); }

    /// The members that the answer is about. A StateError unless it echoes this very scope.
    QStringList validateScope(const Json& response, const char* expectedSchemaVersion) const;
    /// A StateError unless there is exactly one row for each cell of `members`.
    JsonArray validateRows(const Json& rows, const QStringList& members,
                           const OptionalText& resolvedWorkspaceId = {}) const;

    bool operator==(const TempiDailyProjectionScope&) const = default;

    OptionalText workspaceId;
    QStringList userUids;
    DateRange days;
    QString timezone;
};

using TempiDailyProjectionWindows = QList<TempiDailyProjectionScope>;

/// How many cells the backend calculates in one call.
struct TempiDailyWarmCapability {
    static constexpr int kDefaultCells = 4;
    static constexpr int kNegotiatedCells = 32;
    static constexpr int kMostDays = 4;

    static TempiDailyWarmCapability fromRead(const TempiDailyProjectionScope& scope, const Json& response);
    int maxCells() const { return negotiated ? kNegotiatedCells : kDefaultCells; }

    bool negotiated = false;
};

/// Group of members by group, and within a group by day.
TempiDailyProjectionWindows tempiDailyProjectionWindows(const TempiDailyProjectionScope& scope,
                                                        const QStringList& members,
                                                        TempiDailyWarmCapability capability = {});

/// Joins windows of the same members that follow each other, as far as the capability allows.
TempiDailyProjectionWindows tempiMergeDailyProjectionWindows(const TempiDailyProjectionWindows& windows,
                                                             TempiDailyWarmCapability capability);

} // namespace tempi
