/*
 * Serves both storages from one Maps object obtained through processWide(), so callers share the
 * same entries. The local and session maps are separate: removing a key from one leaves it in the
 * other.
 */
#include "platform/web_storage.h"

#include <QMap>

#include "core/process_wide.h"

namespace tempi::WebStorage {
namespace {

struct Maps {
    QMap<QString, QString> local;
    QMap<QString, QString> session;
};

} // namespace

std::optional<QString> getItem(const QString& key) {
    const auto& local = processWide<Maps>().local;
    // An entry that holds an empty text is still found; nullopt means that the key is absent.
    return local.contains(key) ? std::optional(local.value(key)) : std::nullopt;
}

void setItem(const QString& key, const QString& value) {
    processWide<Maps>().local.insert(key, value);
}

void removeItem(const QString& key) {
    processWide<Maps>().local.remove(key);
}

QStringList localKeys() {
    return processWide<Maps>().local.keys();
}

void removeSessionItem(const QString& key) {
    processWide<Maps>().session.remove(key);
}

QStringList sessionKeys() {
    return processWide<Maps>().session.keys();
}

} // namespace tempi::WebStorage
