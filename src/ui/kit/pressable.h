// The ground of every control that is pressed: it shows hover, pressed, focus and disabled in one way everywhere.
#pragma once

#include "ui/kit/theme.h"
#include "ui/view/interactive.h"

namespace tempi {

/// Without `onTap` it is inert and looks at rest; a control that is then disabled says so with `dimmed`.
struct Pressable {
    QString key;
    QString name;
    QString label;
    QString tooltip;
    Duration tooltipDelay = kTooltipDelay;
    QAccessible::Role role = QAccessible::Button;
    bool checked = false;
    bool mixed = false;
    bool autofocus = false;
    bool dimmed = false;
    QColor fill = Qt::transparent;
    QColor border;
    /// The colour of the text and icons inside.
    QColor ink;
    double radius = kControlRadius;
    Insets padding;
    Callback<> onTap;
    Callback<Pointer> onSecondaryTap;
    View child;

    View build(Context context) const;
};

/// Explains its child after the pointer has rested on it.
struct Tooltip {
    QString text;
    Duration delay = kTooltipDelay;
    View child;

    View build(Context) const { return Interactive{.tooltip = text, .tooltipDelay = delay, .child = child}; }
};

} // namespace tempi
