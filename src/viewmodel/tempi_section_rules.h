// The small rules that hang on a section: whom it shows, and what it needs.
#pragma once

#include "access/tempi_access_scope.h"

namespace tempi {

/// Whether an owner opens it on the whole team rather than on themselves.
bool tempiSectionDefaultsToTeam(const TempiAccessScope& scope, TempiUnifiedSection section);

bool tempiSectionNeedsWorkspace(TempiUnifiedSection section);
bool tempiCanReadSelectedWorkspace(const TempiAccessScope& scope, const OptionalText& workspaceId);

/// The member that a workspace section is narrowed to. Those who work with a team see all of it there.
OptionalText tempiWorkspaceSectionUserFilter(const TempiAccessScope& scope, const OptionalText& memberFilter);

} // namespace tempi
