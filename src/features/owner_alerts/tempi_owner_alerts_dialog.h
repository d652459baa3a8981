// Lists what an owner should fix. It closes when the last alert has been marked as seen.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/tempi_owner_alerts_service.h"

namespace tempi {

struct TempiOwnerAlertsDialog {
    QList<TempiOwnerAlert> alerts;
    Callback<TempiOwnerAlert> onSeen;
    std::function<Future<>(TempiOwnerAlert)> onAction;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
