// The product's mark, and the panels that stand in while a page is not ready.
#pragma once

#include "ui/view/view.h"

class QPainter;

namespace tempi {

void paintTempiMark(QPainter& painter, const QRectF& square);

struct TempiBrandMark {
    /// Adds what the console is for under the name.
    bool dashboard = false;
    int size = 28;
    bool showLabel = true;

    View build(Context) const;
};

/// A status panel that waits, or, not busy, says that something is out of reach.
struct TempiLoadingPanel {
    QString name;
    QString title;
    QString message;
    QString detail;
    bool busy = true;
    View action;

    View build(Context context) const;
};

/// A whole page holding the mark and a loading panel.
struct TempiLoadingScaffold {
    QString name;
    QString title;
    QString message;
    QString detail;
    bool busy = true;
    View action;

    View build(Context) const;
};

} // namespace tempi
