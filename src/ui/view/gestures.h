// Turns presses, moves and releases into taps and drags.
#pragma once

#include <QPointF>

#include "core/clock.h"

class QMouseEvent;
class QPointerEvent;

namespace tempi {

struct Pointer {
    /// In the view that reports it.
    QPointF local;
    /// In the window: where a menu opens.
    QPoint window;
    Qt::KeyboardModifiers modifiers;
    /// A finger or a pen, which Qt reports as a mouse too.
    bool touch = false;
};

/// From a finger or a pen.
bool isTouch(const QPointerEvent& event);

struct Drag {
    enum class Phase { started, moved, ended };

    Phase phase;
    Pointer from;
    Pointer to;
};

/// Beside `onDoubleTap`, a tap is reported only once a second one can no longer come.
struct Gestures {
    Callback<Pointer> onTap;
    Callback<Pointer> onDoubleTap;
    Callback<Pointer> onSecondaryTap;
    Callback<Drag> onDrag;
};

class GestureRecognizer {
public:
    /// `current` is asked at each step, so that a rebuild in the middle of a gesture is followed.
    explicit GestureRecognizer(std::function<Gestures()> current) : current_(std::move(current)) {}

    /// Whether the event belonged to a gesture. `inside` tells whether the pointer is still on the target.
    bool handle(const QMouseEvent& event, const Pointer& pointer, bool inside);

    /// Call it while `current` still answers for the last press: one far from a waiting tap reports that tap at once.
    void beforePress(const Pointer& pointer);

    bool isPressed() const { return button_ != Qt::NoButton; }

private:
    bool press(Qt::MouseButton button, const Pointer& pointer);
    void move(const Pointer& pointer);
    void release(const Pointer& pointer, bool inside);
    void tap(const Pointer& pointer);
    void report(const Pointer& pointer) const;
    void drag(Drag::Phase phase, const Pointer& pointer) const;

    std::function<Gestures()> current_;
    Qt::MouseButton button_ = Qt::NoButton;
    Pointer pressedAt_;
    bool dragging_ = false;
    Timer lonelyTap_;
};

} // namespace tempi
