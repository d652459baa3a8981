// The productivity tolerance: seconds of each five-minute bucket that count as productive whatever was recorded.
#pragma once

#include "core/json.h"
#include "core/text.h"
#include "domain/activity/tempi_tolerance_metadata.h"

namespace tempi {

inline constexpr int kTempiDefaultToleranceSeconds = 132;
inline constexpr int kTempiMaxToleranceSeconds = 300;

// 0 for none; otherwise rounded up to a fine step and at most the maximum.
int tempiClampProductivityToleranceSeconds(int seconds);
// The clamped value as the editor splits it: half minutes, and what remains.
int tempiProductivityToleranceBaseSeconds(int seconds);
int tempiProductivityToleranceFineSeconds(int seconds);
QString tempiFormatProductivityTolerance(int seconds);

// Figures can be combined, or kept in a cache, only while this text stays the same.
QString tempiProductivityToleranceFingerprint(const QString& algorithmVersion, const TempiToleranceMetadata& tolerance);

struct TempiProductivityTolerancePolicy {
    QString workspaceId;
    QString workspaceName;
    bool canEdit = false;
    int baselineSeconds = kTempiDefaultToleranceSeconds;
    bool futureAdjustmentsIncluded = true;
    int scheduledAdditionalSeconds = 0;
    std::optional<Instant> scheduledEffectiveFrom;
    int timelineRevision = 0;

    static TempiProductivityTolerancePolicy fromMap(const Json& answer);
    bool operator==(const TempiProductivityTolerancePolicy&) const = default;
};

// One change of the tolerance added to the baseline.
struct TempiProductivityToleranceEvent {
    int revision = 0;
    int additionalSeconds = 0;
    Instant effectiveFrom;
    std::optional<Instant> effectiveTo;
    bool isPending = false;

    // Throws a FormatError for a row without its times.
    static TempiProductivityToleranceEvent fromMap(const Json& row);
    bool operator==(const TempiProductivityToleranceEvent&) const = default;
};

// One period's productivity under four tolerances.
struct TempiProductivityToleranceComparison {
    int memberCount = 0;
    qint64 rawProductiveSeconds = 0;
    qint64 rawActiveSeconds = 0;
    qint64 baselineProductiveSeconds = 0;
    qint64 baselineActiveSeconds = 0;
    qint64 recordedProductiveSeconds = 0;
    qint64 recordedActiveSeconds = 0;
    qint64 effectiveProductiveSeconds = 0;
    qint64 effectiveActiveSeconds = 0;
    bool futureAdjustmentsIncluded = true;
    qint64 futureAdvantageSeconds = 0;

    // Throws a FormatError for an answer without its period.
    static TempiProductivityToleranceComparison fromMap(const Json& answer);
    double rawProductivityPct() const;
    double baselineProductivityPct() const;
    double recordedProductivityPct() const;
    double effectiveProductivityPct() const;
    bool operator==(const TempiProductivityToleranceComparison&) const = default;
};

} // namespace tempi
