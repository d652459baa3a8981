// The rates of the performance bonus, and the after-sales (SAV) bonus.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiBonusSettings {
    QString workspaceId;
    double performanceBonusPercent = 0;
    bool canEdit = false;
    double bonusBasePercent = 1;
    double bonusReductionPercent = 0;

    static TempiBonusSettings fromMap(const Json& row);
    bool operator==(const TempiBonusSettings&) const = default;
};

/// The three rates as an owner sets them, in percent.
struct TempiBonusRates {
    double basePercent = 0;
    double reductionPercent = 0;
    double performancePercent = 0;

    bool operator==(const TempiBonusRates&) const = default;
};

/// The rates as typed, a comma standing for the point; none unless the base envelope and the performance bonus lie
/// within 0 to 10 % and the reduction within 0 to 100 %, bounds included.
std::optional<TempiBonusRates> tempiReadBonusRates(const QString& base, const QString& reduction,
                                                   const QString& performance);

struct TempiSavRow {
    QString agentProfileId;
    QString displayLabel;
    OptionalText agentCode;
    QString category;
    double ratingAverage = 0;
    int responsesCount = 0;
    double bonusFcfa = 0;

    static TempiSavRow fromMap(const Json& row);
    bool operator==(const TempiSavRow&) const = default;
};

struct TempiSavResult {
    int detectedFormsCount = 0;
    QList<TempiSavRow> rows;

    static TempiSavResult fromMap(const Json& answer);
    bool operator==(const TempiSavResult&) const = default;
};

} // namespace tempi
