// What stands for a browser's local and session storage on the desktop: two maps that last as long as the process.
#pragma once

#include <optional>

#include <QStringList>

namespace tempi::WebStorage {

std::optional<QString> getItem(const QString& key);
void setItem(const QString& key, const QString& value);
void removeItem(const QString& key);
QStringList localKeys();

void removeSessionItem(const QString& key);
QStringList sessionKeys();

} // namespace tempi::WebStorage
