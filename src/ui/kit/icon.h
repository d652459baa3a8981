// The icons of the bundled icon font, under the font's own names: Icons::chevron_left. A name that is a keyword takes
// a trailing underscore: Icons::delete_.
#pragma once

#include <QColor>
#include <QFont>

#include "ui/view/view.h"

class QPainter;

namespace tempi {

enum class Icons : char32_t {
    none = 0,
#include "icon_names.inc"
};

/// Without a colour it takes that of the text around. Icons::none shows nothing.
struct Icon {
    Icons icon = Icons::none;
    int size = 18;
    QColor color;

    View build(Context context) const;
};

/// The icon font at `size` pixels, as icons are painted.
QFont iconFont(int size);

/// Paints `icon` as large as the shorter side of `area`, in its middle.
void paintIcon(QPainter& painter, Icons icon, const QRectF& area, const QColor& color);

/// A small disc, for a state or a legend.
struct Dot {
    QColor color;
    int size = 8;

    View build(Context) const;
};

} // namespace tempi
