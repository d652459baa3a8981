// The review of one member's service day, in a dialog that gives up as soon as another account signs in.
#pragma once

#include "backend/backend_client.h"
#include "ui/view/view.h"

namespace tempi {

/// Ends when the dialog closes.
Future<> showTempiFraudServiceDialog(Context context, std::shared_ptr<BackendClient> client, QDate day,
                                     QString memberUid, QString workspaceId);

} // namespace tempi
