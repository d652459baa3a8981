// The body of the platform's administration tabs: the runtime policy, the fraud settings and the work schedule. It
// edits copies of the first two that its host gives it, and hands their saves back to the host.
#pragma once

#include "data/tempi_api.h"
#include "domain/fraud/tempi_fraud_rows.h"
#include "domain/fraud/tempi_fraud_settings.h"
#include "domain/people/tempi_member_profile.h"
#include "domain/policy/tempi_runtime_policy.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/view/view.h"

namespace tempi {

/// The members that the work schedule lists: those who are active, in their order.
QList<TempiMemberProfile> tempiActiveMembers(const QList<TempiMemberProfile>& members);

struct TempiAdminSettingsPanel {
    QString key;
    std::shared_ptr<TempiService> service;
    /// The forms start again from these whenever another object is given, even with the same values.
    std::shared_ptr<const TempiRuntimePolicy> policy;
    std::shared_ptr<const TempiFraudSettings> fraudSettings;
    QList<TempiMemberProfile> members;
    QList<TempiLowConfidenceBucket> lowConfidenceBuckets;
    QList<TempiLowConfidenceMinute> lowConfidenceMinutes;
    OptionalText timezone;
    /// Shows a thin bar over the content.
    bool loading = false;
    /// Each save fails as its write failed, and ends once the host has what was saved; after a lost answer its
    /// check reads the setting again and answers whether it holds what was sent.
    std::function<Future<void>(TempiRuntimePolicy)> onSavePolicy;
    std::function<Future<bool>(TempiRuntimePolicy)> policyLanded;
    std::function<Future<void>(TempiFraudSettings)> onSaveFraudSettings;
    std::function<Future<bool>(TempiFraudSettings)> fraudSettingsLanded;
    /// 1 is the work schedule, 5 the fraud settings, any other the runtime policy.
    int tab = 0;

    static std::shared_ptr<ViewState> createState();
};

/// What a save of the panel is called in what it says.
TempiWriteAttempt tempiAdminSettingsWrite(Task<> write, Task<bool> landed, QString subject);

} // namespace tempi
