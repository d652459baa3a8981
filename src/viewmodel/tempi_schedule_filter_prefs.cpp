/*
 * Keeps two planning choices per scope in two places: the team filter under its own key in the
 * preferences store, and the two-week flag in the panel preferences. Saving the filter is awaited,
 * while loading answers at once.
 */
#include "viewmodel/tempi_schedule_filter_prefs.h"

#include "core/process_wide.h"
#include "platform/preferences.h"
#include "viewmodel/page_cache/tempi_panel_preferences.h"
#include "viewmodel/tempi_dashboard_key.h"

namespace tempi {
namespace {

const QString kPanel = u"planning"_s;
const QString kTwoWeeks = u"twoWeeks"_s;

QString roleFilterKey(const QString& scope) {
    return u"tempi.planning.role_filter.scope."_s + scope;
}

} // namespace

Future<> tempiSaveScheduleRoleFilter(OptionalText value, QString scope) {
    auto& store = processWide<Preferences>();
    co_await (nonEmpty(value) ? store.setString(roleFilterKey(scope), *value) : store.remove(roleFilterKey(scope)));
}

OptionalText tempiLoadSavedScheduleRoleFilter(const QString& scope, const OptionalText& workspaceId) {
    const OptionalText stored = processWide<Preferences>().getString(roleFilterKey(scope));
    // Without a workspace, "vente" is returned, but any other stored value is answered as absent
    // and stays in the store. With a workspace, whatever is stored is returned.
    const bool isLegacyRole = stored && isOneOf(*stored, {u"vente", u"relance", u"support"});
    return workspaceId || isLegacyRole ? stored : std::nullopt;
}

void tempiSavePlanningWeekMode(const QString& scope, bool twoWeeks) {
    TempiPanelPreferences::save(scope, kPanel, {{kTwoWeeks, tempiFlagText(twoWeeks)}});
}

TempiPlanningViewPreferences tempiLoadPlanningViewPreferences(const QString& scope) {
    // Anything but "true", a missing value included, gives the one-week view.
    return {.twoWeeks = TempiPanelPreferences::load(scope, kPanel).value(kTwoWeeks) == u"true"};
}

} // namespace tempi
