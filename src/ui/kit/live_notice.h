// A message that screen readers say as soon as it appears or changes, wherever the focus is.
#pragma once

#include "ui/kit/theme.h"

namespace tempi {

/// A Notice that is announced. Without a text it shows nothing.
struct LiveNotice {
    QString text;
    Tone tone = Tone::info;
    /// A button at its end, say.
    View action;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
