// "Mon compte Tempiro": the signed-in account, its workspaces page after page, and the ways to create or join one.
#pragma once

#include "access/identity/tempi_identity_api.h"
#include "core/notifier.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiIdentityAccountPage {
    QString key;
    std::shared_ptr<TempiIdentityApi> api;
    Callback<> onBack;
    std::function<View(const TempiIdentityWorkspace&, const TempiIdentityAccount&)> accessPanel;
    std::function<View(const OptionalText& displayName, Callback<> onAccepted)> invitationFlow;
    /// Subscribes to every change of the backend's authentication.
    std::function<Subscription(Callback<>)> listenAuthChanges;
    bool startInInvitationMode = false;

    static std::shared_ptr<ViewState> createState();
};

/// Throws a FormatError ("Invalid directory pagination") for a later page that repeats a listed workspace, or that
/// names as its next cursor the one it was asked with.
void tempiRequireNextPage(const QList<TempiIdentityWorkspace>& listed, const TempiIdentityDirectory& page,
                          const QString& askedCursor);

} // namespace tempi
