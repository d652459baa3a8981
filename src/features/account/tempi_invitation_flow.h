// Joining a workspace by invitation: its reference is checked with the account platform, reviewed, then accepted.
#pragma once

#include "access/identity/tempi_identity_api.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiInvitationFlow {
    std::shared_ptr<TempiIdentityApi> api;
    Callback<> onAccepted;
    OptionalText displayName;
    OptionalText invitationId;

    static std::shared_ptr<ViewState> createState();
};

struct TempiInvitationReview {
    QString workspaceName;
    QStringList permissions;
    QString message;
    bool canAccept = false;
    bool busy = false;
    Callback<> onAccept;
    Callback<> onBack;

    View build(Context context) const;
};

/// An invitation as the account platform describes it, checked against the reference that was asked for.
struct TempiVerifiedInvitation {
    QString id;
    QString workspaceId;
    QString workspaceName;
    QStringList permissions;
    QString email;
    Instant expiresAt;
    bool pending = false;

    /// Throws a FormatError for an answer that is not about `reference` or that fails one check.
    static TempiVerifiedInvitation fromResponse(const Json& answer, const QString& reference);

    /// Pending, not expired at `moment`, and sent to `userEmail`, whatever its case.
    bool canBeAcceptedBy(const OptionalText& userEmail, Instant moment) const;
};

/// Throws a FormatError unless the answer confirms an active membership of `workspaceId`.
void tempiRequireAcceptance(const Json& answer, const QString& workspaceId);

} // namespace tempi
