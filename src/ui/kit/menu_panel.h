// The pieces that every menu is drawn with, for those that need more than showMenu gives.
#pragma once

#include "ui/kit/floating_panel.h"

namespace tempi {

/// A menu's ground. Its rows scroll past `maxHeight`, and the arrows move among them.
struct MenuPanel {
    QString name;
    Frost frost;
    int maxHeight = kUnbounded;
    /// Around the rows.
    int padding = 6;
    View child;

    View build(Context context) const;
};

/// Keeps a menu where it opened against its opener: `anchor`, in the window's coordinates when it opened, moves with
/// the opener when a new size of the window moves it. A menu whose opener has gone closes.
struct TempiOpenerAnchor {
    Context opener;
    QRect anchor;
    std::function<View(QRect anchor)> builder;

    static std::shared_ptr<ViewState> createState();
};

/// The mark at the end of the row that is the current choice.
struct CurrentMark {
    View build(Context context) const;
};

} // namespace tempi
