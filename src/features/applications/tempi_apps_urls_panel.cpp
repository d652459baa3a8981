#include "features/applications/tempi_apps_urls_panel.h"

#include "domain/format/tempi_formatters.h"
#include "features/applications/tempi_apps_entry_menu.h"
#include "ui/kit/kit.h"
#include "ui/kit/network_image.h"
#include "ui/kit/tempi_time_colors.h"

namespace tempi {
namespace {

constexpr int kBadgeSize = 34;
constexpr int kBadgeRadius = 9;
constexpr QSize kLargestIcon{128, 128};
constexpr int kCellGap = 8;
/// The classes' colours are made for charts: as small text they need this share of the text's own.
constexpr double kPillLegibility = 0.3;

const QString kMaskedEntry = u"Application ou site"_s;

int columnsAt(int width) {
    return 1 + (width >= 620) + (width >= 980) + (width >= 1380);
}

struct TempiAppIconBadge {
    OptionalText iconUrl;
    Icons fallbackIcon = Icons::none;
    QColor color;

    View build(Context context) const {
        const auto square = [](const View& child) {
            return Box{.width = kBadgeSize, .height = kBadgeSize, .child = child};
        };
        const View fallback = Align{.child = Icon{fallbackIcon, 19, color}};
        if (tempiWatchPrivacy(context)) return square(fallback);
        const View picture = CvNetworkImageTransition{
            .source = {iconUrl.value_or(QString()), kLargestIcon}, .radius = kBadgeRadius, .placeholder = fallback};
        return Surface{.fill = withAlpha(color, 0.12), .radius = kBadgeRadius, .child = square(picture)};
    }
};

View titleLine(const QString& title, const QString& tooltip) {
    return Tooltip{.text = tooltip, .child = Text{.text = title, .style = TempiTextStyles::strong(), .maxLines = 1}};
}

QColor tileFill(const TempiThemeColors& colors) {
    return withAlpha(colors.surface2, 0.45);
}

struct EntryCard {
    QString key;
    QString name = u"tempi-apps-entry"_s;
    TempiTopEntry entry;
    TempiAppsEntryType type;
    OptionalText iconUrl;
    TempiWebsiteSanctionMenuConfig config;

    View figures(QColor color) const {
        const auto compact = [](qint64 seconds) { return tempiFormatDuration(seconds, {.compact = true}); };
        const Views pills{Pill{.label = tempiFormatProductivity(entry.productivity), .color = color},
                          Pill{.label = compact(entry.totalSeconds)}};
        const Views counts{Muted{.text = u"Actif " + compact(entry.activeSeconds)},
                           Muted{.text = u"Clics " + tempiFormatInteger(double(entry.mouseClicksTotal))},
                           Muted{.text = u"Clavier " + tempiFormatInteger(double(entry.keyboardEventsTotal))}};
        return Column{
            .gap = 6,
            .children = {Wrap{.gap = 6, .children = pills}, Wrap{.gap = 10, .lineGap = 2, .children = counts}}};
    }

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        const TempiMasking masking{kMaskedEntry, tempiWatchPrivacy(context)};
        const bool isSite = type != TempiAppsEntryType::app;
        const QColor color = tempiProductivityColor(context, entry.productivity);
        const QString title = tempiPrivateIdentity(tempiTopEntryTitle(entry, type), masking);
        const View badge = TempiAppIconBadge{iconUrl, isSite ? Icons::language : Icons::apps, color};
        const View words = Column{.gap = 6,
                                  .children = {titleLine(title, tempiPrivateIdentity(entry.name, masking)),
                                               figures(mixed(color, colors.text, kPillLegibility))}};
        const auto openMenu = [card = *this, context](const Pointer& pointer) {
            showTempiAppsEntryMenu(context, card.entry, card.type, pointer.window, card.config);
        };
        return Pressable{.label = title,
                         .role = isSite ? QAccessible::Link : QAccessible::ListItem,
                         .fill = tileFill(colors),
                         .border = colors.border,
                         .padding = 12,
                         .onTap = tapIf(isSite, [entry = entry, type = type] { openTempiWebsiteEntry(entry, type); }),
                         .onSecondaryTap = openMenu,
                         .child = Row{.gap = 12, .align = Cross::start, .children = {badge, Expanded{.child = words}}}};
    }
};

struct TempiEntrySection {
    QString title;
    QString subtitle;
    QString emptyText;
    TempiAppsEntryType type;
    QList<TempiTopEntry> entries;
    TempiIconCatalog iconCatalog;
    TempiWebsiteSanctionMenuConfig config;
    View action;

