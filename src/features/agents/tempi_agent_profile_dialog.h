// The editor of one agent's profile: the form, with the photo and the shared identity, and the salary tab. It writes
// nothing itself: its opener saves what it answers.
#pragma once

#include "data/tempi_api.h"
#include "domain/people/tempi_agent_form.h"
#include "features/agents/tempi_agent_email_views.h"
#include "ui/view/overlay.h"

namespace tempi {

struct TempiAgentProfileFormResult {
    QString civility;
    QString displayFirstName;
    QString agentCode;
    QString roleCode;
    double salaryFcfa = 0;
    std::optional<double> salaryThresholdNote;
    QString billRef;
    QString publicDisplayName;
    int addOrder = 0;
    bool isActive = true;
    std::optional<TempiAgentAvatarSelection> avatar;
    OptionalText accompanimentCode;
    bool removedFromWorkspace = false;

    bool operator==(const TempiAgentProfileFormResult&) const = default;
};

struct TempiAgentProfileDialog {
    TempiAgentProfile profile;
    /// What the salary tab reads through.
    std::shared_ptr<TempiApi> api;
    /// The photo, the civility, the names, the address and the removal, which other products share.
    bool sharedIdentityAllowed = false;
    /// Sends what the form holds; the dialog closes with it once it is applied. Fails as the save does.
    std::function<Future<>(TempiAgentProfileFormResult)> save;
    /// After a lost answer: whether the agent, read again, holds it.
    std::function<Future<bool>(TempiAgentProfileFormResult)> saved;
    /// True once the agent has been removed. Only with the shared identity.
    std::function<Future<bool>()> onRemove;
    /// Opens the agent's working hours above this dialog.
    Callback<> onEditScheduleHours;
    /// None when it could not be read; empty when the agent has none.
    OptionalText accompanimentCode;
    bool canEditAccompanimentCode = false;
    TempiAgentEmailReplacer onReplaceEmail;
    Close<TempiAgentProfileFormResult> close;

    static std::shared_ptr<ViewState> createState();
};

/// The second tab: what the employee declared of their job and pay, and their seniority.
struct TempiAgentEmploymentPanel {
    TempiAgentProfile profile;
    std::shared_ptr<TempiApi> api;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
