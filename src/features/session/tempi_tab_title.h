// Gives a page that stands in for its route, as the sign-in page does, a title of its own.
#pragma once

#include "ui/view/view.h"

namespace tempi {

struct TempiTabTitle {
    QString title;
    View child;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
