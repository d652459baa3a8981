// The page of someone who is not signed in.
#pragma once

#include "access/tempi_session_controller.h"
#include "ui/view/view.h"

namespace tempi {

/// It offers the ways in when it has both a controller and `onSignedIn`. A new account goes on to "/account".
struct TempiAuthRequiredPage {
    QString name = u"tempi-sign-in"_s;
    QString nextPath;
    QString message;
    /// A sign-in is being completed: the forms are at rest.
    bool waiting = false;
    std::shared_ptr<TempiSupabaseSessionController> controller;
    Callback<> onSignedIn;

    View build(Context context) const;
};

} // namespace tempi
