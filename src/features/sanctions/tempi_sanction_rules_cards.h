// The rules behind the ledger: the attendance scale (or the one taken from a spreadsheet), the team-inbox reply-delay
// rule and the team-inbox absence limits.
#pragma once

#include "core/date_time.h"
#include "data/tempi_api.h"
#include "domain/pay/tempi_sanctions.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiSanctionRulesSettingsCard {
    std::shared_ptr<TempiService> service;
    QString workspaceId;

    static std::shared_ptr<ViewState> createState();
};

struct TempiExcelSanctionRulesCard {
    QList<TempiSanctionRule> rules;
    std::shared_ptr<TempiService> service;
    QString workspaceId;
    bool canEdit = false;
    Callback<> onChanged;

    View build(Context context) const;
};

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
