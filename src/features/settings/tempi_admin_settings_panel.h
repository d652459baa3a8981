// The body of the platform's administration tabs: the runtime policy, the fraud settings and the work schedule. It
// edits copies of the first two that its host gives it, and hands their saves back to the host.
#pragma once

#include "data/tempi_api.h"
#include "domain/fraud/tempi_fraud_rows.h"
#include "domain/fraud/tempi_fraud_settings.h"
#include "domain/people/tempi_member_profile.h"
#include "domain/policy/tempi_runtime_policy.h"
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
    std::function<Future<void>(TempiRuntimePolicy)> onSavePolicy;
    std::function<Future<void>(TempiFraudSettings)> onSaveFraudSettings;
    /// 1 is the work schedule, 5 the fraud settings, any other the runtime policy.
    int tab = 0;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
