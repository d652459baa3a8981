// A page that only says where things stand and what can be done next.
#pragma once

#include "ui/kit/icon.h"
#include "ui/kit/theme.h"

namespace tempi {

struct TempiStatusPage {
    QString name;
    Icons icon = Icons::none;
    Tone tone = Tone::neutral;
    QString title;
    QString message;
    bool busy = false;
    Views actions;

    View build(Context context) const;
};

/// Opens "/my".
struct TempiHomeButton {
    View build(Context context) const;
};

} // namespace tempi
