// Tells the sanctions and pay sections which agents the dashboard's team and member choice leaves on show.
#pragma once

#include "domain/people/tempi_agent_display_scope.h"
#include "ui/view/view.h"

namespace tempi {

/// Reads the workspace's agent profiles once for each choice of members, and shows its section only once they
/// have come for the selected workspace: never everybody in place of the chosen few.
struct TempiAgentDisplayScope {
    TempiAgentProfilesSource source;
    OptionalText workspaceId;
    /// No set: every agent; an empty set: nobody.
    std::optional<QSet<QString>> userUids;
    View child;

    static std::shared_ptr<ViewState> createState();

    /// The agent profile ids to show; none without a scope above, or when the choice leaves everybody.
    static std::optional<QSet<QString>> of(const Context& context);
};

} // namespace tempi
