// The slim bar above every page of a signed-in user: the mark, identity masking, the theme and the account.
#pragma once

#include "ui/view/view.h"

namespace tempi {

struct TempiWindowChrome {
    QString email;
    Callback<> onLogout;
    View child;

    View build(Context context) const;
};

} // namespace tempi
