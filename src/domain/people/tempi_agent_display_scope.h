// Which agents the sanctions and pay pages show: those of the team and member chosen on the dashboard. The choice
// comes as user ids, and the pages list agent profiles, so the workspace's profiles are read to turn one into the
// other.
#pragma once

#include "core/future.h"
#include "domain/people/tempi_agent_profile.h"

namespace tempi {

/// Where the profiles come from, and who asks: a new user is a new scope.
struct TempiAgentProfilesSource {
    std::function<OptionalText()> signedInUserId;
    std::function<Future<std::optional<TempiAgentProfilesResult>>(OptionalText workspaceId)> read;
};

struct TempiAgentDisplaySelection {
    OptionalText workspaceId;
    /// No set: every agent. An empty set: nobody, without reading anything.
    std::optional<QSet<QString>> userUids;
};

/// Tells one selection, by one user, from another.
QString tempiAgentDisplayScopeKey(const TempiAgentDisplaySelection& selection, const OptionalText& signedInUserId);

/// Only a choice of some members needs the profiles.
bool tempiAgentDisplayNeedsProfiles(const TempiAgentDisplaySelection& selection);

/// Whether a read answered for the selected workspace.
bool tempiAgentDisplayProfilesUsable(const TempiAgentDisplaySelection& selection,
                                     const std::optional<TempiAgentProfilesResult>& read);

/// The agent profile ids to show, none standing for all; `profiles` is what a usable read gave, if one ran.
std::optional<QSet<QString>> tempiAgentDisplayIds(const TempiAgentDisplaySelection& selection,
                                                  const TempiAgentProfilesResult* profiles);

} // namespace tempi
