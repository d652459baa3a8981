// The teams, members, limited collaborators and targeted invitations of a workspace, and their writes. A write that
// is confirmed empties the workspace's access caches; a refusal does too, and asks for access to be checked again.
#pragma once

#include "backend/backend_client.h"
#include "domain/people/tempi_scoped_access.h"
#include "domain/people/tempi_teams.h"

namespace tempi {

struct TempiTeamWrite {
    QString workspaceId;
    QString name;
    OptionalText description;
    QStringList applicationKeys;
    QString iconKey = TempiWorkspaceTeam::kDefaultIconKey;
    QString colorHex = TempiWorkspaceTeam::kDefaultColorHex;
};

struct TempiTeamUpdate {
    QString workspaceId;
    QString teamId;
    QString name;
    OptionalText description;
    bool isActive = true;
    /// Without them only the name, the description and the state change.
    std::optional<QStringList> allowedProducts;
    QString iconKey = TempiWorkspaceTeam::kDefaultIconKey;
    QString colorHex = TempiWorkspaceTeam::kDefaultColorHex;
    int expectedRevision = 0;
};

namespace TempiScopedAccessSupabaseService {

/// Nobody for an actor who may only read their own data.
Future<QList<TempiWorkspaceMember>> listWorkspaceMembers(std::shared_ptr<BackendClient> client, QString workspaceId);
/// None as well when the backend refuses for want of rights. Each team carries its applications.
Future<QList<TempiWorkspaceTeam>> listWorkspaceTeams(std::shared_ptr<BackendClient> client, QString workspaceId);
Future<TempiWorkspaceTeam> createWorkspaceTeam(std::shared_ptr<BackendClient> client, TempiTeamWrite team);
Future<TempiWorkspaceTeam> updateWorkspaceTeam(std::shared_ptr<BackendClient> client, TempiTeamUpdate team);

Future<QList<TempiScopedCollaborator>> listScopedCollaborators(std::shared_ptr<BackendClient> client,
                                                               QString workspaceId);
Future<> setScopedCollaboratorArchived(std::shared_ptr<BackendClient> client, QString requestId, bool archived);

/// A refusal is not "no invitations": it reaches the caller, which says who may see them.
Future<QList<TempiScopedInvite>> listScopedInvites(std::shared_ptr<BackendClient> client, QString workspaceId);
/// An ArgumentError with the request's own message when it may not be sent.
Future<TempiScopedInvite> createScopedInvite(std::shared_ptr<BackendClient> client, TempiScopedInviteRequest request);
/// The invitation with its new link; the old one no longer opens.
Future<TempiScopedInvite> reissueScopedInvite(std::shared_ptr<BackendClient> client, QString inviteId);
Future<bool> revokeScopedInvite(std::shared_ptr<BackendClient> client, QString inviteId);
Future<bool> deleteScopedInvite(std::shared_ptr<BackendClient> client, QString inviteId);

} // namespace TempiScopedAccessSupabaseService

namespace TempiMemberTeamsApi {

struct ActiveChange {
    QString workspaceId;
    QString agentProfileId;
    bool active = true;
    /// As the page last saw it; the backend refuses the change when it no longer holds.
    bool expectedActive = true;
};

struct TeamsChange {
    QString workspaceId;
    QString memberId;
    QString userUid;
    QStringList teamIds;
    QStringList expectedTeamIds;
};

/// The backend's refusals reach the caller as they came.
Future<> setMemberActive(std::shared_ptr<BackendClient> client, ActiveChange change);
Future<> setMemberTeams(std::shared_ptr<BackendClient> client, TeamsChange change);

} // namespace TempiMemberTeamsApi

} // namespace tempi
