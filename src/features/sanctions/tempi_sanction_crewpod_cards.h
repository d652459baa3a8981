// The team-inbox rules behind the ledger: the reply-delay rule and the absence limits, with the team's absences.
#pragma once

#include "core/date_time.h"
#include "data/tempi_api.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiCrewpodReplySanctionCard {
    std::shared_ptr<TempiService> service;
    QString workspaceId;

    static std::shared_ptr<ViewState> createState();
};

struct TempiCrewpodAbsenceCard {
    std::shared_ptr<TempiService> service;
    QString workspaceId;
    DateRange period;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
