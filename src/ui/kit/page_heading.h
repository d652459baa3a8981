// The first line of a Page that has a title of its own.
#pragma once

#include "ui/view/view.h"

namespace tempi {

struct PageHeading {
    QString name;
    QString title;
    QString subtitle;
    /// At the right of the title.
    View trailing;

    View build(Context) const;
};

} // namespace tempi
