// What the elements that take input have in common: the pointer, the keyboard focus and the cursor.
#pragma once

#include "ui/view/gestures.h"
#include "ui/view/widget_element.h"

class QKeyEvent;

namespace tempi {

class InputElement : public WidgetElement {
protected:
    bool handle(QEvent& event) override;

    virtual Gestures gestures() const = 0;
    virtual bool keyPressed(const QKeyEvent& event) = 0;

    /// The pointer moved over this element, or left it.
    virtual void hover(const std::optional<Pointer>& pointer) = 0;

    /// A press began at `pointer`, before the gestures are asked for.
    virtual void aim([[maybe_unused]] const Pointer& pointer) {}

    /// Being pressed, focused or enabled has changed.
    virtual void lookChanged() = 0;

    bool isPressed() const { return recognizer_.isPressed(); }

    /// The focus shows only when the keyboard brought it here.
    bool showsFocus() const { return focusFromKeyboard_ && widget()->hasFocus(); }

    Pointer pointerAt(QPointF local, Qt::KeyboardModifiers modifiers = {}) const;
    void showCursor(std::optional<Qt::CursorShape> shape) const;

    /// Enter and Space tap at `local`; the menu key is the secondary tap.
    bool activateByKey(const QKeyEvent& event, QPointF local) const;

private:
    bool handleMouse(const QMouseEvent& event);

    GestureRecognizer recognizer_{[this] { return isLive() ? gestures() : Gestures{}; }};
    bool focusFromKeyboard_ = false;
};

} // namespace tempi
