/*
 * Draws a ring of coloured slices around a centre view and shows a tooltip for the slice under the
 * pointer. Painting and hit testing both take their angles from endsOf and their radius from
 * middleRadius, so the slice found is the slice drawn there. A hover stores the slice's index in
 * the state, and the next build hands it to the painter, which thickens that slice.
 */
#include <numbers>

#include <QPainter>

#include "ui/kit/charts.h"
#include "ui/kit/theme.h"
#include "ui/view/element.h"
#include "ui/view/view_host.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr double kThickness = 0.19;
constexpr double kHoverGrowth = 6;
constexpr double kGap = 0.004;
constexpr int kFullCircle = 360 * 16;
constexpr double kTurn = 2 * std::numbers::pi;

/// Where each slice ends, in turns clockwise from the top.
QList<double> endsOf(const QList<RingSlice>& slices) {
    double total = 0;
    QList<double> ends;
    // Negative values count as nothing, so the ends never fall, as the search in sliceAt needs.
    // Values 1 and 3 run to 1 and 4, then become 0.25 and 1.
    for (const RingSlice& slice : slices) ends.append(total += std::max(0.0, slice.value));
    for (double& end : ends) end = total > 0 ? end / total : 0;
    return ends;
}

double middleRadius(int size) {
    // Leaves room for the grown stroke: at size 100 the radius is 37.5, and a hovered stroke 25
    // wide reaches 50, just the edge.
    return (size - size * kThickness - kHoverGrowth) / 2;
}

void paintRing(QPainter& painter, QPointF center, const RingChart& chart, int hovered) {
    const double radius = middleRadius(chart.size);
    const QRectF circle(center - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    const QList<double> ends = endsOf(chart.slices);
    painter.setFont(TempiTextStyles::label().withWeight(700).font());
    for (int i = 0; i < ends.size(); ++i) {
        const double start = ends.value(i - 1);
        const double span = ends[i] - start;
        if (span <= 0) continue;
        // A lone full slice gets no gap, and a thin one gives up a quarter at most: a span of
        // 0.008 loses 0.002.
        const double gap = span < 1 ? std::min(kGap, span / 4) : 0;
        const double width = chart.size * kThickness + (i == hovered ? kHoverGrowth : 0);
        painter.setPen(QPen(chart.slices[i].color, width, Qt::SolidLine, Qt::FlatCap));
        // Qt counts from three o'clock and anticlockwise, hence the quarter turn and the minus
        // sign.
        painter.drawArc(circle, qRound((0.25 - start - gap / 2) * kFullCircle), -qRound((span - gap) * kFullCircle));
        // A label wider than its slice would run over the next one.
        if ((span - gap) * kTurn * radius < painter.fontMetrics().horizontalAdvance(chart.slices[i].label)) continue;

        const double angle = (start + span / 2) * kTurn;
        QRectF label(0, 0, 60, 20);
        label.moveCenter(center + radius * QPointF(std::sin(angle), -std::cos(angle)));
        painter.setPen(qGray(chart.slices[i].color.rgb()) > 150 ? Qt::black : Qt::white);
        painter.drawText(label, Qt::AlignCenter, chart.slices[i].label);
    }
}

class RingChartState : public StateOf<RingChart> {
    int sliceAt(QPointF local) const {
        const QPointF from = local - QPointF(inputs().size, inputs().size) / 2;
        // Tests the resting thickness, so the hover growth does not widen the target.
        if (std::abs(std::hypot(from.x(), from.y()) - middleRadius(inputs().size)) > inputs().size * kThickness / 2)
            return -1;
        // Zero at the top, growing clockwise; the added turn lifts the left half out of the
        // negatives, so nine o'clock goes from -0.25 to 0.75.
        const double turn = std::fmod(std::atan2(from.x(), -from.y()) / kTurn + 1, 1);
        const QList<double> ends = endsOf(inputs().slices);
        // The first end beyond the turn, which passes over empty slices: with ends 0.25, 0.25 and
        // 1, a turn of 0.25 finds index 2.
        const auto slice = std::ranges::upper_bound(ends, turn);
        return slice == ends.end() ? -1 : int(slice - ends.begin());
    }

    void hover(const std::optional<Pointer>& pointer) {
        const int slice = pointer ? sliceAt(pointer->local) : -1;
        // Moves within one slice stop here, so they neither set state nor ask for the tooltip
        // again.
        if (slice == hovered_) return;
        set(hovered_, slice);
        Element& here = *context().element();
        const QString text = inputs().slices.value(slice).tooltip;
        if (text.isEmpty())
            here.host().tooltips().release(here);
        else
            here.host().tooltips().request(here, text, QRect(pointer->window, QSize(1, 16)), 0ms);
    }

    View build(Context) override {
        QStringList spoken;
        for (const RingSlice& slice : inputs().slices) spoken.append(slice.tooltip);
        const View ring =
            Painted{.label = spoken.join(u", "),
                    .width = inputs().size,
                    .height = inputs().size,
                    .paint = [chart = inputs(), hovered = hovered_](QPainter& painter, const Canvas& canvas) {
                        paintRing(painter, canvas.area().center(), chart, hovered);
                    }};
        return Align{.child =
                         Interactive{.onHover = [this](const auto& pointer) { hover(pointer); },
                                     .child = Stack{.align = Qt::AlignCenter, .children = {ring, inputs().center}}}};
    }

    int hovered_ = -1;
};

} // namespace

std::shared_ptr<ViewState> RingChart::createState() {
    return std::make_shared<RingChartState>();
}

} // namespace tempi
