#include "features/activity/tempi_input_chart.h"

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "ui/kit/charts.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr double kWantedLabels = 6;
constexpr double kLongestLabelStep = 999;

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

QString axisLabel(const TempiInputSeriesPoint& point) {
    const WallClock start = point.bucket.local();
    return u"%1/%2"_s.arg(start.day()).arg(start.month());
}

QString tooltipOf(const TempiInputSeriesPoint& point) {
    QString text;
    for (const Counter& counter : kCounters)
        text += u"%1 %2\n"_s.arg(counter.label, tempiFormatInteger(double(point.*counter.count)));
    return text + u"Actif " + tempiFormatDuration(point.activeSeconds, {.compact = true});
}

} // namespace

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
                     .labelStep = clamp(double(series.size()) / kWantedLabels, 1, kLongestLabelStep),
                     .height = kHeight,
                     .labelAt = [series = series](int position) { return axisLabel(series[position]); },
                     .tooltipAt = [series = series](int position) { return tooltipOf(series[position]); }};
}

View TempiInputLegend::build(Context) const {
    const auto legendChip = [this](const Counter& counter) {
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
