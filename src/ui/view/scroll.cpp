/*
 * Scrolls by moving one content widget inside a smaller one. The scroll bar's value is the only
 * record of the position, even while the bar is hidden: wheel, keys and bringIntoSight change it
 * through scrollBy, and its signal moves the content. Layout comes in two steps, with arrange
 * measuring the content and placed then setting the sizes and the range of the bar.
 */
#include "ui/view/scroll.h"

#include <QCommonStyle>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "ui/view/view_host.h"
#include "ui/view/widget_element.h"

namespace tempi {
namespace {

constexpr int kShortestThumb = 28;
constexpr int kLineStep = 28;
constexpr int kRevealMargin = 8;

/// A rounded thumb in a grey that suits every theme, with neither groove nor arrows.
class ThinBarStyle : public QCommonStyle {
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent) return 0; // The length of the arrow buttons.
        return metric == PM_ScrollBarSliderMin ? kShortestThumb : QCommonStyle::pixelMetric(metric, option, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const bool lit = option->state & (State_MouseOver | State_Sunken);
        // The bar is 10 thick, so the thumb is 4 wide with radius 2, or 6 wide with radius 3 when
        // lit; either way its ends are half circles.
        const int inset = lit ? 2 : 3;
        const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(128, 137, 156, lit ? 230 : 150));
        painter->drawRoundedRect(thumb.adjusted(inset, inset, -inset, -inset), 5 - inset, 5 - inset);
    }
};

class ScrollElement : public WidgetElement {
    const Scroll& given() const { return inputs<Scroll>(); }
    bool isVertical() const { return given().axis == Qt::Vertical; }
    // These helpers pick the scrolling axis, so the code below works for both directions.
    int along(QPoint point) const { return isVertical() ? point.y() : point.x(); }
    int along(QSize size) const { return isVertical() ? size.height() : size.width(); }
    QPoint step(int distance) const { return isVertical() ? QPoint(0, distance) : QPoint(distance, 0); }
    QWidget* content() const override { return content_; }

    void started() override {
        WidgetElement::started();
        content_ = new QWidget(widget());
        content_->setMouseTracking(true);
        // It paints nothing of its own, so growing or shrinking with its content repaints only what was uncovered;
        // what its children change, move or uncover they repaint themselves.
        content_->setAttribute(Qt::WA_StaticContents);
        // Created after the content, so it lies above it.
        bar_ = new QScrollBar(widget());
        auto* style = new ThinBarStyle;
        // QWidget::setStyle does not take ownership, so the parent is what deletes the style.
        style->setParent(widget());
        bar_->setStyle(style);
        bar_->setAttribute(Qt::WA_Hover);
        // The style paints only the thumb, so the content beneath has to show through around it.
        bar_->setAttribute(Qt::WA_OpaquePaintEvent, false);
        bar_->setContextMenuPolicy(Qt::NoContextMenu);
        bar_->setSingleStep(kLineStep);
        // With `content_` as the receiver, the connection ends when that widget is destroyed.
        QObject::connect(bar_, &QScrollBar::valueChanged, content_, [this](int value) { scrolledTo(value); });
    }

    void build() override {
        bar_->setOrientation(given().axis);
        setChild(given().child);
    }

    QSize arrange(Constraints constraints) override {
        const Insets padding = given().padding;
        // Along the axis the child may grow without limit; across it the given constraints still
        // hold.
        Constraints inner = constraints;
        (isVertical() ? inner.max.rheight() : inner.max.rwidth()) = kUnbounded;
        if (onlyChild()) onlyChild()->moveTo({padding.left, padding.top});
        // The padding is taken off the room before the child is measured and added back to the
        // result, so `extent_` includes it.
        extent_ = WidgetElement::arrange(inner.inset(padding)) + padding.size();
        // A sideways bar has a line of its own under the content, which it would otherwise hide.
        if (!isVertical() && given().showsBar && extent_.width() > constraints.max.width())
            return extent_ + QSize(0, kScrollBarThickness);
        return extent_;
    }

