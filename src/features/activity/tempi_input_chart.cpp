/*
 * Draws the input counters of a series as lines over time, with a legend of chips that switch
 * them. One table, kCounters, ties a counter's label and colour to the flag that shows it and to
 * the field that holds its count, so the lines, the tooltip and the legend agree on order and
 * colour. Neither view keeps state: a tap on a chip hands a changed copy of the flags to the
 * owner, which has to pass it back before the chart and the legend change.
 */
#include "features/activity/tempi_input_chart.h"

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "domain/zones/tempi_timezones.h"
#include "ui/kit/charts.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

/// A week shows each of its days.
constexpr int kMostLabels = 8;

struct Counter {
    QStringView label;
    QColor color;
    bool TempiInputLines::* shown;
    qint64 TempiInputSeriesPoint::* count;
};

constexpr std::array<Counter, 3> kCounters{{
    {u"Souris", {0xE9, 0x1E, 0x63}, &TempiInputLines::showMouseMoves, &TempiInputSeriesPoint::mouseMovesTotal},
    {u"Clics", {0x3F, 0x51, 0xB5}, &TempiInputLines::showClicks, &TempiInputSeriesPoint::mouseClicksTotal},
    {u"Clavier", {0x00, 0x96, 0x88}, &TempiInputLines::showKeyboard, &TempiInputSeriesPoint::keyboardEventsTotal},
}};

// Goes through the whole table without looking at the flags, so a counter whose line is switched
// off is still told here.
QString tooltipOf(const TempiInputSeriesPoint& point) {
    QString text;
    for (const Counter& counter : kCounters)
        text += u"%1 %2\n"_s.arg(counter.label, tempiFormatInteger(double(point.*counter.count)));
    return text + u"Actif " + tempiFormatDuration(point.activeSeconds, {.compact = true});
}

} // namespace

// The keys are positions in the series, the same as those of the line values. An empty series
// gives an empty map, as the date test then never reaches `first()`.
QMap<int, QString> tempiInputAxisLabels(const QList<TempiInputSeriesPoint>& series, const OptionalText& timezone) {
    QList<WallClock> starts;
    for (const TempiInputSeriesPoint& point : series) starts.append(tempiTimelineWallClock(point.bucket, timezone));
    const bool oneDay =
        std::ranges::all_of(starts, [&](const WallClock& start) { return start.date() == starts.first().date(); });
    const auto text = [oneDay](const WallClock& start) {
        return oneDay ? formatDate(start, u"HH:mm") : u"%1/%2"_s.arg(start.date().day()).arg(start.date().month());
    };
    // Each text where it first appears, so that a day's hours or a period's dates are told once each.
    QList<int> firsts;
    for (int position = 0; position < starts.size(); ++position)
        if (position == 0 || text(starts[position]) != text(starts[position - 1])) firsts.append(position);
    // Rounded up, so that kMostLabels is never passed: 24 hours give (24 + 7) / 8 = 3 and labels
    // at ranks 0, 3 … 21, eight in all; nine dates give 2 and five labels.
    const qsizetype every = std::max<qsizetype>(1, (firsts.size() + kMostLabels - 1) / kMostLabels);
    QMap<int, QString> labels;
    for (qsizetype rank = 0; rank < firsts.size(); rank += every)
        labels.insert(firsts[rank], text(starts[firsts[rank]]));
    return labels;
}

View TempiInputLineChart::build(Context) const {
    QList<ChartLine> lines;
    for (const Counter& counter : kCounters) {
        if (!(shown.*counter.shown)) continue;
        ChartLine& line = lines.emplaceBack(ChartLine{.color = counter.color});
        for (const TempiInputSeriesPoint& point : series) line.values.append(double(point.*counter.count));
    }
    return LineChart{.name = u"tempi-input-chart"_s,
                     .count = int(series.size()),
                     .lines = lines,
                     .labels = tempiInputAxisLabels(series, timezone),
                     .height = kHeight,
                     .tooltipAt = [series = series](int position) { return tooltipOf(series[position]); }};
}

View TempiInputLegend::build(Context) const {
    const auto legendChip = [this](const Counter& counter) {
        // The flags as they will be after the tap: with all three on, the chip "Clics" sends true,
        // false, true.
        TempiInputLines toggled = shown;
        toggled.*counter.shown = !(shown.*counter.shown);
        return Chip{.label = counter.label.toString(),
                    .dot = counter.color,
                    .selected = shown.*counter.shown,
                    .onTap = [onChanged = onChanged, toggled] { onChanged(toggled); }};
    };
    return Wrap{.name = u"tempi-input-legend"_s, .gap = 8, .children = each(kCounters, legendChip)};
}

} // namespace tempi
