#include "features/teams/tempi_display_preferences.h"

#include "access/supabase_ready.h"
#include "platform/preferences.h"

namespace tempi {

namespace {

QString userScope() {
    const auto client = SupabaseReady::clientOrNull();
    const auto userId = client ? client->userId() : std::nullopt;
    return isBlank(userId) ? u"guest"_s : *userId;
}

} // namespace

QString tempiDisplayPreferenceKey(const TempiDisplayPreference& preference) {
    return u"tempi_settings_ui_v1:%1:%2:%3:%4"_s.arg(userScope(), cleaned(preference.workspaceId).value_or(u"none"_s),
                                                     preference.space, preference.name);
}

QString tempiReadDisplayPreference(const TempiDisplayPreference& preference, const QString& fallback) {
    try {
        return processWide<Preferences>().getString(tempiDisplayPreferenceKey(preference)).value_or(fallback);
    } catch (const StateError&) {
        return fallback;
    }
}

QHash<QString, QString> tempiRestoreDisplayPreferences(const QString& workspaceId, const QString& space,
                                                       const QHash<QString, QString>& defaults) {
    QHash<QString, QString> values;
    for (auto entry = defaults.cbegin(); entry != defaults.cend(); ++entry)
        values.insert(entry.key(), tempiReadDisplayPreference({workspaceId, space, entry.key()}, entry.value()));
    return values;
}

void tempiSaveDisplayPreference(const TempiDisplayPreference& preference, const QString& value) {
    processWide<Preferences>().setString(tempiDisplayPreferenceKey(preference), value).ignoreFailure();
}

} // namespace tempi
