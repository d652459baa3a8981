// What a walk can act on: the controls within reach that are on show and enabled, and what each of them takes.
#pragma once

#include "support/app/driver.h"

namespace tempi {

struct WalkTarget {
    Sight sight;
    /// The part of it in sight, in the window's coordinates.
    QRect area;
    bool taps = false;
    bool doubleTaps = false;
    bool secondaryTaps = false;
    bool drags = false;
    bool edits = false;

    /// Its name, else what it says.
    QString what() const;
};

/// In tree order, so that the same screen gives the same list.
QList<WalkTarget> targetsWithinReach(const Driver& app);

} // namespace tempi
