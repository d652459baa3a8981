// Views that own a widget around their child, which they therefore clip.
#pragma once

#include <QBrush>

#include "ui/view/view.h"

namespace tempi {

/// A filled, bordered, rounded rectangle behind its child.
struct Surface {
    QString key;
    QString name;
    QBrush fill;
    QColor border;
    double borderWidth = 1;
    double radius = 0;
    Insets padding;
    View child;

    static std::shared_ptr<Element> createElement();
};

/// Fades, disables, or takes out of the pointer's reach, a whole subtree.
struct Layer {
    QString key;
    QString name;
    double opacity = 1;
    bool enabled = true;
    bool ignoresPointer = false;
    View child;

    static std::shared_ptr<Element> createElement();
};

/// Keeps its child's state while it is hidden. A hidden subtree takes no room and is inactive (Context::isActive).
struct Kept {
    QString key;
    bool shown = true;
    View child;

    static std::shared_ptr<Element> createElement();
};

} // namespace tempi
