// The pages of the routes "/account" and "/account/callback".
#pragma once

#include "core/text.h"
#include "ui/view/view.h"

namespace tempi {

/// The account page of whoever is signed in, else the sign-in page; it follows sign-ins and sign-outs.
struct TempiIdentityAccountHost {
    /// Whether the backend client was started.
    bool backendReady = false;
    OptionalText invitationId;

    static std::shared_ptr<ViewState> createState();
};

/// Says that an e-mailed account link cannot be completed in this program.
struct TempiIdentityCallbackHost {
    bool backendReady = false;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
