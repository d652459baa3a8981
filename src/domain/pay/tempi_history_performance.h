// The grade of one day of a member's history, against the work that was expected of it.
#pragma once

#include <QtGlobal>

#include <optional>

namespace tempi {

enum class TempiHistoryPerformanceBand { unknown, red, orange, green, blue, restDayWork };

struct TempiHistoryPerformance {
    std::optional<double> effectivenessPct;
    std::optional<double> greenThresholdPct;
    bool isRestDayWork = false;

    struct Seconds {
        std::optional<qint64> expected;
        qint64 productive = 0;
        std::optional<double> greenThresholdPct;
    };
    static TempiHistoryPerformance fromSeconds(const Seconds& seconds);

    std::optional<double> scoreOutOf20() const; // may exceed 20
    TempiHistoryPerformanceBand band() const;
    double barFraction() const;
    bool operator==(const TempiHistoryPerformance&) const = default;
};

} // namespace tempi
