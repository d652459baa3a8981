/*
 * Keeps a scale and a shift for its child, changes them from the wheel and from drags, and lays
 * the child out accordingly. Both ways in pass the new shift through keptInFrame(), and Magnified
 * applies the same limit at layout, so a shift kept from a larger frame is still held within a
 * smaller one.
 */
#include "ui/kit/tempi_zoomable.h"

#include <cmath>

#include <QWheelEvent>

#include "core/numbers.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr double kZoomPerNotch = 1.25;

/// `shift` is how far the child's centre lies from the frame's.
QPointF keptInFrame(QPointF shift, QSize frame, double scale) {
    // Half of what overflows can go to each side: a frame 400 wide at scale 1.5 has a child of
    // 600, so the shift stays within 100 either way. At scale 1 or less the slack is 0, which
    // centres the child.
    const QSizeF slack = QSizeF(frame) * std::max(0.0, scale - 1) / 2;
    return {clamp(shift.x(), -slack.width(), slack.width()), clamp(shift.y(), -slack.height(), slack.height())};
}

struct Magnified {
    double scale = 1;
    QPointF shift;
    View child;

    QSize arrange(Constraints constraints, LayoutChildren placed) const {
        const QSize frame = constraints.fill({0, 0});
        for (const LayoutChild& content : placed) {
            // The child is laid out at the enlarged size rather than painted larger.
            const QSize size = content.layout(Constraints::tight(frame * scale));
            content.moveTo(alignedIn(frame, size, Qt::AlignCenter) + keptInFrame(shift, frame, scale).toPoint());
        }
        return frame;
    }
};

class ZoomableState : public StateOf<TempiZoomable> {
    QSize frame() const { return context().bounds().size(); }

    bool zoom(const QWheelEvent& event) {
        // A fraction of a notch, as fine wheels and touchpads send, zooms by the matching
        // fraction.
        const double notches = event.angleDelta().y() / double(QWheelEvent::DefaultDeltasPerStep);
        const double scale = clamp(scale_ * std::pow(kZoomPerNotch, notches), inputs().minScale, inputs().maxScale);
        // Measured from the frame's centre, as shift_ is.
        const QPointF pointer = event.position() - QRectF(QPointF(), frame()).center();
        // Keeps the point under the pointer in place: with the pointer at 100, no shift and a
        // scale going from 1 to 1.25, the shift becomes 100 - 125 = -25. It needs the old scale_,
        // so it comes before that changes. At a limit the ratio is 1 and nothing moves.
        shift_ = keptInFrame(pointer + (shift_ - pointer) * scale / scale_, frame(), scale);
        set(scale_, scale);
        return true;
    }

    void pan(const Drag& drag) {
        // Each step is worked out from the shift at the start of the drag and the whole distance
        // since, so steps that were cut at an edge do not add up.
        if (drag.phase == Drag::Phase::started) shiftBeforeDrag_ = shift_;
        set(shift_, keptInFrame(shiftBeforeDrag_ + drag.to.local - drag.from.local, frame(), scale_));
    }

    View build(Context) override {
        return Interactive{.role = QAccessible::Graphic,
                           .cursor = scale_ > 1 ? Qt::OpenHandCursor : Qt::ArrowCursor,
                           .onDrag = [this](const Drag& drag) { pan(drag); },
                           .onWheel = [this](const QWheelEvent& event) { return zoom(event); },
                           .child = Magnified{scale_, shift_, inputs().child}};
    }

    double scale_ = 1;
    QPointF shift_;
    QPointF shiftBeforeDrag_;
};

} // namespace

std::shared_ptr<ViewState> TempiZoomable::createState() {
    return std::make_shared<ZoomableState>();
}

} // namespace tempi
