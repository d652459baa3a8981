// How a workspace tells suspicious inactivity from work.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

// The initial values are also what a row without the key gives.
struct TempiFraudSettings {
    bool detectionEnabled = false;
    int bucketMinutes = 1;
    double suspicionDropPctMin = 25;
    double suspicionDropPctMax = 50;
    double confirmedRatio = 2;
    double severeRatio = 3;
    int minConsecutiveMinutes = 10;
    bool excludeLowConfidenceFromBonus = false;
    bool comparePersonalBaseline = false;
    bool compareBenchmarkBaseline = false;
    bool ownerOnlyVisibility = false;
    QStringList benchmarkEmails;

    static TempiFraudSettings fromMap(const Json& row);
    JsonObject toPayload() const;
    bool operator==(const TempiFraudSettings&) const = default;
};

namespace TempiFraudRules {
QStringList normalizeBenchmarkEmails(const QStringList& emails);
QString previewText(const TempiFraudSettings& settings);
// One message for each value that is out of range.
QStringList validateSettings(const TempiFraudSettings& settings);
} // namespace TempiFraudRules

} // namespace tempi
