/*
 * Answers reads from an object in memory, filled from the file once at construction. A write
 * changes that object first, then merges the key into a fresh reading of the file. A failure to
 * read at construction is logged and leaves the object empty; one during a write comes back in the
 * Future.
 */
#include "platform/preferences.h"

#include <QFile>

#include "core/log.h"
#include "platform/files.h"

namespace tempi {
namespace {

JsonObject with(JsonObject values, const QString& key, const Json& value) {
    return value.isNull() ? values.remove(key) : values.set(key, value);
}

} // namespace

std::optional<QString> Preferences::getString(const QString& key) const {
    return load(key).ifString();
}

std::optional<QStringList> Preferences::getStringList(const QString& key) const {
    const Json value = load(key);
    if (!value.isArray()) return std::nullopt;
    QStringList texts;
    for (const Json& item : value.items())
        if (item.isString()) texts.append(item.asString());
    return texts;
}

FilePreferences::FilePreferences(QString path) : path_(std::move(path)) {
    try {
        values_ = readStored();
    } catch (const StateError& error) {
        logFailure(u"[TEMPI][PREFERENCES] read"_s, error);
    }
}

Future<void> FilePreferences::store(const QString& key, const Json& value) {
    values_ = with(values_, key, value);
    try {
        // The file is read anew, so that what a second running console has saved is not undone.
        const JsonObject stored = readStored();
        // The comparison is with the file, not with memory: a value that the file already holds
        // costs no write.
        if (stored[key] != value) writeFileAtomically(path_, Json(with(stored, key, value)).toUtf8());
        return Future<void>::ready();
    } catch (const StateError& error) {
        return Future<void>::failed(error);
    }
}

JsonObject FilePreferences::readStored() const {
    if (!QFile::exists(path_)) return {};
    if (const auto stored = Json::tryParse(readFile(path_)); stored && stored->isObject()) return stored->members();

    // QFile::rename refuses a target that exists, so an earlier copy is removed first and just the
    // latest is kept.
    const QString aside = path_ + u".damaged";
    QFile::remove(aside);
    QFile::rename(path_, aside);
    debugLog(u"[TEMPI][PREFERENCES] damaged file set aside: " + aside);
    return {};
}

} // namespace tempi
