// The frosted, shadowed panel that dialogs, sheets, menus and messages are set on.
#pragma once

#include <QImage>

#include "ui/view/view.h"

namespace tempi {

/// The page as it was when an overlay opened, blurred. A live blur would repaint the page at every caret blink.
struct Frost {
    QImage blurred;

    static Frost of(const Context& context);
};

struct FloatingPanel {
    QString name;
    /// Without one the panel is opaque.
    Frost frost;
    QColor fill;
    QColor border;
    double radius = 16;
    /// For a sheet, whose lower corners are square.
    bool restsOnBottom = false;
    Insets padding;
    View child;

    View build(Context context) const;
};

} // namespace tempi
