// One agent in the roster of the agents page: who, their codes and state, their pay and last signal, and the way to
// edit them.
#pragma once

#include "domain/people/tempi_agent_profile.h"
#include "ui/view/view.h"

namespace tempi {

/// Their label with a presence dot and, while online, the kinds of their devices.
struct TempiAgentNameWithPresence {
    TempiAgentProfile profile;

    View build(Context context) const;
};

struct TempiAgentProfileCard {
    TempiAgentProfile profile;
    bool canEdit = false;
    bool busy = false;
    Callback<TempiAgentProfile> onEdit;
    Callback<TempiAgentProfile> onEditScheduleHours;

    View build(Context context) const;
};

} // namespace tempi
