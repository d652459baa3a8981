// The form that creates an account, signs in with an e-mailed code, or recovers an account.
#pragma once

#include "access/identity/tempi_account_auth.h"
#include "ui/view/view.h"

namespace tempi {

enum class TempiAccountAuthMode { register_, emailCode, recovery };

struct TempiAccountAuthForm {
    QString key;
    TempiAccountAuthMode mode = TempiAccountAuthMode::emailCode;
    std::shared_ptr<TempiAccountAuthService> service;
    Callback<> onCompleted;
    Callback<> onBack;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
