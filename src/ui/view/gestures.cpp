/*
 * Turns mouse events into taps, double taps, secondary taps and drags. A press records its button
 * and place, moves may turn it into a drag, and the release ends that drag or counts as a tap.
 * Where double taps are wanted, a first tap waits on a timer for a second one. The callbacks are
 * asked for anew at each step, so they may change in mid-gesture.
 */
#include "ui/view/gestures.h"

#include <QMouseEvent>

namespace tempi {
namespace {

constexpr int kDragDistance = 4;
constexpr int kDoubleTapDistance = 8;
constexpr auto kDoubleTapWindow = 300ms;

} // namespace

bool isTouch(const QPointerEvent& event) {
    const auto* device = event.pointingDevice();
    return device && device->type() != QInputDevice::DeviceType::Mouse &&
           device->type() != QInputDevice::DeviceType::TouchPad;
}

bool GestureRecognizer::handle(const QMouseEvent& event, const Pointer& pointer, bool inside) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    // Qt sends this in place of the second press; double taps are told by the timer in `tap`
    // instead.
    case QEvent::MouseButtonDblClick: return press(event.button(), pointer);
    case QEvent::MouseMove:
        // The release may have gone elsewhere, to a menu that opened meanwhile for instance.
        if (isPressed() && !(event.buttons() & button_)) release(pointer, false);
        if (!isPressed()) return false;
        move(pointer);
        return true;
    default:
        if (!isPressed() || event.button() != button_) return false;
        release(pointer, inside);
        return true;
    }
}

bool GestureRecognizer::press(Qt::MouseButton button, const Pointer& pointer) {
    const Gestures wanted = current_();
    const bool primary = button == Qt::LeftButton && (wanted.onTap || wanted.onDoubleTap || wanted.onDrag);
    if (!primary && !(button == Qt::RightButton && wanted.onSecondaryTap)) return false;
    button_ = button;
    pressedAt_ = pointer;
    dragging_ = false;
    return true;
}

void GestureRecognizer::move(const Pointer& pointer) {
    if (dragging_) return drag(Drag::Phase::moved, pointer);
    if (button_ != Qt::LeftButton || (pointer.window - pressedAt_.window).manhattanLength() < kDragDistance) return;
    // Without a drag callback the press stays a tap, however far it moves.
    dragging_ = bool(current_().onDrag);
    drag(Drag::Phase::started, pointer);
}

void GestureRecognizer::release(const Pointer& pointer, bool inside) {
    // The state is cleared before any callback runs, so events that a callback sets off find no
    // press in progress.
    const Qt::MouseButton button = std::exchange(button_, Qt::NoButton);
    if (std::exchange(dragging_, false)) return drag(Drag::Phase::ended, pointer);
    if (!inside) return;
    if (button == Qt::LeftButton) return tap(pressedAt_);
    if (const auto onSecondaryTap = current_().onSecondaryTap) onSecondaryTap(pressedAt_);
}

// Has to run before `handle` takes the press, while `pressedAt_` is still the waiting tap's place.
// A press more than 8 pixels away cannot complete a double tap, so the waiting tap is reported at
// once.
void GestureRecognizer::beforePress(const Pointer& pointer) {
    if (!lonelyTap_.isActive() || (pointer.window - pressedAt_.window).manhattanLength() <= kDoubleTapDistance) return;
    lonelyTap_.stop();
    report(pressedAt_);
}

void GestureRecognizer::tap(const Pointer& pointer) {
    const bool isSecond = lonelyTap_.isActive();
    lonelyTap_.stop();
    const auto onDoubleTap = current_().onDoubleTap;
    if (!onDoubleTap) return report(pointer);
    if (isSecond) return onDoubleTap(pointer);
    // The pointer is captured by value because another press may overwrite `pressedAt_` before the
    // timer fires.
    lonelyTap_.start(kDoubleTapWindow, [this, pointer] { report(pointer); });
}

void GestureRecognizer::report(const Pointer& pointer) const {
    if (const auto onTap = current_().onTap) onTap(pointer);
}

void GestureRecognizer::drag(Drag::Phase phase, const Pointer& pointer) const {
    if (const auto onDrag = current_().onDrag) onDrag({phase, pressedAt_, pointer});
}

} // namespace tempi
