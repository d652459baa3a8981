// What the planning remembers on this computer for each scope: its team filter, and whether it shows two weeks.
#pragma once

#include "core/future.h"
#include "core/text.h"

namespace tempi {

/// An absent or empty value forgets the filter. Fails when the store does.
Future<> tempiSaveScheduleRoleFilter(OptionalText value, QString scope);

/// Without a workspace a team id means nothing, so only a legacy role key is answered. Throws when the store does.
OptionalText tempiLoadSavedScheduleRoleFilter(const QString& scope, const OptionalText& workspaceId = {});

/// It holds no team: the planning always opens on everybody.
struct TempiPlanningViewPreferences {
    bool twoWeeks = false;
};

void tempiSavePlanningWeekMode(const QString& scope, bool twoWeeks);
TempiPlanningViewPreferences tempiLoadPlanningViewPreferences(const QString& scope);

} // namespace tempi
