/*
 * Answers from fixed section lists and the access scope alone, without keeping any state.
 */
#include "viewmodel/tempi_section_rules.h"

namespace tempi {

using enum TempiUnifiedSection;

bool tempiSectionDefaultsToTeam(const TempiAccessScope& scope, TempiUnifiedSection section) {
    return scope.isOwner() && scope.canAccessSection(section) && QList{agents, planning, performance}.contains(section);
}

bool tempiSectionNeedsWorkspace(TempiUnifiedSection section) {
    return QList{fraud, planning, agents, performance, sanctions, primes, reliquats, sav, payslips}.contains(section);
}

// An owner may read any workspace that is named, others only their own, compared without
// surrounding spaces.
bool tempiCanReadSelectedWorkspace(const TempiAccessScope& scope, const OptionalText& workspaceId) {
    return scope.allowed && !isBlank(workspaceId) &&
           (scope.isOwner() || trimmed(workspaceId) == trimmed(scope.workspaceId));
}

OptionalText tempiWorkspaceSectionUserFilter(const TempiAccessScope& scope, const OptionalText& memberFilter) {
    // An owner keeps the chosen member, and so does somebody without team access.
    return !scope.isOwner() && scope.canViewTeamOperations() ? std::nullopt : memberFilter;
}

} // namespace tempi
