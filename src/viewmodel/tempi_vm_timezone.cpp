// The zone in which periods are read. It is kept per user on this computer, and seeded from their capture settings.
#include "core/literals.h"
#include "core/process_wide.h"
#include "data/api/tempi_settings_api.h"
#include "data/buckets/tempi_five_minute_bucket_cache.h"
#include "domain/zones/tempi_timezones.h"
#include "platform/preferences.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

QString AdminTempiroVm::vmTimezonePreferenceKey() const {
    return timezonePreferenceKeyPrefix.toString() + u'.' + cleaned(actorUid()).value_or(u"anonymous"_s);
}

void AdminTempiroVm::vmLoadLocalTimezonePreference() {
    localTimezonePreference = processWide<Preferences>().getString(vmTimezonePreferenceKey());
}

Future<> AdminTempiroVm::vmSaveLocalTimezonePreference(const OptionalText& zone) {
    localTimezonePreference = tempiNormalizeTimezone(zone);
    return processWide<Preferences>().setString(vmTimezonePreferenceKey(), *localTimezonePreference);
}

Future<> AdminTempiroVm::setTimezonePreference(QString preference) {
    if (tempiNormalizeTimezone(preference) == timezonePreference()) co_return;
    const QString oldZone = effectiveTimezone();
    const auto saved = vmSaveLocalTimezonePreference(preference);
    if (effectiveTimezone() != oldZone) {
        snapshotCache->clear();
        TempiFiveMinuteBucketCache::clear();
    }
    vmPrepareDashboardScopeChange();
    notifyListeners();
    // The figures are gone by now, so they are loaded again even when the choice could not be kept.
    co_await all(saved, refreshAll());
}

Future<> AdminTempiroVm::refreshSettings() {
    const auto notifyAtEnd = qScopeGuard([this] { notifyListeners(); });
    notifyListeners();
    vmLoadLocalTimezonePreference();
    const OptionalText userUid = actorUid();
    const auto stored = co_await TempiSettingsRepository::fetchSettings(api());
    if (isDisposed || userUid != actorUid()) co_return;
    settings = stored;
    if (settings && !localTimezonePreference) co_await vmSaveLocalTimezonePreference(settings->timezone);
}

} // namespace tempi
