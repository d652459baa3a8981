// The invitations that also open a store of the delivery product, and the personal link prepared without a mail.
#pragma once

#include "backend/backend_client.h"
#include "domain/people/tempi_scoped_access.h"

namespace tempi {

/// A store to which a delivery invitation may be attached.
struct TempiInvitableStore {
    QString storeId;
    QString name;

    bool operator==(const TempiInvitableStore&) const = default;
};

namespace TempiCourierInviteSupabaseService {
/// An ArgumentError with the request's own message when it may not be sent.
Future<TempiScopedInvite> create(std::shared_ptr<BackendClient> client, TempiScopedInviteRequest request,
                                 QString storeId);
Future<QList<TempiInvitableStore>> stores(std::shared_ptr<BackendClient> client, QString workspaceId);
} // namespace TempiCourierInviteSupabaseService

namespace TempiDeliveryStaffInviteSupabaseService {
Future<TempiScopedInvite> createStaff(std::shared_ptr<BackendClient> client, TempiScopedInviteRequest request,
                                      QString storeId, bool receiveCash);
} // namespace TempiDeliveryStaffInviteSupabaseService

namespace TempiManualInvitationService {
/// Fails unless the backend confirms that no mail went out and that the link is to be shared by hand.
Future<TempiScopedInvite> prepare(std::shared_ptr<BackendClient> client, TempiScopedInviteRequest request,
                                  OptionalText storeId, bool receiveCash);
} // namespace TempiManualInvitationService

namespace TempiLernixInviteSupabaseService {
/// Never fails: a failure gives the pending capability. An empty id lets the backend choose the workspace.
Future<TempiLernixInviteCapability> canCreateInvite(std::shared_ptr<BackendClient> client, QString workspaceId);
} // namespace TempiLernixInviteSupabaseService

/// Reads the state of an invitation's mail: "queued", "sending", "accepted", or anything else for not confirmed.
using TempiInvitationDeliveryReader = std::function<Future<QString>()>;

/// None while the backend client is not ready. Each call reads once; failures reach the caller.
std::optional<TempiInvitationDeliveryReader> tempiInvitationDeliveryReader(QString workspaceId, QString inviteId);

/// The catalogue, in the backend's order. A StateError "application_catalog_unavailable" for an empty one.
Future<QList<TempiTeamApplication>> loadTempiTeamApplications(std::shared_ptr<BackendClient> client);

} // namespace tempi
