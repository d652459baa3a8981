// The editor of a rule that fines the time spent on a website.
#pragma once

#include "data/api/tempi_sanctions_api.h"
#include "ui/view/overlay.h"

namespace tempi {

struct TempiWebsiteSanctionFormResult {
    /// None for a new rule.
    OptionalText ruleId;
    QString domainPattern;
    TempiWebsiteMatchMode matchMode = TempiWebsiteMatchMode::exactRoot;
    int thresholdSeconds = 0;
    double amountFcfa = 0;
    bool active = false;
    OptionalText label;

    TempiSanctionsApi::WebsiteRule in(const QString& workspaceId) const;
};

struct TempiWebsiteSanctionDialog {
    /// Empty to add any site.
    QString domain;
    /// The switch's value when no stored rule has this domain and mode.
    bool activeByDefault = false;
    QList<TempiWebsiteSanctionRule> existingRules;
    TempiWebsiteMatchMode matchMode = TempiWebsiteMatchMode::exactRoot;
    Close<TempiWebsiteSanctionFormResult> close;

    /// Opens the dialog, and answers what is to be saved.
    Future<std::optional<TempiWebsiteSanctionFormResult>> show(const Context& opener) const;

    static std::shared_ptr<ViewState> createState();
};

/// "10000", or "12.50".
QString tempiFormatRuleAmount(double amountFcfa);

} // namespace tempi
