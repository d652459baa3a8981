#include "domain/activity/tempi_icon_catalog.h"

namespace tempi {
namespace {

constexpr int kLongestKeyValue = 120;

} // namespace

TempiIconCatalogEntry TempiIconCatalogEntry::fromMap(const Json& row) {
    return {
        .key = row.firstOf({"app_key", "key"}).text(),
        .kind = row["kind"].text(u"app"_s),
        .displayName = row["display_name"].text(),
        .sourceKind = row["source_kind"].text(u"manual"_s),
        .processName = row["process_name"].optText(),
        .domain = row["domain"].optText(),
        .storagePath = row["storage_path"].optText(),
        .iconHash = row.firstOf({"icon_hash", "sha256"}).optText(),
    };
}

OptionalText TempiIconCatalogEntry::catalogKey(const QString& kind, const OptionalText& value) {
    static const QRegularExpression kForeignRun(u"[^a-z0-9._-]+"_s);
    static const QRegularExpression kOuterDashes(u"^-+|-+$"_s);
    const QString name = normalized(value).replace(kForeignRun, u"-"_s).remove(kOuterDashes).left(kLongestKeyValue);
    return name.isEmpty() ? OptionalText() : kind + u'-' + name;
}

QStringList TempiIconCatalogEntry::lookupKeys() const {
    return cleanedList({key, trimmed(catalogKey(kind, displayName)), trimmed(catalogKey(u"app"_s, processName)),
                        trimmed(catalogKey(u"domain"_s, domain))});
}

TempiIconCatalog TempiIconCatalogEntry::indexByKeys(const QList<TempiIconCatalogEntry>& entries) {
    TempiIconCatalog index;
    for (const TempiIconCatalogEntry& entry : entries)
        for (const QString& lookupKey : entry.lookupKeys())
            if (!index.contains(lookupKey)) index.insert(lookupKey, entry);
    return index;
}

} // namespace tempi
