/*
 * Keeps settings as text in a process-wide memory backed by the preferences store. A write shows
 * in memory at once and reaches the store behind earlier writes of its key; a read asks the memory
 * first and fills it from the store.
 */
#include "viewmodel/tempi_settings_ui_preferences.h"

#include <QHash>

#include "access/supabase_ready.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "platform/preferences.h"

namespace tempi::TempiSettingsUiPreferences {
namespace {

struct Memory {
    QHash<QString, QString> values;
    /// The last store write of each key, which the next one waits for.
    QHash<QString, Future<void>> writes;
};

Memory& memory() {
    return processWide<Memory>();
}

OptionalText signedInUser() {
    const auto client = SupabaseReady::clientOrNull();
    return client ? cleaned(client->userId()) : std::nullopt;
}

Future<void> storeAfter(Future<void> previous, QString key, QString value) {
    // Waits for the earlier write whether it succeeded or not, so writing "a" then "b" ends with
    // "b". A failed store is only logged, and the caller's future still completes.
    co_await settle(previous);
    const auto stored = co_await settle(processWide<Preferences>().setString(key, value));
    if (!stored.ok()) logFailure(u"[TEMPI][SETTINGS] store "_s + key, stored.failure());
}

} // namespace

QString key(const QString& scope, const QString& name) {
    return u"tempi_settings_ui_v1:"_s + scope + u':' + name;
}

// With nobody signed in and no workspace this gives "guest:none".
QString scope(const OptionalText& workspaceId) {
    const QString workspace = workspaceId ? workspaceId->trimmed() : u"none"_s;
    return signedInUser().value_or(u"guest"_s) + u':' + workspace;
}

Future<void> write(QString key, QString value) {
    Memory& held = memory();
    // Filled before the store is asked, so a read during the write already sees the new value.
    held.values.insert(key, value);
    const Future<void> previous = held.writes.value(key, Future<void>::ready());
    const Future<void> stored = storeAfter(previous, key, std::move(value));
    held.writes.insert(key, stored);
    return stored;
}

// The store answers at once, so no write of the key can come between its reading and the memory's filling.
Future<OptionalText> read(QString key) {
    return Future<OptionalText>::ready(readNow(key));
}

OptionalText readNow(const QString& key) {
    if (const OptionalText held = cached(key)) return held;
    try {
        const OptionalText stored = processWide<Preferences>().getString(key);
        // An absent value is not remembered, so the next read asks the store again.
        if (stored) memory().values.insert(key, *stored);
        return stored;
    } catch (const Error&) {
        return cached(key);
    }
}

OptionalText cached(const QString& key) {
    const auto found = memory().values.constFind(key);
    return found == memory().values.cend() ? std::nullopt : OptionalText(*found);
}

} // namespace tempi::TempiSettingsUiPreferences
