// Load what a member's daily pay is worked out from. Neither shows a failure. Disabled, for a team, each reads nothing
// and hands on its neutral value, so that a calendar has the same views whoever it shows.
#pragma once

#include "core/future.h"
#include "data/tempi_api.h"
#include "domain/people/tempi_agent_profile.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiDailySalaryProfileBuilder {
    /// A change drops the profile, as does one of the planning.
    QString scopeKey;
    QString workspaceId;
    QString userUid;
    /// A change reads it again, and keeps it meanwhile.
    int refreshToken = 0;
    bool enabled = true;
    Task<std::optional<TempiAgentProfilesResult>> loader;
    std::function<View(Context, const std::optional<TempiAgentProfile>&)> builder;

    static std::shared_ptr<ViewState> createState();
};

struct TempiDailyOvertimePolicyBuilder {
    std::shared_ptr<TempiRepository> repository;
    QString workspaceId;
    QString userUid;
    /// A change drops the ceiling and reads it again.
    QString identityKey;
    /// The schedule of its week says who may work overtime.
    QDate date;
    bool enabled = true;
    /// The ceiling is 0 until it is known.
    std::function<View(Context, double overtimePercent)> builder;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
