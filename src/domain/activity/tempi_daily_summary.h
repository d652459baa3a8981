// One member's day in figures.
#pragma once

#include "core/json.h"
#include "core/text.h"
#include "domain/activity/tempi_productivity_rules.h"
#include "domain/activity/tempi_tolerance_metadata.h"

namespace tempi {

// A plain value that starts as an empty day: durations and counts are 0, and what may be unknown
// is an optional.
struct TempiDailySummary {
    QString userUid;
    QDate day;
    std::optional<DateTime> arrivalTime;
    std::optional<DateTime> leftTime;

    // With the tolerance applied.
    qint64 trackedSeconds = 0;
    qint64 activeSeconds = 0;
    qint64 productiveSeconds = 0;
    qint64 neutralSeconds = 0;
    qint64 unproductiveSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 privateSeconds = 0;
    qint64 offlineSeconds = 0;
    qint64 timeAtWorkSeconds = 0;
    qint64 toleratedSeconds = 0;
    // Empty when there is no percentage to show, which is not the same as 0 percent.
    std::optional<double> productivityPct;
    std::optional<double> effectivenessPct;

    // As recorded.
    std::optional<qint64> rawTrackedSeconds;
    // Optional, unlike the figures above, so that a row without a raw value can be told from one
    // that recorded 0.
    std::optional<qint64> rawPresenceSeconds;
    std::optional<qint64> rawActiveSeconds;
    std::optional<qint64> rawProductiveSeconds;
    std::optional<qint64> rawNeutralSeconds;
    std::optional<qint64> rawUnproductiveSeconds;
    std::optional<qint64> rawInactiveSeconds;
    std::optional<qint64> rawDisconnectedSeconds;
    std::optional<qint64> rawPrivateSeconds;
    std::optional<qint64> rawAbsentSeconds;

    qint64 keyboardEventsTotal = 0;
    qint64 mouseClicksTotal = 0;
    qint64 mouseMovesTotal = 0;
    int screenshotCount = 0;

    // Against the planned shift.
    int lateMinutes = 0;
    int leftEarlyMinutes = 0;
    bool absent = false;
    OptionalText shiftName;
    OptionalText callSlotLabel;
    std::optional<DateTime> scheduledStart;
    std::optional<qint64> scheduledRequiredSeconds;
    int attendanceCheckinCount = 0;
    std::optional<DateTime> attendanceCheckinAt;

    qint64 overtimeTotalSeconds = 0;
    qint64 overtimeActiveSeconds = 0;
    qint64 overtimeProductiveSeconds = 0;
    qint64 overtimeNeutralSeconds = 0;
    qint64 overtimeIdleSeconds = 0;

    TempiToleranceMetadata tolerance;
    // With this default a summary built by hand counts as legacy, just as `fromMap` treats a row
    // that names no version.
    QString algorithmVersion = kTempiLegacyAlgorithmVersion;

    static TempiDailySummary fromMap(const Json& row);

    // No separate flag exists: the version text itself carries the pending state, so overwriting
    // the version also ends that state.
    bool calculationPending() const { return algorithmVersion == kTempiPendingAlgorithmVersion; }
    // Compares the tolerance and the version too, so two summaries with the same figures can still
    // be unequal.
    bool operator==(const TempiDailySummary&) const = default;
};

/// False for a summary that only says that the member and the day exist.
bool tempiDailySummaryHasCanonicalValues(const TempiDailySummary& summary);

/// The member, "|" and the day: what names a member's day in maps.
QString tempiMemberDayKey(const QString& userUid, QDate day);

} // namespace tempi