    View build(Context) const {
        const Views cards = each(entries, [this](const TempiTopEntry& entry) {
            return EntryCard{.key = entry.name,
                             .entry = entry,
                             .type = type,
                             .iconUrl = tempiResolveTopEntryIconUrl(entry, type, iconCatalog),
                             .config = config};
        });
        const View grid = ByWidth{[cards](Context, int width) {
            return Grid{.maxColumns = columnsAt(width), .gap = kCellGap, .children = cards};
        }};
        return Card{.title = title,
                    .subtitle = subtitle,
                    .trailing = action,
                    .child = cards.isEmpty() ? View(EmptyState{.text = emptyText}) : grid};
    }
};

struct RecentTile {
    QString name = u"tempi-recent-activity"_s;
    TempiActivityRow row;
    OptionalText iconUrl;
    OptionalText timezone;

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        const QString title =
            tempiPrivateIdentity(tempiActivityRowTitle(row), {kMaskedEntry, tempiWatchPrivacy(context)});
        const OptionalText address = firstCleaned({row.pageUrl, row.domain});
        const QString unnamed = u"Application"_s;
        const QString application =
            tempiPrivateIdentity(firstCleaned({row.appName, row.processName}).value_or(unnamed), {unnamed});
        const View words =
            Column{.gap = 1,
                   .children = {titleLine(title, tempiPrivateIdentity(address.value_or(title))),
                                Muted{.text = application + u" • " + tempiFormatDateTime(row.startedAt, timezone),
                                      .maxLines = 1}}};
        return Surface{
            .fill = tileFill(colors),
            .radius = kControlRadius,
            .padding = {12, 8},
            .child =
                Row{.gap = 12,
                    .children = {TempiAppIconBadge{iconUrl, address ? Icons::language : Icons::apps, colors.accent},
                                 Expanded{.child = words}, Text{.text = tempiFormatDuration(row.durationSeconds)}}}};
    }
};

struct TempiRecentActivitySurface {
    QList<TempiActivityRow> rows;
    TempiIconCatalog iconCatalog;
    View action;
    OptionalText timezone;

    View build(Context) const {
        const Views tiles = each(rows, [this](const TempiActivityRow& row) {
            return RecentTile{
                .row = row, .iconUrl = tempiResolveActivityIconUrl(iconCatalog, row), .timezone = timezone};
        });
        return Card{.title = u"Chronologie récente"_s,
                    .subtitle = u"Dernières applications et pages observées quand la collecte web est autorisée."_s,
                    .trailing = action,
                    .child = tiles.isEmpty() ? View(EmptyState{.text = u"Aucune activité récente à afficher."_s})
                                             : Column{.gap = kCellGap, .children = tiles}};
    }
};

TempiEntrySection topList(TempiAppsPanelMode mode, const TempiActivitySnapshot& snapshot) {
    if (mode == TempiAppsPanelMode::apps)
        return {u"Applications les plus utilisées"_s, u"Temps suivi, classe de productivité et intensité."_s,
                u"Aucune application suivie sur la période."_s, TempiAppsEntryType::app, snapshot.apps};
    if (mode == TempiAppsPanelMode::domains)
        return {u"Sites et domaines"_s, u"Domaine court visible, URL complète au survol."_s,
                u"Aucun domaine exploitable sur la période."_s, TempiAppsEntryType::domain, snapshot.domains};
    return {u"Pages et URL exactes"_s, u"Les chemins longs sont masqués pour garder la page lisible."_s,
            u"Aucune URL exacte disponible sur cette période."_s, TempiAppsEntryType::url, snapshot.urls};
}

} // namespace

View TempiAppsUrlsPanel::build(Context) const {
    const QList<TempiActivityRow> recent = tempiRecentActivityRows(snapshot.recentRows);
    if (snapshot.apps.isEmpty() && snapshot.domains.isEmpty() && snapshot.urls.isEmpty() && recent.isEmpty())
        return EmptyState{.text = u"Aucune donnée d'applications, de sites ou d'URL sur cette période."_s,
                          .icon = Icons::apps};

    const View refresh = Button{.name = u"tempi-apps-refresh"_s,
                                .label = u"Actualiser"_s,
                                .icon = Icons::refresh,
                                .kind = ButtonKind::text,
                                .busy = refreshing,
                                .onTap = onRefresh};
    if (mode == TempiAppsPanelMode::recent)
        return Page{.children = {TempiRecentActivitySurface{recent, iconCatalog, refresh, timezone}}};
    TempiEntrySection section = topList(mode, snapshot);
    section.iconCatalog = iconCatalog;
    section.config = config;
    section.action = refresh;
    return Page{.children = {section}};
}

} // namespace tempi
