// The people that the planning shows and their order, chosen in a dialog and kept while the page's scope stays.
#pragma once

#include "domain/schedule/tempi_schedule_display.h"
#include "features/planning/tempi_schedule_status.h"

namespace tempi {

// Photo addresses by agent profile id; empty when the roster cannot be read or is another workspace's.
Future<QHash<QString, QString>> tempiLoadPlanningAvatars(QList<TempiScheduleAgent> agents,
                                                         TempiAgentProfilesLoader loader, QString workspaceId);

struct TempiSchedulePeopleDialog {
    QList<TempiScheduleAgent> agents;
    TempiSchedulePeopleFilter filter;
    QString workspaceId;
    TempiAgentProfilesLoader loader;
    Close<TempiSchedulePeopleFilter> close;

    // Nothing when it is cancelled.
    Future<std::optional<TempiSchedulePeopleFilter>> show(const Context& opener) const;
    static std::shared_ptr<ViewState> createState();
};

struct TempiSchedulePeopleScope {
    // A new key starts over with everybody.
    QString key;
    TempiSchedule schedule;
    bool busy = false;
    TempiAgentProfilesLoader loader;
    // Told when a new choice is applied, so that a selection of cells does not outlive it.
    Callback<> onChosen;
    std::function<View(const TempiSchedule& filtered, View button)> builder;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
