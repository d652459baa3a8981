// What kind of actor is signed in, and what they may open. One scope is provided above every protected page.
#pragma once

#include "access/tempi_product_access.h"
#include "domain/workspace/tempi_unified_section.h"

namespace tempi {

enum class TempiAccessActor {
    internalOwner,
    clientOwner,
    internalStaff,
    teamManager,
    workspaceEmployee,
    trackingOnlyCollaborator,
    workspaceReviewer,
    identitySelfViewer,
    identitySelfOperator,
    unknown,
};

/// The value's own name. Cache keys hold it, so it must not change.
QString tempiActorName(TempiAccessActor actor);

/// A scope that is not allowed has none of the rights.
struct TempiAccessScope {
    bool allowed = false;
    TempiAccessActor actor = TempiAccessActor::unknown;
    QString accessSource = u"unknown"_s;
    QString reason;
    OptionalText role;
    OptionalText workspaceId;
    OptionalText teamId;
    OptionalText accessProfile;
    OptionalText visibilityScope;
    std::optional<TempiReviewerAccess> reviewerAccess;

    /// A reviewer's grant is checked against `userId` and the present time.
    static TempiAccessScope fromDecision(const TempiProductAccessDecision& decision, const OptionalText& userId);
    static TempiAccessScope denied(QString reason) { return {.reason = std::move(reason)}; }

    /// The scope provided above a view, or a denied one.
    template <class Context>
    static TempiAccessScope of(const Context& context) {
        const auto provided = context.template find<TempiAccessScope>();
        return provided ? *provided : denied(u"missing_access_scope_provider"_s);
    }

    /// An internal or a client owner.
    bool isOwner() const;
    /// An owner who is limited to one product workspace.
    bool isProductScopedOwner() const;
    bool isReviewer() const;
    /// Data must be limited to the signed-in member.
    bool requiresSelfScope() const;

    bool canAccessInternalOwnerControls() const;
    bool canManageSharedWorkspace() const;
    bool canViewSelfScope() const;
    bool canViewTeamOperations() const;
    bool canViewWorkspaceAntiFraud() const;
    bool canViewWorkspacePerformance() const;
    bool canViewWorkspacePlanning() const;
    bool canAccessSection(TempiUnifiedSection section) const;

    bool operator==(const TempiAccessScope&) const = default;
};

} // namespace tempi
