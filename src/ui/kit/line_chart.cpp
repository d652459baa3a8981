/*
 * Draws line charts with a value axis that starts at zero, labelled positions and a marker on the
 * hovered or focused one. Each paint and each request for hit regions builds a `Plot`, which
 * derives the plot area and the value scale from the chart and the size, so drawing and hit areas
 * follow the same mapping. The axes come first, then the lines, then the marker on top.
 */
#include <QPainter>

#include "core/numbers.h"
#include "ui/kit/charts.h"
#include "ui/kit/theme.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr QMarginsF kAxisRoom(44, 10, 18, 26);
constexpr int kWantedSteps = 4;
constexpr double kLineWidth = 2.4;
constexpr double kLabelWidth = 44;

/// 1, 2 or 5 times a power of ten, at least `rough` and at least 1.
double roundStep(double rough) {
    // For 30 the power is 10, and 50 is the first candidate that is large enough; for 70 none is,
    // so the result is 100. Raising the input to at least 1 keeps the logarithm defined, and 0
    // gives a step of 1.
    const double power = std::pow(10, std::floor(std::log10(std::max(1.0, rough))));
    for (const int factor : {1, 2, 5})
        if (factor * power >= rough) return factor * power;
    return 10 * power;
}

/// With a decimal comma, as French writes it: 1 500 is "1,5 k".
QString shortNumber(double value) {
    const auto decimal = [](double scaled) { return fixedTrimmed(scaled, 2).replace(u'.', u','); };
    if (value >= 1e6) return decimal(value / 1e6) + u" M";
    return value >= 1e3 ? decimal(value / 1e3) + u" k" : decimal(value);
}

class Plot {
public:
    Plot(const LineChart& chart, QSizeF size) : chart_(chart), area_(QRectF(QPointF(), size) - kAxisRoom) {
        double highest = 0;
        for (const ChartLine& line : chart.lines)
            for (const double value : line.values) highest = std::max(highest, value);
        // A highest value of 130 gives 130 / 4 = 32.5, hence a step of 50 and three steps, and the
        // axis ends at 150. At least one step is kept, because `y` divides by the height of the
        // axis.
        step_ = roundStep(highest / kWantedSteps);
        steps_ = std::max(1, int(std::ceil(highest / step_)));
    }

    QRectF column(int position) const {
        // Each column is as wide as the gap between two points and centred on its point, so the
        // outer ones reach half a gap beyond the plot. A single point gets the full width.
        const double width = area_.width() / std::max(1, chart_.count - 1);
        return {x(position) - width / 2, area_.top(), width, area_.height()};
    }

    void paintAxes(QPainter& painter, const Canvas& canvas, const TempiThemeColors& colors) const {
        const double hair = 1 / canvas.scale;
        painter.setFont(TempiTextStyles::caption().font());
        painter.setPen(colors.muted);
        for (int i = 0; i <= steps_; ++i) {
            const double level = canvas.snap(y(i * step_));
            painter.fillRect(QRectF(area_.left(), level, area_.width(), hair), colors.border);
            painter.drawText(QRectF(0, level - 8, area_.left() - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                             shortNumber(i * step_));
        }
        // The right end of the last label drawn. A label that would overlap it is left out
        // together with its vertical line: with labels 44 wide on points 30 apart, every second
        // one is drawn.
        double freeFrom = 0;
        for (const auto& [at, text] : chart_.labels.asKeyValueRange()) {
            const QRectF label(x(at) - kLabelWidth / 2, area_.bottom() + 6, kLabelWidth, 16);
            if (at < 0 || at >= chart_.count || label.left() < freeFrom) continue;
            freeFrom = label.right();
            painter.fillRect(QRectF(canvas.snap(x(at)), area_.top(), hair, area_.height()),
                             withAlpha(colors.border, 0.5));
            painter.drawText(label, Qt::AlignCenter, text);
        }
    }

    void paintLine(QPainter& painter, const ChartLine& line) const {
        // Segment by segment: stroking one long jagged path takes Qt quadratic time.
        painter.setPen(QPen(line.color, kLineWidth, Qt::SolidLine, Qt::RoundCap));
        // One value makes no segment, so it is drawn as a point, which the round cap turns into a
        // dot.
        if (line.values.size() == 1) painter.drawPoint(QPointF(x(0), y(line.values[0])));
        for (int i = 1; i < line.values.size(); ++i)
            painter.drawLine(QPointF(x(i - 1), y(line.values[i - 1])), QPointF(x(i), y(line.values[i])));
    }

    void paintMarker(QPainter& painter, int position, const TempiThemeColors& colors) const {
        painter.fillRect(QRectF(x(position) - 0.5, area_.top(), 1, area_.height()), colors.muted);
        // An outline in the surface colour sets each dot apart from the lines that it lies on.
        painter.setPen(QPen(colors.surface, 2));
        for (const ChartLine& line : chart_.lines) {
            painter.setBrush(line.color);
            painter.drawEllipse(QPointF(x(position), y(line.values.value(position))), 5, 5);
        }
    }

private:
    double x(int position) const {
        // Fewer than two points go in the middle, which also avoids a division by zero.
        return chart_.count < 2 ? area_.center().x() : area_.left() + area_.width() * position / (chart_.count - 1);
    }

    // Zero lies on the bottom edge and the last step on the top one: with three steps of 50, 75 is
    // halfway up.
    double y(double value) const { return area_.bottom() - area_.height() * value / (steps_ * step_); }

    // Only a reference, so the chart must outlive the plot.
    const LineChart& chart_;
    QRectF area_;
    double step_;
    int steps_;
};

} // namespace

View LineChart::build(Context context) const {
    const auto chart = std::make_shared<const LineChart>(*this);
    const auto paint = [chart, &colors = tempiColors(context)](QPainter& painter, const Canvas& canvas) {
        const Plot plot(*chart, canvas.size);
        plot.paintAxes(painter, canvas, colors);
        for (const ChartLine& line : chart->lines) plot.paintLine(painter, line);
        if (const int marked = canvas.hovered >= 0 ? canvas.hovered : canvas.focused; marked >= 0)
            plot.paintMarker(painter, marked, colors);
    };
    const auto regions = [chart](QSizeF size) {
        const Plot plot(*chart, size);
        QList<HitRegion> columns;
        // Regions are added in point order, since `paint` uses the hovered index as a position.
        // Without tooltips or lines there are none.
        for (int i = 0; chart->tooltipAt && !chart->lines.isEmpty() && i < chart->count; ++i)
            columns.append({.area = plot.column(i), .tooltip = [chart, i] { return chart->tooltipAt(i); }});
        return columns;
    };
    return Painted{.height = height, .tooltipDelay = 0ms, .paint = paint, .regions = regions};
}

} // namespace tempi
