// The user's small choices, kept on this computer under keys that may hold any character.
#pragma once

#include <optional>

#include <QStringList>

#include "core/future.h"
#include "core/json.h"
#include "platform/service.h"

namespace tempi {

/// A read may throw and a write may fail, both with a StateError. A write shows in reads at once.
class Preferences : public Service<Preferences> {
public:
    /// Nothing for a key that is absent or holds the other kind of value.
    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    Future<void> setString(const QString& key, const QString& value) { return store(key, value); }
    Future<void> setStringList(const QString& key, const QStringList& value) { return store(key, value); }
    Future<void> remove(const QString& key) { return store(key, {}); }

protected:
    // Null stands for an absent key.
    virtual Json load(const QString& key) const = 0;
    virtual Future<void> store(const QString& key, const Json& value) = 0;
};

/// Preferences as one JSON file. A damaged file is set aside as "<path>.damaged" and counts as empty.
class FilePreferences final : public Preferences {
public:
    explicit FilePreferences(QString path);

private:
    Json load(const QString& key) const override { return values_[key]; }
    Future<void> store(const QString& key, const Json& value) override;
    JsonObject readStored() const;

    QString path_;
    JsonObject values_;
};

} // namespace tempi
