/*
 * Keeps a panel's choices for a scope as one JSON object of strings under a single key, which
 * load() and save() build alike. A save writes the whole map, so a name that is missing from it is
 * gone at the next load.
 */
#include "viewmodel/page_cache/tempi_panel_preferences.h"

#include "core/process_wide.h"
#include "core/text.h"
#include "platform/preferences.h"

namespace tempi::TempiPanelPreferences {
namespace {

QString storageKey(const QString& scopeKey, const QString& panel) {
    return u"tempi.presentation.v1." + panel + u'.' + scopeKey;
}

} // namespace

QMap<QString, QString> load(const QString& scopeKey, const QString& panel) {
    if (isBlank(scopeKey)) return {};
    try {
        // With nothing stored, the empty object stands in and gives an empty map.
        const QString stored = processWide<Preferences>().getString(storageKey(scopeKey, panel)).value_or(u"{}"_s);
        QMap<QString, QString> values;
        // A member that is not a string is skipped, and the others still load.
        for (const JsonMember& member : Json::parse(stored.toUtf8()).members())
            if (member.value.isString()) values.insert(member.key, member.value.asString());
        return values;
    } catch (const Error&) {
        return {};
    }
}

void save(const QString& scopeKey, const QString& panel, const QMap<QString, QString>& values) {
    if (isBlank(scopeKey)) return;
    JsonObject object;
    for (const auto& [name, value] : values.asKeyValueRange()) object.set(name, value);
    processWide<Preferences>().setString(storageKey(scopeKey, panel), Json(object).dump()).ignoreFailure();
}

} // namespace tempi::TempiPanelPreferences
