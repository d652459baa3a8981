// Lets the wheel zoom a view around the pointer, and a drag move it.
#pragma once

#include "ui/view/view.h"

namespace tempi {

/// Fills the room it is given. Its child never leaves the frame, and is centred while smaller.
struct TempiZoomable {
    QString key;
    double minScale = 1;
    double maxScale = 1;
    View child;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
