// The e-mail and password form.
#pragma once

#include "access/tempi_session_controller.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiLoginFallback {
    std::shared_ptr<TempiSupabaseSessionController> controller;
    Callback<> onSignedIn;
    Callback<bool> onBusy;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
