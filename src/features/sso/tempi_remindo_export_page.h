// The page of the export routes: it hands this product's session over to a sibling product, or says why it cannot.
#pragma once

#include "access/tempi_remindo_export_coordinator.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiRemindoExportPage {
    /// "remindo", "crewpod" or "shipora".
    QString target;
    /// Reduced to its validated context by the route naming.
    Uri routeUri;

    static std::shared_ptr<ViewState> createState();
};

struct TempiSsoExportReasonBody {
    TempiSsoExportReason reason;

    View build(Context context) const;
};

struct TempiSsoExportReasonDialog {
    TempiSsoExportReason reason;
    Callback<bool> onClose;

    View build(Context) const;
};

/// True only for "Réessayer".
Future<bool> showTempiSsoExportReasonDialog(Context context, TempiSsoExportReason reason);

} // namespace tempi
