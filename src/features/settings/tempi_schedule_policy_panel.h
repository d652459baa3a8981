// The work-schedule policy of the signed-in actor's workspace, that of the access scope whichever one the dashboard
// shows: whether its hours are checked, their zone, the day's start and end, the tolerances, the lunch break and the
// working days; and under it each employee's exception.
#pragma once

#include "data/tempi_api.h"
#include "domain/people/tempi_member_profile.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiSchedulePolicyPanel {
    std::shared_ptr<TempiService> service;
    /// The active ones, offered for exceptions.
    QList<TempiMemberProfile> employees;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
