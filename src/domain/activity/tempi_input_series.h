// Keyboard and mouse counts over time.
#pragma once

#include "core/json.h"

#include <array>

namespace tempi {

/// The length of one step of the series.
enum class TempiAnalyticsGrain { minute, hour, day, week, month, year };

inline constexpr std::array kTempiAnalyticsGrains = {TempiAnalyticsGrain::minute, TempiAnalyticsGrain::hour,
                                                     TempiAnalyticsGrain::day,    TempiAnalyticsGrain::week,
                                                     TempiAnalyticsGrain::month,  TempiAnalyticsGrain::year};

/// "minute", "hour"…: what is sent to the backend.
QString tempiAnalyticsGrainName(TempiAnalyticsGrain grain);

struct TempiInputSeriesPoint {
    DateTime bucket;
    qint64 keyboardEventsTotal = 0;
    qint64 mouseClicksTotal = 0;
    qint64 mouseMovesTotal = 0;
    qint64 activeSeconds = 0;
    qint64 idleSeconds = 0;

    static TempiInputSeriesPoint fromMap(const Json& row);
    bool operator==(const TempiInputSeriesPoint&) const = default;
};

} // namespace tempi
