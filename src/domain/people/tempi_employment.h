// What an agent's profile says of their employment: since when, for how much, and their accompaniment code.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiAgentEmploymentFacts {
    std::optional<QDate> workStartDate;
    std::optional<double> startingSalaryFcfa;
    std::optional<double> declaredCurrentSalaryFcfa;
    OptionalText declaredJobFunction;

    static TempiAgentEmploymentFacts fromMap(const Json& row);

    bool operator==(const TempiAgentEmploymentFacts&) const = default;
};

struct TempiAccompanimentCode {
    QString code; // empty when the agent has none
    bool canEdit = false;

    static TempiAccompanimentCode fromMap(const Json& row);

    bool operator==(const TempiAccompanimentCode&) const = default;
};

// Whole months, never below 0.
int tempiSeniorityMonths(QDate start, QDate end);
QString tempiSeniorityLabel(int months);

// In capitals, without white space.
QString tempiNormalizeAccompanimentCode(const QString& text);

} // namespace tempi
