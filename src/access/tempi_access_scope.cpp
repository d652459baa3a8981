/*
 * Maps an access decision to one kind of actor and derives from it which rights and sections are
 * open. fromDecision() turns away a decision that does not admit the user; otherwise actorOf()
 * picks the actor. The rights build on each other: performance includes planning, planning
 * includes team operations, and these include owners, so widening one widens those that rest on
 * it. canAccessSection() ties the sections to these rights, with a separate list for reviewers.
 */
#include "access/tempi_access_scope.h"

#include "core/clock.h"

#include <array>

namespace tempi {
namespace {

using enum TempiAccessActor;

constexpr QStringView kProductScopedSource = u"identity_scoped_owner_v1";

bool isInternalOwnerRole(const QString& role) {
    return isOneOf(role, {u"app_owner", u"internal_owner", u"main_owner", u"super_owner"});
}

bool isClientOwnerRole(const QString& role) {
    return isOneOf(role, {u"client_owner", u"workspace_owner", u"owner"});
}

// The first match wins, so the order matters. The reviewer mark outranks any role. The
// product-scoped source gives a client owner even with the role "app_owner", which keeps the
// internal owner controls closed. A limited-self decision with the role "team_manager" gives a
// tracking-only collaborator. A role that matches nothing gives unknown, which may still be
// allowed but opens only downloads.
TempiAccessActor actorOf(const TempiProductAccessDecision& decision) {
    const QString role = normalized(decision.role);
    if (decision.reviewerMarked) return workspaceReviewer;
    if (decision.source == kProductScopedSource) return clientOwner;
    if (isInternalOwnerRole(role)) return internalOwner;
    if (isClientOwnerRole(role)) return clientOwner;
    if (decision.isLimitedSelf()) return trackingOnlyCollaborator;
    if (role == u"team_manager") return teamManager;
    if (role == u"internal_staff") return internalStaff;
    if (role == u"employee") return workspaceEmployee;
    if (role == u"viewer") return identitySelfViewer;
    if (role == u"operator") return identitySelfOperator;
    return unknown;
}

bool actsAs(const TempiAccessScope& scope, TempiAccessActor actor) {
    return scope.allowed && scope.actor == actor;
}

} // namespace

QString tempiActorName(TempiAccessActor actor) {
    // The enum value is the position, so these names must keep the order of TempiAccessActor:
    // teamManager is 3 and reads the fourth name. For a value past the end, at() throws.
    constexpr std::array kNames{"internalOwner",        "clientOwner",
                                "internalStaff",        "teamManager",
                                "workspaceEmployee",    "trackingOnlyCollaborator",
                                "workspaceReviewer",    "identitySelfViewer",
                                "identitySelfOperator", "unknown"};
    return QString::fromLatin1(kNames.at(std::size_t(actor)));
}

TempiAccessScope TempiAccessScope::fromDecision(const TempiProductAccessDecision& decision,
                                                const OptionalText& userId) {
    // The verdict and the reason for a denial come from the admitted result; the scope below is
    // filled from the decision itself.
    if (const auto admitted = decision.admitting(userId); !admitted.allowed) return denied(admitted.reason);
    return {.allowed = true,
            .actor = actorOf(decision),
            .accessSource = decision.source,
            .reason = decision.reason,
            .role = decision.role,
            .workspaceId = decision.workspaceId,
            .teamId = decision.teamId,
            .accessProfile = decision.accessProfile,
            .visibilityScope = decision.visibilityScope,
            .reviewerAccess = decision.reviewerAccess};
}

bool TempiAccessScope::isOwner() const {
    return actsAs(*this, internalOwner) || actsAs(*this, clientOwner);
}

bool TempiAccessScope::isProductScopedOwner() const {
    // Needs no test of allowed for a scope made by denied(), which leaves the actor at unknown.
    return actor == clientOwner && accessSource == kProductScopedSource;
}

bool TempiAccessScope::isReviewer() const {
    return actsAs(*this, workspaceReviewer);
}

bool TempiAccessScope::requiresSelfScope() const {
    // Also true for internal staff and workspace employees, although canViewTeamOperations()
    // admits them: an open section does not mean that everyone's data may be shown in it.
    return allowed && !isOwner() && !isReviewer() && actor != teamManager;
}

bool TempiAccessScope::canAccessInternalOwnerControls() const {
    return actsAs(*this, internalOwner);
}

bool TempiAccessScope::canManageSharedWorkspace() const {
    return isOwner() && !isProductScopedOwner();
}

bool TempiAccessScope::canViewSelfScope() const {
    return allowed && actor != unknown && actor != workspaceReviewer;
}

bool TempiAccessScope::canViewTeamOperations() const {
    return isOwner() || actsAs(*this, internalStaff) || actsAs(*this, teamManager) || actsAs(*this, workspaceEmployee);
}

bool TempiAccessScope::canViewWorkspaceAntiFraud() const {
    // The role is tested again because the product-scoped source makes an owner whatever the role:
    // with "viewer" the actor is clientOwner, yet this gives false. An absent role passes.
    return isOwner() && (!role || isInternalOwnerRole(normalized(role)) || isClientOwnerRole(normalized(role)));
}

bool TempiAccessScope::canViewWorkspacePerformance() const {
    return canViewWorkspacePlanning() || actsAs(*this, trackingOnlyCollaborator);
}

bool TempiAccessScope::canViewWorkspacePlanning() const {
    return canViewTeamOperations() || isReviewer();
}

bool TempiAccessScope::canAccessSection(TempiUnifiedSection section) const {
    using enum TempiUnifiedSection;
    // Decides alone for reviewers, before the switch: they get exports, which are otherwise for
    // owners, but not downloads, which the switch would grant to them as to any allowed scope.
    if (isReviewer()) return section == overview || section == performance || section == planning || section == exports;
    switch (section) {
    case overview:
    case presence:
    case productivity:
    case input:
    case apps:
    case appsDomains:
    case appsUrls:
    case appsRecent: return canViewSelfScope();
    case fraud: return canViewWorkspaceAntiFraud();
    case planning: return canViewWorkspacePlanning();
    // Wider than planning by one actor: a tracking-only collaborator opens performance but not
    // planning.
    case performance: return canViewWorkspacePerformance();
    case agents:
    case sanctions:
    case primes:
    case reliquats:
    case sav:
    case payslips: return canViewTeamOperations();
    case downloads: return allowed;
    case screenshots:
    case exports:
    case settings: return isOwner();
    }
    // A value without a case above is refused.
    return false;
}

} // namespace tempi
