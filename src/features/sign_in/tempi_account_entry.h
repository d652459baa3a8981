// The ways in: the password form, and the account forms where the backend offers them.
#pragma once

#include "access/identity/tempi_account_auth.h"
#include "access/tempi_session_controller.h"
#include "ui/view/view.h"

namespace tempi {

/// Without a service it is the password form alone.
struct TempiAccountEntryPanel {
    std::shared_ptr<TempiSupabaseSessionController> controller;
    std::shared_ptr<TempiAccountAuthService> service;
    Callback<> onSignedIn;
    Callback<> onRegistered;

    static std::shared_ptr<ViewState> createState();
};

/// The panel with its service, which it loads once. Either success ends an explicit logout.
struct TempiIdentityEntryOptions {
    std::shared_ptr<TempiSupabaseSessionController> controller;
    Callback<> onSignedIn;
    Callback<> onRegistered;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
