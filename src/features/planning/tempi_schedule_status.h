// What the planning knows beside the plan: who is online now, polled while the page is in sight, and the history of
// the past days on screen. Both are handed to the view that the status builder wraps.
#pragma once

#include "data/tempi_api.h"
#include "domain/people/tempi_agent_profile.h"
#include "domain/schedule/tempi_schedule_history.h"
#include "ui/view/views.h"
#include "viewmodel/page_cache/tempi_scoped_cache_key.h"
#include "viewmodel/tempi_planning_load.h"

namespace tempi {

inline constexpr Duration kTempiSchedulePresencePeriod = 15s;
inline constexpr Duration kTempiScheduleDayCheckPeriod = 60s;

using TempiAgentProfilesLoader = std::function<Future<std::optional<TempiAgentProfilesResult>>()>;
using TempiOnlineAgents = QSet<QString>;

// The agent profile ids of the active, unarchived profiles that are online.
TempiOnlineAgents tempiScheduleOnlineAgents(const TempiAgentProfilesResult& profiles);

// The presence of the people that `scope` names. Other people make the page that it wraps anew, as another page; the
// first people that a loading page waited for fill that page (`known` is false while none are).
struct TempiSchedulePresenceBuilder {
    QString scope;
    bool known = false;
    TempiAgentProfilesLoader loader;
    std::function<View(Context, const TempiOnlineAgents&)> builder;

    static std::shared_ptr<ViewState> createState();
};

struct TempiScheduleHistoryBuilder {
    std::shared_ptr<TempiService> service;
    TempiSchedule schedule;
    bool twoWeeks = false;
    QString scope;
    std::function<View(Context, const TempiScheduleHistory&)> builder;

    static std::shared_ptr<ViewState> createState();
};

// The actor's view of the workspace, which keeps one actor's history and presence from another's.
QString tempiScheduleIdentityScopeKey(const TempiScopedCacheKey& pageKey, const TempiService& service,
                                      const TempiSchedule& schedule);

struct TempiScheduleStatusBuilder {
    std::shared_ptr<TempiService> service;
    TempiScopedCacheKey pageKey;
    TempiSchedule schedule;
    bool twoWeeks = false;
    QString presenceScope;
    TempiAgentProfilesLoader loader;
    std::function<View(Context, const TempiOnlineAgents&, const TempiScheduleHistory&)> builder;

    View build(Context) const;
};

} // namespace tempi
