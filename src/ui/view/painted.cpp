/*
 * Draws a whole view through one given paint function and makes parts of it respond through hit
 * regions. Pointer, keyboard, tooltips and screen reader labels share one cached list of regions,
 * which is computed when first needed and dropped when the inputs or the layout change. The
 * hovered and the chosen region are kept as indexes into that list. They can outlive the list they
 * were taken from, so they are looked up through region(), which checks the range.
 */
#include "ui/view/painted.h"

#include <QKeyEvent>
#include <QRegion>

#include "ui/view/input_element.h"
#include "ui/view/view_host.h"

namespace tempi {
namespace {

constexpr auto kAnimationStep = 33ms;

class PaintedElement : public InputElement {
    const Painted& given() const { return inputs<Painted>(); }
    QAccessible::Role role() const override { return QAccessible::Graphic; }

    void viewChanged(const View& old) override {
        regions_.reset();
        // An empty key always paints again. The regions are dropped even when the key is the same,
        // since their function may have captured new values.
        if (given().paintKey.isEmpty() || given().paintKey != old.as<Painted>()->paintKey) widget()->update();
    }

    void build() override {
        // Without regions there is nothing to point at, so the mouse passes through to what holds
        // this view.
        widget()->setAttribute(Qt::WA_TransparentForMouseEvents, !given().regions);
        // A click takes the focus too, so that the keys which follow it reach this view and what holds it.
        widget()->setFocusPolicy(given().regions ? Qt::StrongFocus : Qt::NoFocus);
        // While the view has the focus, its name may be the label of the region chosen with the
        // arrow keys, which a new build must not overwrite.
        if (!widget()->hasFocus() && widget()->accessibleName() != given().label)
            widget()->setAccessibleName(given().label);
        // A running timer is left alone, so frequent builds do not keep pushing back its next
        // step.
        if (!given().animated || !context().isActive())
            animation_.stop();
        else if (!animation_.isActive())
            animation_.startPeriodic(kAnimationStep, [this] { paintAgain(); });
    }

    void paintAgain() {
        if (given().animatedAreas.isEmpty()) return widget()->update();
        QRegion parts;
        // Rounded outwards, so that fractional edges are painted again too.
        for (const QRectF& area : given().animatedAreas) parts += area.toAlignedRect();
        widget()->update(parts);
    }

    void stopping() override {
        // The timer's callback captures `this`, so it must stop before the element goes.
        animation_.stop();
        host().tooltips().release(*this);
        InputElement::stopping();
    }

    QSize arrange(Constraints constraints) override {
        // The regions are computed from the size, which may change here.
        regions_.reset();
        const QSize room = constraints.fill({0, 0});
        // The width is settled first, because `heightForWidth` needs the final one. That function
        // takes precedence over a given `height`.
        const int width = constraints.fit({given().width.value_or(room.width()), 0}).width();
        return {width, given().heightForWidth ? given().heightForWidth(width) : given().height.value_or(room.height())};
    }

    void placed() override {
        InputElement::placed();
        // The text is looked up anew when asked for, from the hovered region or else from the
        // chosen one.
        host().tooltips().refresh(*this, [this] { return tooltipOf(region(hovered_ >= 0 ? hovered_ : target_)); });
    }

    bool paints() const override { return bool(given().paint); }

    void paint(QPainter& painter) override {
        if (!given().paint) return;
        // An index that no longer fits the list becomes -1, so the painter never gets one without
        // a region.
        const int hovered = region(hovered_) ? hovered_ : -1;
        const int focused = showsFocus() && region(target_) ? target_ : -1;
        const HitRegion* marked = region(hovered >= 0 ? hovered : focused);
        const QRect exposed = paintArea();
        given().paint(painter, {size(), widget()->devicePixelRatioF(), hovered, focused,
                                marked ? std::optional(marked->area) : std::nullopt,
                                exposed.contains(widget()->rect()) ? std::nullopt : std::optional<QRectF>(exposed)});
    }

    const QList<HitRegion>& regions() const {
        // An empty optional means not yet computed; an empty list is a valid result and is kept.
        if (!regions_) regions_ = given().regions ? given().regions(size()) : QList<HitRegion>();
        return *regions_;
    }

    const HitRegion* region(int index) const {
        return index >= 0 && index < regions().size() ? &regions()[index] : nullptr;
    }

    int indexAt(QPointF point) const {
        // Searches from the back, so the last of overlapping regions wins. The index runs down to
        // -1 when none contains the point.
        int index = int(regions().size()) - 1;
        while (index >= 0 && !regions()[index].area.contains(point)) --index;
        return index;
    }

    QRect inWindow(const HitRegion& hit) const { return hit.area.toAlignedRect().translated(bounds().topLeft()); }
    Gestures gestures() const override { return region(target_) ? region(target_)->gestures : Gestures{}; }
    // A press between the regions leaves -1; the next arrow key, left or right, is then clamped to
    // region 0.
    void aim(const Pointer& pointer) override { target_ = indexAt(pointer.local); }
    void lookChanged() override { widget()->update(); }

    void hover(const std::optional<Pointer>& pointer) override {
        const int index = pointer ? indexAt(pointer->local) : -1;
        // Moving within one region ends here, so the tooltip is not requested again at every move.
        if (std::exchange(hovered_, index) == index) return;
        const HitRegion* hit = region(index);
        showCursor(hit && hit->gestures.onTap ? std::optional(Qt::PointingHandCursor) : std::nullopt);
        // During a press the tooltip is taken away instead of shown.
        explain(isPressed() ? nullptr : hit);
        widget()->update();
    }

    static QString tooltipOf(const HitRegion* hit) { return hit && hit->tooltip ? hit->tooltip() : QString(); }

    void explain(const HitRegion* hit) {
        const QString text = tooltipOf(hit);
        if (text.isEmpty())
            host().tooltips().release(*this);
        else
            host().tooltips().request(*this, text, inWindow(*hit), given().tooltipDelay);
    }

    bool keyPressed(const QKeyEvent& event) override {
        // Also guards the clamp below, whose upper bound would be -1 for an empty list.
        if (regions().isEmpty()) return false;
        const int step = event.key() == Qt::Key_Right ? 1 : (event.key() == Qt::Key_Left ? -1 : 0);
        // Other keys act on the chosen region as if at its centre.
        if (step == 0) return region(target_) && activateByKey(event, region(target_)->area.center());

        // Stops at the ends: with three regions, Right on index 2 stays at 2, and the key still
        // counts as handled.
        target_ = std::clamp(target_ + step, 0, int(regions().size()) - 1);
        // The widget has one accessible name, so it takes on the label of the chosen region.
        widget()->setAccessibleName(region(target_)->label);
        reveal(inWindow(*region(target_)));
        explain(region(target_));
        widget()->update();
        return true;
    }

    void describe(QList<Sight>& sights) override {
        // The view itself comes first, then its regions, moved from local to window coordinates.
        sights.append({.name = given().name, .label = given().label, .bounds = bounds(), .element = this});
        for (const HitRegion& hit : regions())
            sights.append({.name = hit.name, .label = hit.label, .bounds = inWindow(hit), .element = this});
    }

    mutable std::optional<QList<HitRegion>> regions_;
    int hovered_ = -1;
    /// The region that the last press or the keyboard chose.
    int target_ = 0;
    Timer animation_;
};

} // namespace

std::shared_ptr<Element> Painted::createElement() {
    return std::make_shared<PaintedElement>();
}

} // namespace tempi
