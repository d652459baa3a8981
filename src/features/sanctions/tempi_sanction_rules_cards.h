// The rules behind the ledger: the attendance scale, or the one taken from a spreadsheet.
#pragma once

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

/// A card whose read failed otherwise than by a refusal: what could not be read, and "Réessayer".
View tempiSanctionRulesUnreadable(const QString& what, const QString& name, Callback<> onRetry);

} // namespace tempi
