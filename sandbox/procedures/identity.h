// The account platform's invitations. The console cannot issue one, so a test adds it to this state.
#pragma once

#include <QHash>
#include <QString>

#include "core/instant.h"

namespace tempi::sandbox {

struct IdentityInvitation {
    QString workspaceId;
    QString email;
    Instant expiresAt;
    bool accepted = false;
};

struct IdentityInvitations {
    QHash<QString, IdentityInvitation> byId;
};

} // namespace tempi::sandbox
