// What stands beside the sign-in form: the product's name, its purpose, and a drawing of a team's day.
#pragma once

#include "ui/view/view.h"

namespace tempi {

struct TempiWelcomePanel {
    View build(Context context) const;
};

} // namespace tempi
