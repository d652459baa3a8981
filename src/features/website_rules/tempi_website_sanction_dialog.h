// The editor of a rule that fines the time spent on a website.
#pragma once

#include "data/api/tempi_sanctions_api.h"
#include "ui/kit/tempi_form_write.h"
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
    /// The write of the form: the dialog stays open, busy, until it is applied, and answers the form then. None to
    /// answer the form without writing it.
    std::function<TempiWriteAttempt(TempiWebsiteSanctionFormResult)> save;
    Close<TempiWebsiteSanctionFormResult> close;

    /// Opens the dialog, and answers what was saved, or with no save what is to be saved.
    Future<std::optional<TempiWebsiteSanctionFormResult>> show(const Context& opener) const;

    static std::shared_ptr<ViewState> createState();
};

/// The save of a rule in a workspace. A rule is set by its id, or added without one: after a lost answer the rules are
/// read again, and the save has landed when the rule edited holds what was sent, or, for a new rule, when a rule that
/// holds it is there that is not among `known`, the ids of the rules there were before.
TempiWriteAttempt tempiWebsiteSanctionRuleSave(std::shared_ptr<TempiApi> api, QString workspaceId,
                                               TempiWebsiteSanctionFormResult form, QSet<QString> known);

/// "10000", or "12.50".
QString tempiFormatRuleAmount(double amountFcfa);

} // namespace tempi
