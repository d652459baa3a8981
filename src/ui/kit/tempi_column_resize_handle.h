// The grip at the right edge of a column's heading, which widens or narrows the column by mouse and by keyboard.
#pragma once

#include "ui/kit/tempi_matrix_preferences.h"
#include "ui/view/state.h"

namespace tempi {

inline constexpr int kColumnResizeHandleWidth = 24;
/// A press of an arrow key, and a step of a screen reader's increase or decrease.
inline constexpr double kColumnResizeStep = 16;
/// What a double click gives a column that has no width of its own, the first one included.
inline constexpr double kColumnResetWidth = 156;

/// A drag reports each move; a press of an arrow key and a double click each set a width and commit at once. Holding an
/// arrow key down steps once: its repeats are ignored.
struct TempiColumnResizeHandle {
    QString key;
    QString name;
    double width = 0;
    int height = 48;
    /// What a double click gives back.
    double resetWidth = kColumnResetWidth;
    /// The steps and the double click stay within these.
    double minWidth = kMatrixMinWidth;
    double maxWidth = kMatrixMaxWidth;
    /// Sets the column to an absolute width.
    Callback<double> onResize;
    /// Adds a horizontal distance to the current width.
    Callback<double> onDrag;
    /// Saves what the user has set.
    Callback<> onCommit;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
