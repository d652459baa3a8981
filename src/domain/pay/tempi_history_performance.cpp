/*
 * Grades a day by the share of its expected work that was done. fromSeconds sets the figures, from
 * which the note, the band and the bar length are derived on each call.
 */
#include "domain/pay/tempi_history_performance.h"

#include "core/numbers.h"

#include <algorithm>
#include <cmath>

namespace tempi {

namespace {

constexpr double kRedUpToPct = 50;

} // namespace

TempiHistoryPerformance TempiHistoryPerformance::fromSeconds(const Seconds& seconds) {
    const auto productive = static_cast<double>(std::max<qint64>(seconds.productive, 0));
    // 6 h of an expected 8 h gives 75 %. Expected time that is absent or 0 gives no percentage,
    // but only a known 0 can mark rest-day work.
    return {
        .effectivenessPct = seconds.expected >= 1
                                ? std::optional(100 * productive / static_cast<double>(*seconds.expected))
                                : std::nullopt,
        .greenThresholdPct = seconds.greenThresholdPct,
        .isRestDayWork = seconds.expected == 0 && productive > 0,
    };
}

std::optional<double> TempiHistoryPerformance::scoreOutOf20() const {
    // An absent percentage compares as less than 0 and gives no note.
    return effectivenessPct >= 0 && std::isfinite(*effectivenessPct) ? std::optional(*effectivenessPct / 5)
                                                                     : std::nullopt;
}

TempiHistoryPerformanceBand TempiHistoryPerformance::band() const {
    using enum TempiHistoryPerformanceBand;
    // This must come first, since such a day has no percentage and would end as unknown.
    if (isRestDayWork) return restDayWork;
    if (!scoreOutOf20()) return unknown;
    // Full effectiveness is blue even without a usable threshold.
    if (effectivenessPct >= 100) return blue;
    if (!(greenThresholdPct >= 0 && greenThresholdPct <= 100)) return unknown;
    // Red wins over a low threshold: 45 % is red even when green starts at 40 %.
    if (effectivenessPct <= kRedUpToPct) return red;
    return effectivenessPct >= greenThresholdPct ? green : orange;
}

double TempiHistoryPerformance::barFraction() const {
    return scoreOutOf20() ? clamp(*effectivenessPct / 100, 0, 1) : 0;
}

} // namespace tempi
