// The icons of applications and websites, and the keys that they are found by.
#pragma once

#include "core/json.h"
#include "core/text.h"

#include <QHash>

namespace tempi {

struct TempiIconCatalogEntry;
using TempiIconCatalog = QHash<QString, TempiIconCatalogEntry>;

struct TempiIconCatalogEntry {
    QString key;
    QString kind = u"app"_s;
    QString displayName;
    QString sourceKind = u"manual"_s;
    OptionalText processName;
    OptionalText domain;
    OptionalText storagePath;
    OptionalText iconHash;
    /// The signed address of `storagePath`, once it has been asked for.
    OptionalText iconUrl;

    static TempiIconCatalogEntry fromMap(const Json& row);

    /// "app-bloc-notes" for ("app", "Bloc notes"); nothing when no usable character is left.
    static OptionalText catalogKey(const QString& kind, const OptionalText& value);
    /// Every lookup key to the first entry that has it.
    static TempiIconCatalog indexByKeys(const QList<TempiIconCatalogEntry>& entries);

    /// Its own key, and those made of its name, its process and its domain.
    QStringList lookupKeys() const;
    bool operator==(const TempiIconCatalogEntry&) const = default;
};

} // namespace tempi