    void placed() override {
        const QSize view = size();
        content_->resize(extent_);
        bar_->setPageStep(along(view));
        // Content 1000 long in a view of 400 gives a maximum of 600. When the content shrinks, Qt
        // lowers a value beyond the new maximum, and the signal moves the content back into range.
        bar_->setMaximum(std::max(0, along(extent_) - along(view)));
        // Only the sight of the bar depends on this; its range and value go on working.
        bar_->setVisible(given().showsBar && bar_->maximum() > 0);
        placeBar();
        // Comes last, when the content already has its new size and position.
        WidgetElement::placed();
    }

    void placeBar() {
        const QSize area = size();
        if (isVertical())
            return bar_->setGeometry(area.width() - kScrollBarThickness, 0, kScrollBarThickness, area.height());
        bar_->setGeometry(0, area.height() - kScrollBarThickness, area.width(), kScrollBarThickness);
    }

    void scrolledTo(int value) {
        // The content moves against the value: at 120 its top lies at -120.
        content_->move(-step(value));
        host().requestFrame();
    }

    bool scrollBy(int distance) {
        const int before = bar_->value();
        bar_->setValue(before + distance);
        // The bar limits the value to its range, so at either end this is false and the event
        // counts as not handled.
        return bar_->value() != before;
    }

    bool handle(QEvent& event) override {
        if (event.type() == QEvent::Wheel) return turn(static_cast<QWheelEvent&>(event));
        if (event.type() != QEvent::KeyPress || !isVertical()) return false;
        switch (static_cast<QKeyEvent&>(event).key()) {
        // A page less one line, so that 28 pixels of the old view stay in sight: 372 for a view of
        // 400.
        case Qt::Key_PageDown: return scrollBy(bar_->pageStep() - kLineStep);
        case Qt::Key_PageUp: return scrollBy(kLineStep - bar_->pageStep());
        default: return false;
        }
    }

    bool turn(const QWheelEvent& event) {
        constexpr int kLinesPerNotch = 3;
        QPoint delta = event.pixelDelta();
        // Devices without pixel deltas report angles: one notch of 120 gives 120 * 28 * 3 / 120 =
        // 84 pixels. Multiplying first keeps the small steps of fine wheels, which would otherwise
        // round to nothing.
        if (delta.isNull()) delta = event.angleDelta() * kLineStep * kLinesPerNotch / QWheelEvent::DefaultDeltasPerStep;
        // Turning the wheel away gives a positive delta and must lower the value, hence the minus.
        // Shift swaps the axes, so a plain wheel can scroll sideways.
        return scrollBy(-along(event.modifiers() & Qt::ShiftModifier ? delta.transposed() : delta));
    }

    QRect bringIntoSight(QRect area) override {
        const int start = along(area.topLeft() - bounds().topLeft()) - kRevealMargin;
        const int beyond = start + along(area.size()) + 2 * kRevealMargin - along(size());
        const int before = bar_->value();
        // In a view of 400, an area 40 long at 500 has start 492 and beyond 148, so it scrolls by
        // 148 and ends 8 before the edge. An area at -50 gives -58 and scrolls back. One too long
        // for the view stops at its start, and one already in sight with its margins moves
        // nothing.
        scrollBy(std::min(start, std::max(0, beyond)));
        // Uses the distance really scrolled, which is shorter where the bar reached its end, so
        // the result is where the area now lies.
        return area.translated(step(before - bar_->value()));
    }

    // Both widgets are children of widget(), which deletes them.
    QWidget* content_ = nullptr;
    QScrollBar* bar_ = nullptr;
    QSize extent_{0, 0};
};

} // namespace

std::shared_ptr<Element> Scroll::createElement() {
    return std::make_shared<ScrollElement>();
}

} // namespace tempi
