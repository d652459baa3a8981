/*
 * Turns the inputs of an Interactive into gestures, keys, hover, tooltips and accessibility.
 * Events arrive through InputElement, which asks `gestures()` for the callbacks and calls `hover`
 * and `lookChanged` back. With a builder, a changed look marks the element for a build, and
 * `build` hands the builder the current Interaction.
 */
#include "ui/view/interactive.h"

#include <QWheelEvent>

#include "ui/view/input_element.h"
#include "ui/view/view_host.h"

namespace tempi {
namespace {

class InteractiveElement : public InputElement {
    const Interactive& given() const { return inputs<Interactive>(); }
    bool isTappable() const { return given().onTap || given().onTapAt; }
    bool isChecked() const override { return given().checked; }
    bool isMixed() const override { return given().mixed; }

    QAccessible::Role role() const override {
        // With neither a tap nor a label it is a mere group to a screen reader, whatever role was
        // given.
        return isTappable() || !given().label.isEmpty() ? given().role : QAccessible::Grouping;
    }

    void started() override {
        InputElement::started();
        if (!given().autofocus) return;
        // By the end of the frame another input root may be in charge; a widget outside it must
        // not take the focus.
        context().afterFrame([this] {
            if (host().inputRoot().widget()->isAncestorOf(widget())) widget()->setFocus(Qt::OtherFocusReason);
        });
    }

    void viewChanged(const View& old) override {
        // The next request comes with the next entering, so a new text does not show while the
        // pointer stays.
        if (old.as<Interactive>()->tooltip != given().tooltip) host().tooltips().release(*this);
    }

    void build() override {
        // A secondary tap alone needs the focus too, or the menu key could not reach it.
        widget()->setFocusPolicy(isTappable() || given().onSecondaryTap ? Qt::StrongFocus : Qt::NoFocus);
        if (const QString spoken = given().label.isEmpty() ? given().tooltip : given().label;
            widget()->accessibleName() != spoken)
            widget()->setAccessibleName(spoken);
        // With no cursor given and nothing to tap, the empty value passes through and unsets the
        // cursor.
        showCursor(given().cursor || !isTappable() ? given().cursor : Qt::PointingHandCursor);
        if (!given().builder) return setChild(given().child);

        const bool enabled = widget()->isEnabled() && (isTappable() || given().onDrag);
        const Interaction interaction{hovered_, isPressed(), showsFocus(), enabled};
        setChild(buildSafely([&] { return given().builder(interaction); }));
    }

    void stopping() override {
        host().tooltips().release(*this);
        InputElement::stopping();
    }

    Gestures gestures() const override {
        Callback<Pointer> onTap = given().onTapAt;
        // When both are given, `onTap` replaces `onTapAt`.
        if (given().onTap) onTap = [plain = given().onTap](const Pointer&) { plain(); };
        return {onTap, given().onDoubleTap, given().onSecondaryTap, given().onDrag};
    }

    bool handle(QEvent& event) override {
        if (event.type() != QEvent::Wheel) return InputElement::handle(event);
        return given().onWheel && given().onWheel(static_cast<QWheelEvent&>(event));
    }

    bool keyPressed(const QKeyEvent& event) override {
        // `onKey` goes first: by answering true it keeps Enter and Space from tapping.
        return (given().onKey && given().onKey(event)) || activateByKey(event, widget()->rect().center());
    }

    void hover(const std::optional<Pointer>& pointer) override {
        // Leave and Hide may both come; the second is not reported.
        if (given().onHover && (pointer || hovered_)) given().onHover(pointer);
        // Moves within the element end here, so the tooltip is not asked for again and nothing is
        // rebuilt.
        if (std::exchange(hovered_, pointer.has_value()) == pointer.has_value()) return;
        if (!hovered_)
            host().tooltips().release(*this);
        else if (!given().tooltip.isEmpty())
            host().tooltips().request(*this, given().tooltip, visibleBounds(), given().tooltipDelay);
        lookChanged();
    }

    void lookChanged() override {
        if (given().builder) markForBuild();
    }

    void describe(QList<Sight>& sights) override {
        sights.append({given().name, {}, given().label, given().tooltip, bounds(), this});
    }

    bool hovered_ = false;
};

} // namespace

std::shared_ptr<Element> Interactive::createElement() {
    return std::make_shared<InteractiveElement>();
}

} // namespace tempi
