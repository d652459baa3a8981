/*
 * Stores the theme as a word and turns it back into a mode by its place in the shared name list,
 * so that list must follow TempiThemeMode for both directions.
 */
#include "app/tempi_theme_preference.h"

#include "core/log.h"
#include "core/process_wide.h"
#include "platform/preferences.h"

namespace tempi {
namespace {

const QString kKey = u"tempi.theme.v1"_s;
/// In the order of TempiThemeMode.
const QStringList kNames{u"dark"_s, u"grey"_s, u"light"_s};

} // namespace

void tempiRestoreTheme() {
    try {
        // A missing key becomes an empty string, which matches no name: indexOf gives -1 and the
        // theme in force stays.
        const qsizetype stored = kNames.indexOf(processWide<Preferences>().getString(kKey).value_or(QString()));
        if (stored >= 0) processWide<TempiThemeChoice>().set(TempiThemeMode(stored));
    } catch (const StateError& error) {
        logFailure(u"[TEMPI] theme"_s, error);
    }
}

void tempiChooseTheme(TempiThemeMode mode) {
    processWide<TempiThemeChoice>().set(mode);
    processWide<Preferences>().setString(kKey, kNames[int(mode)]);
}

} // namespace tempi
