// Makes any view answer the pointer and the keyboard. The kit's controls are made of this.
#pragma once

#include <QAccessible>

#include "ui/view/gestures.h"
#include "ui/view/tooltip.h"
#include "ui/view/view.h"

class QKeyEvent;
class QWheelEvent;

namespace tempi {

struct Interaction {
    bool hovered = false;
    bool pressed = false;
    /// Focused from the keyboard.
    bool focused = false;
    /// Something happens on a tap or a drag, and no Layer above disables it.
    bool enabled = false;
};

/// With `onTap` or `onTapAt` it is a tab stop that Enter and Space activate. What it does not use reaches its parent.
struct Interactive {
    QString key;
    QString name;
    /// What a screen reader says.
    QString label;
    QString tooltip;
    Duration tooltipDelay = kTooltipDelay;
    QAccessible::Role role = QAccessible::Button;
    bool checked = false;
    /// Partly checked, as a three-state check box is (Qt::PartiallyChecked).
    bool mixed = false;
    /// Takes the focus when it appears, even without being a tab stop.
    bool autofocus = false;
    std::optional<Qt::CursorShape> cursor;
    Callback<> onTap;
    Callback<Pointer> onTapAt;
    Callback<Pointer> onDoubleTap;
    Callback<Pointer> onSecondaryTap;
    Callback<Drag> onDrag;
    /// Each move, and nothing on leaving.
    Callback<std::optional<Pointer>> onHover;
    /// These answer whether they used the event. Keys that a focused descendant left arrive here too.
    std::function<bool(const QWheelEvent&)> onWheel;
    std::function<bool(const QKeyEvent&)> onKey;
    /// In place of `child`, for a look that follows the interaction.
    std::function<View(Interaction)> builder;
    View child;

    static std::shared_ptr<Element> createElement();
};

} // namespace tempi
