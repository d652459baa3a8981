/*
 * Reads and writes the display choices of the management pages through TempiSettingsUiPreferences.
 * Reading, restoring and saving build their key with the same function, so a saved value is found
 * again under the same workspace, space and name.
 */
#include "features/teams/tempi_display_preferences.h"

#include "viewmodel/tempi_settings_ui_preferences.h"

namespace tempi {

QString tempiDisplayPreferenceKey(const TempiDisplayPreference& preference) {
    const OptionalText workspace = cleaned(preference.workspaceId);
    return TempiSettingsUiPreferences::key(TempiSettingsUiPreferences::scope(workspace),
                                           preference.space + u':' + preference.name);
}

QString tempiReadDisplayPreference(const TempiDisplayPreference& preference, const QString& fallback) {
    return TempiSettingsUiPreferences::readNow(tempiDisplayPreferenceKey(preference)).value_or(fallback);
}

QHash<QString, QString> tempiRestoreDisplayPreferences(const QString& workspaceId, const QString& space,
                                                       const QHash<QString, QString>& defaults) {
    QHash<QString, QString> values;
    // The defaults decide which names are looked up: the result has exactly their keys, and a
    // value stored under another name is left out.
    for (auto entry = defaults.cbegin(); entry != defaults.cend(); ++entry)
        values.insert(entry.key(), tempiReadDisplayPreference({workspaceId, space, entry.key()}, entry.value()));
    return values;
}

void tempiSaveDisplayPreference(const TempiDisplayPreference& preference, const QString& value) {
    TempiSettingsUiPreferences::write(tempiDisplayPreferenceKey(preference), value).ignoreFailure();
}

} // namespace tempi
