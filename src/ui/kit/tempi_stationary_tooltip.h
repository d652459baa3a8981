// A longer explanation that appears beside its view once the pointer has been still for a second.
#pragma once

#include "ui/view/view.h"

namespace tempi {

/// It hides at any move, press, scroll or resize, and when the program goes to the back.
struct TempiStationaryTooltip {
    QString key;
    /// Lines that begin with "SA :" or "SD :" have that prefix in bold.
    QString message;
    /// A change hides the panel and starts the wait again, as does one of the message.
    QString restartKey;
    View child;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
