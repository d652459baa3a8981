// What shows while the backend client is not ready: it tries once by itself, then offers to try again.
#pragma once

#include "ui/view/view.h"

namespace tempi {

struct TempiAgentConnectBootstrapGate {
    QString title;
    QString subtitle;
    QString failureText;
    /// Whoever started the client. The parent then shows something else.
    Callback<> onReady;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
