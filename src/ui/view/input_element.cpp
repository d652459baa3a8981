/*
 * Sorts the events of a widget into the hooks that a concrete element fills in. Mouse events
 * become a Pointer and pass through the recognizer, which picks the tap or drag to report from
 * `gestures()`; keys go to `keyPressed`, and moves, entering and leaving go to `hover`. A change
 * of press, focus or enabling ends in `lookChanged`.
 */
#include "ui/view/input_element.h"

#include <QKeyEvent>

#include "ui/view/view_host.h"

namespace tempi {
bool InputElement::handle(QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: return widget()->isEnabled() && handleMouse(static_cast<QMouseEvent&>(event));
    case QEvent::KeyPress: return widget()->isEnabled() && keyPressed(static_cast<QKeyEvent&>(event));
    case QEvent::Enter: {
        const auto& enter = static_cast<QEnterEvent&>(event);
        hover(Pointer{.local = enter.position(),
                      .window = widget()->mapTo(&host(), enter.position().toPoint()),
                      .touch = isTouch(enter)});
        return false;
    }
    case QEvent::Leave:
    case QEvent::Hide: hover({}); return false;
    case QEvent::FocusIn:
        // The focus that returns from a popup or with its window keeps the flag as it was, so a
        // focus shown before a menu opened shows again afterwards.
        if (const auto reason = static_cast<QFocusEvent&>(event).reason();
            reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            focusFromKeyboard_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        [[fallthrough]];
    case QEvent::FocusOut:
    case QEvent::EnabledChange: lookChanged(); return false;
    default: return false;
    }
}

bool InputElement::handleMouse(const QMouseEvent& event) {
    Pointer pointer = pointerAt(event.position(), event.modifiers());
    pointer.touch = isTouch(event);
    const bool inside = QRectF(widget()->rect()).contains(pointer.local);
    if (event.type() == QEvent::MouseMove) {
        // While a button is held, Qt keeps sending moves from outside the widget, so the hover has
        // to end here without waiting for a Leave.
        hover(inside ? std::optional(pointer) : std::nullopt);
    } else if (event.type() != QEvent::MouseButtonRelease) {
        // A second button would end the gesture of the first without a word.
        if (isPressed() && event.buttons() != event.button()) return true;
        // This order matters: a waiting tap is settled with the old target's gestures before `aim`
        // can change what `gestures()` answers.
        recognizer_.beforePress(pointer);
        aim(pointer);
    }

    // Comparing before and after tells whether this event began or ended a press, which also stops
    // the focus from showing.
    const bool wasPressed = isPressed();
    const bool handled = recognizer_.handle(event, pointer, inside);
    if (isPressed() != wasPressed) {
        focusFromKeyboard_ = false;
        lookChanged();
    }
    return handled;
}

Pointer InputElement::pointerAt(QPointF local, Qt::KeyboardModifiers modifiers) const {
    return {local, widget()->mapTo(&host(), local.toPoint()), modifiers};
}

// A widget's `cursor()` may be inherited from its parent, so WA_SetCursor tells whether this one
// has its own.
void InputElement::showCursor(std::optional<Qt::CursorShape> shape) const {
    const bool isSet = widget()->testAttribute(Qt::WA_SetCursor);
    if (shape && (!isSet || widget()->cursor().shape() != *shape))
        widget()->setCursor(*shape);
    else if (!shape && isSet)
        widget()->unsetCursor();
}

bool InputElement::activateByKey(const QKeyEvent& event, QPointF local) const {
    if (!widget()->hasFocus()) return false;
    Callback<Pointer> action;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: action = gestures().onTap; break;
    case Qt::Key_Menu: action = gestures().onSecondaryTap; break;
    default: break;
    }
    // A held key runs the action once, yet its repeats count as used and do not reach the parent.
    if (action && !event.isAutoRepeat()) action(pointerAt(local, event.modifiers()));
    return bool(action);
}

} // namespace tempi
