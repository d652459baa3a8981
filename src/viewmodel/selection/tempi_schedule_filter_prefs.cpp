#include "viewmodel/selection/tempi_schedule_filter_prefs.h"

#include "core/literals.h"
#include "platform/preferences.h"

namespace tempi {
namespace {

QString roleFilterKey(const QString& scope) {
    return u"tempi.planning.role_filter.scope."_s + scope;
}

} // namespace

OptionalText tempiLoadSavedScheduleRoleFilter(const QString& scope, const OptionalText& workspaceId) {
    const OptionalText saved = processWide<Preferences>().getString(roleFilterKey(scope));
    return workspaceId || (saved && isOneOf(*saved, {u"vente", u"relance", u"support"})) ? saved : std::nullopt;
}

} // namespace tempi
