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
