// The totals of a period: for all the members in view, and for each of them.
#pragma once

#include "core/json.h"
#include "domain/activity/tempi_productivity_rules.h"

namespace tempi {

struct TempiAdminOverview {
    std::optional<DateTime> rangeStart;
    std::optional<DateTime> rangeEnd;
    int membersInScope = 0;
    int activeMembers = 0;
    int onlineMembers = 0;
    int uniqueDevices = 0;
    qint64 trackedSeconds = 0;
    qint64 activeSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 privateSeconds = 0;
    qint64 productiveSeconds = 0;
    qint64 neutralSeconds = 0;
    qint64 unproductiveSeconds = 0;
    qint64 screenshotCount = 0;
    qint64 keyboardEventsTotal = 0;
    qint64 mouseClicksTotal = 0;
    qint64 mouseMovesTotal = 0;
    qint64 attendanceCheckinCount = 0;
    qint64 lateMinutes = 0;
    double productivityPct = 0;
    double effectivenessPct = 0;

    static TempiAdminOverview fromMap(const Json& row);
    bool operator==(const TempiAdminOverview&) const = default;
};

struct TempiProductivityRow {
    QString userUid;
    qint64 trackedSeconds = 0;
    qint64 productiveSeconds = 0;
    qint64 neutralSeconds = 0;
    qint64 unproductiveSeconds = 0;
    qint64 classifiedSeconds = 0;
    double productivePct = 0;
    double neutralPct = 0;
    double unproductivePct = 0;
    std::optional<qint64> rawProductiveSeconds;
    std::optional<qint64> rawNeutralSeconds;
    qint64 rawInactiveSeconds = 0;
    qint64 toleratedSeconds = 0;
    qint64 settingsRevision = 0;
    QString algorithmVersion = kTempiLegacyAlgorithmVersion;

    bool operator==(const TempiProductivityRow&) const = default;
};

} // namespace tempi
