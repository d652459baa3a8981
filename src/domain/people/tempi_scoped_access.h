// What the member pages read of a workspace's invitations, limited collaborators and team applications.
#pragma once

#include "core/date_time.h"
#include "core/json.h"
#include "core/text.h"

namespace tempi {

/// An application of the account platform that a team may be allowed to use.
struct TempiTeamApplication {
    QString key;
    QString name;
    QString description;
    QString logo;
    bool selectable = true;
    QString accessNote;

    static TempiTeamApplication fromMap(const Json& row);
    bool operator==(const TempiTeamApplication&) const = default;
};

/// An e-mail address invited into one team of a workspace.
struct TempiScopedInvite {
    QString id;
    QString teamId;
    QString teamName;
    QString invitedEmail;
    QString jobTitle;
    QString status; // "active", "consumed", "expired", "revoked" or "deleted"
    std::optional<DateTime> expiresAt;
    OptionalText copyableLink;

    static TempiScopedInvite fromMap(const Json& row);
    bool canRevoke() const;
    bool canReissue() const;
    bool canDelete() const;
    bool operator==(const TempiScopedInvite&) const = default;
};

struct TempiScopedInviteRequest {
    static inline const QString kTrackingOnly = u"tempi_tracking_only"_s;

    QString workspaceId;
    QString teamId;
    QString invitedEmail;
    QString jobTitle;
    QString accessProfile = kTrackingOnly;
    Instant expiresAt;

    /// The first refusal, or none for a request that may be sent.
    std::optional<QString> validate() const;
    /// Trimmed and in lower case, as it is sent.
    QString normalizedEmail() const;
    bool operator==(const TempiScopedInviteRequest&) const = default;
};

/// Someone whose access is limited to their team, with their entry in the member directory.
struct TempiScopedCollaborator {
    QString requestId;
    OptionalText memberId;
    OptionalText teamId;
    OptionalText teamName;
    QString email;
    QString displayName;
    QString jobTitle;
    bool archived = false;

    /// `entry` is an empty object for a collaborator missing from the directory.
    static TempiScopedCollaborator fromMap(const Json& row, const Json& entry);
    bool canChangeTeam() const;
    bool operator==(const TempiScopedCollaborator&) const = default;
};

/// The teams of the delivery product, each of which invites for one role.
enum class TempiDeliveryTeamRole { courier, manager, supervisor };

std::optional<TempiDeliveryTeamRole> tempiDeliveryTeamRoleFromSystemKey(const OptionalText& key);
QString tempiDeliveryTeamRoleSystemKey(TempiDeliveryTeamRole role);
QString tempiDeliveryTeamRoleJobTitle(TempiDeliveryTeamRole role);

enum class TempiLernixInviteStatus {
    ready,
    active,
    revoked,
    expired,
    backendPending,
    missingWorkspace,
    permissionDenied,
    invalidCode
};

TempiLernixInviteStatus tempiLernixInviteStatusFromKey(const QString& key);

/// Whether the form that a personal link opens can be prepared for a workspace.
struct TempiLernixInviteCapability {
    TempiLernixInviteStatus status = TempiLernixInviteStatus::backendPending;
    QString message = u"Lernix backend requis"_s;
    OptionalText workspaceId;
    OptionalText workspaceLabel;
    OptionalText inviteToken;
    OptionalText copyableLink;
    OptionalText employeeLoginLink;

    static TempiLernixInviteCapability fromMap(const Json& answer);
    /// What stands in while nothing is known.
    static TempiLernixInviteCapability pending() { return {}; }
    bool operator==(const TempiLernixInviteCapability&) const = default;
};

} // namespace tempi
