// What fraud detection found over a period: per member, per window and per minute.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

// One member's totals, with a separate count for each level of finding. The counts are read
// independently, and nothing here makes one include another.
struct TempiFraudOverviewRow {
    QString userUid;
    OptionalText displayName;
    qint64 excludedSeconds = 0;
    int suspiciousCount = 0;
    int confirmedCount = 0;
    int severeCount = 0;

    static TempiFraudOverviewRow fromMap(const Json& row);
    bool operator==(const TempiFraudOverviewRow&) const = default;
};

// One stretch of time for one member, with the verdict on it.
struct TempiFraudWindow {
    QString userUid;
    OptionalText displayName;
    // Empty when the row gives no time, so test it before formatting or sorting.
    std::optional<Instant> bucketStart;
    // This initial value is also what fromMap uses for a row without a classification, so changing
    // it changes how such rows read.
    QString classification = u"suspicious"_s;
    OptionalText classificationLabelFr;
    qint64 excludedSeconds = 0;

    static TempiFraudWindow fromMap(const Json& row);
    bool operator==(const TempiFraudWindow&) const = default;
};

// A bucket with too little keyboard and mouse input.
struct TempiLowConfidenceBucket {
    QString userUid;
    OptionalText displayName;
    OptionalText email;
    std::optional<Instant> bucketStart;
    double inputScore = 0;
    double personalMedian = 0;
    double benchmarkMedian = 0;
    QString explanationFr = u"Aucune explication"_s;

    static TempiLowConfidenceBucket fromMap(const Json& row);
    // Compares member by member, the doubles exactly: two scores that differ only by rounding make
    // the buckets unequal.
    bool operator==(const TempiLowConfidenceBucket&) const = default;
};

// A minute left out of the productive time that earns a bonus.
struct TempiLowConfidenceMinute {
    QString userUid;
    OptionalText displayName;
    std::optional<Instant> minuteStart;
    qint64 excludedSeconds = 0;
    QString explanationFr = u"Aucune explication"_s;

    static TempiLowConfidenceMinute fromMap(const Json& row);
    bool operator==(const TempiLowConfidenceMinute&) const = default;
};

// Carries three durations in seconds for one member. No relation between them is enforced, so a
// reader must not assume that counted equals productive minus excluded.
struct TempiCountedProductivityRow {
    QString userUid;
    qint64 productiveSeconds = 0;
    qint64 excludedSeconds = 0;
    qint64 countedProductiveSeconds = 0;

    static TempiCountedProductivityRow fromMap(const Json& row);
    bool operator==(const TempiCountedProductivityRow&) const = default;
};

// A member whose activity may serve as the reference for the others.
struct TempiFraudBenchmarkCandidate {
    QString userUid;
    OptionalText displayName;
    OptionalText email;

    static TempiFraudBenchmarkCandidate fromMap(const Json& row);
    bool operator==(const TempiFraudBenchmarkCandidate&) const = default;
};

// The two medians let a member be set against their own habit and against the reference members; 0
// is also their initial value, so it does not prove a measured median.
struct TempiFraudMemberDetail {
    QString userUid;
    OptionalText displayName;
    qint64 excludedSeconds = 0;
    double personalMedian = 0;
    double benchmarkMedian = 0;

    static TempiFraudMemberDetail fromMap(const Json& row);
    bool operator==(const TempiFraudMemberDetail&) const = default;
};

struct TempiFraudMinuteSeriesPoint {
    std::optional<Instant> minuteStart;
    double inputScore = 0;
    // Kept optional so that a minute without a verdict stays distinct from any classified one.
    OptionalText classification;

    static TempiFraudMinuteSeriesPoint fromMap(const Json& row);
    bool operator==(const TempiFraudMinuteSeriesPoint&) const = default;
};

} // namespace tempi
