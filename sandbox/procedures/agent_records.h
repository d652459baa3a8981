// What a test reads of an agent's file, as the sandbox holds it, whatever mishaps its requests meet.
#pragma once

#include "sandbox/frame/sandbox.h"

namespace tempi::sandbox {

/// Empty while the agent has none.
QString accompanimentCodeOf(Sandbox& sandbox, const QString& agentProfileId);

/// Whether the owner has taken the member of `userUid` out of their workspace.
bool isRemovedFromWorkspace(Sandbox& sandbox, const QString& userUid);

} // namespace tempi::sandbox
