#include "features/applications/tempi_apps_entries.h"

#include "domain/format/tempi_formatters.h"

namespace tempi {
namespace {

constexpr int kMostRecentRows = 32;

OptionalText appKey(const OptionalText& application) {
    return TempiIconCatalogEntry::catalogKey(u"app"_s, application);
}

OptionalText domainKey(const OptionalText& domain) {
    return TempiIconCatalogEntry::catalogKey(u"domain"_s, domain);
}

OptionalText firstIconUrl(const TempiIconCatalog& catalog, std::initializer_list<OptionalText> keys) {
    for (const OptionalText& key : keys)
        if (const OptionalText url = key ? nonEmpty(catalog.value(*key).iconUrl) : std::nullopt) return url;
    return std::nullopt;
}

} // namespace

QString tempiAppsEntryTypeName(TempiAppsEntryType type) {
    if (type == TempiAppsEntryType::app) return u"app"_s;
    return type == TempiAppsEntryType::domain ? u"domain"_s : u"url"_s;
}

QString tempiTopEntryTitle(const TempiTopEntry& entry, TempiAppsEntryType type) {
    return type == TempiAppsEntryType::url ? tempiFormatUrlStatus(entry.domain, entry.name) : entry.name;
}

QString tempiActivityRowTitle(const TempiActivityRow& row) {
    if (!isBlank(row.pageUrl)) return tempiFormatUrlStatus(row.domain, row.pageUrl);
    return firstCleaned({row.appName, row.domain}).value_or(u"Activité sans libellé"_s);
}

QList<TempiActivityRow> tempiRecentActivityRows(QList<TempiActivityRow> rows) {
    rows.removeIf([](const TempiActivityRow& row) {
        return row.isPrivate || !firstCleaned({row.pageUrl, row.domain, row.appName});
    });
    stableSort(rows, [](const TempiActivityRow& a, const TempiActivityRow& b) { return a.startedAt > b.startedAt; });
    return rows.mid(0, kMostRecentRows);
}

OptionalText tempiResolveTopEntryIconUrl(const TempiTopEntry& entry, TempiAppsEntryType type, const QString& title,
                                         const TempiIconCatalog& catalog) {
    if (type == TempiAppsEntryType::app) return firstIconUrl(catalog, {appKey(entry.name)});
    if (type == TempiAppsEntryType::domain) return firstIconUrl(catalog, {domainKey(entry.name)});
    return firstIconUrl(catalog, {domainKey(entry.domain), domainKey(title)});
}

OptionalText tempiResolveActivityIconUrl(const TempiIconCatalog& catalog, const TempiActivityRow& row) {
    return firstIconUrl(catalog, {domainKey(row.domain), appKey(row.appName), appKey(row.processName)});
}

} // namespace tempi
