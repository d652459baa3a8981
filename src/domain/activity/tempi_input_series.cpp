#include "domain/activity/tempi_input_series.h"

#include "core/clock.h"

namespace tempi {

QString tempiAnalyticsGrainName(TempiAnalyticsGrain grain) {
    return std::array{u"minute"_s, u"hour"_s, u"day"_s, u"week"_s, u"month"_s, u"year"_s}[std::size_t(grain)];
}

TempiInputSeriesPoint TempiInputSeriesPoint::fromMap(const Json& row) {
    return {
        .bucket = row["bucket"].optDateTime().value_or(now()),
        .keyboardEventsTotal = row["keyboard_events_total"].integer64(),
        .mouseClicksTotal = row["mouse_clicks_total"].integer64(),
        .mouseMovesTotal = row["mouse_moves_total"].integer64(),
        .activeSeconds = row["active_seconds"].integer64(),
        .idleSeconds = row["idle_seconds"].integer64(),
    };
}

} // namespace tempi
