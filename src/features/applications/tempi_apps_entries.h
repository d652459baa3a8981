// The entries of the application and site lists: their kinds, their titles and their icons.
#pragma once

#include "domain/activity/tempi_activity_row.h"
#include "domain/activity/tempi_icon_catalog.h"

namespace tempi {

enum class TempiAppsPanelMode { apps, domains, urls, recent };
enum class TempiAppsEntryType { app, domain, url };

/// As the backend knows it.
QString tempiAppsEntryTypeName(TempiAppsEntryType type);

/// A page's title leaves its path out. Masking is left to the caller.
QString tempiTopEntryTitle(const TempiTopEntry& entry, TempiAppsEntryType type);
QString tempiActivityRowTitle(const TempiActivityRow& row);

/// The newest rows that are not private and that name something.
QList<TempiActivityRow> tempiRecentActivityRows(QList<TempiActivityRow> rows);

/// `title` is the entry's as `tempiTopEntryTitle` gives it, which a page's icon may be filed under.
OptionalText tempiResolveTopEntryIconUrl(const TempiTopEntry& entry, TempiAppsEntryType type, const QString& title,
                                         const TempiIconCatalog& catalog);
OptionalText tempiResolveActivityIconUrl(const TempiIconCatalog& catalog, const TempiActivityRow& row);

} // namespace tempi
