// What the account platform says of a user and their workspaces. An answer that fails one check is refused whole.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

/// An entry of the workspace picker.
struct TempiWorkspaceChoice {
    QString workspaceId;
    QString name;
    QString roleLabel;
    QString detail;

    bool operator==(const TempiWorkspaceChoice&) const = default;
};

struct TempiIdentityWorkspace {
    QString workspaceId;
    QString name;
    bool isOwner = false;
    /// The product's access in this workspace still awaits confirmation.
    bool adapterPending = false;

    TempiWorkspaceChoice choice() const;

    bool operator==(const TempiIdentityWorkspace&) const = default;
};

/// One page of the user's workspaces.
struct TempiIdentityDirectory {
    QList<TempiIdentityWorkspace> items;
    OptionalText nextCursor;

    static TempiIdentityDirectory fromResponse(const Json& answer);
};

struct TempiIdentityMembership {
    QString workspaceId;
    bool active = false;
    /// One line for each permission.
    QStringList applications;

    bool operator==(const TempiIdentityMembership&) const = default;
};

struct TempiIdentityAccount {
    OptionalText displayName;
    bool emailVerified = false;
    QList<TempiIdentityMembership> memberships;

    static TempiIdentityAccount fromResponse(const Json& answer, const QString& userId);

    /// Throws a FormatError when there are several.
    std::optional<TempiIdentityMembership> membershipFor(const QString& workspaceId) const;
};

struct TempiWorkspaceCapabilities {
    bool applicationAssigned = false;
    bool canManageEmployees = false;
    bool managedMembership = false;
    bool adapterPending = false;

    static TempiWorkspaceCapabilities fromResponse(const Json& answer, const QString& workspaceId);
};

/// Having one means that the backend's authentication is set up as the account forms expect.
struct TempiIdentityAuthContract {
    static TempiIdentityAuthContract fromResponse(const Json& answer);
};

} // namespace tempi
