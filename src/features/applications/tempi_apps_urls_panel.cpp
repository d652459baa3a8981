#include "features/applications/tempi_apps_urls_panel.h"

#include <QGuiApplication>
#include <QtMath>

#include "core/process_wide.h"
#include "domain/format/tempi_formatters.h"
#include "features/applications/tempi_apps_entry_menu.h"
#include "ui/kit/image_cache.h"
#include "ui/kit/kit.h"
#include "ui/kit/network_image.h"
#include "ui/kit/tempi_time_colors.h"
#include "ui/view/element.h"
#include "ui/view/view_host.h"

namespace tempi {
namespace {

constexpr int kBadgeSize = 34;
constexpr int kBadgeRadius = 9;
/// A frame's time: a frame's build and its painting can share a turn of the event loop.
constexpr Duration kPictureReadDelay = 16ms;
constexpr int kCellGap = 8;
/// A recent activity's tile: two lines beside its picture, within its padding.
constexpr int kRecentTileHeight = 51;
/// As many tiles as a window of full height shows.
constexpr int kTilesOfAFirstScreen = 16;
/// What lies above the first tile at the least, in the widest window: the window's bar, the scope's and the card's
/// heading. A narrower window's are taller.
constexpr int kAboveFirstTile = 176;

/// The tiles that a window of `height` can show at most, below the page's heading; any others in sight are built with
/// those beyond as they come in.
int tilesWithin(int height) {
    const int pitch = kRecentTileHeight + kCellGap;
    return std::clamp((height - kAboveFirstTile + pitch - 1) / pitch, 0, kTilesOfAFirstScreen);
}

/// The classes' colours are made for charts: as small text they need this share of the text's own.
constexpr double kPillLegibility = 0.3;

const QString kMaskedEntry = u"Application ou site"_s;
const QString kRecentTitle = u"Chronologie récente"_s;
const QString kRecentSubtitle = u"Dernières applications et pages observées quand la collecte web est autorisée."_s;

int columnsAt(int width) {
    return 1 + (width >= 620) + (width >= 980) + (width >= 1380);
}

} // namespace

QSize tempiAppIconBound() {
    // Decoded in the pool at the size it is painted on the sharpest screen, so that its first painting on the UI
    // thread has nothing to scale.
    const int side = qCeil(kBadgeSize * qGuiApp->devicePixelRatio());
    return {side, side};
}

namespace {

/// An entry's picture, over its class's wash. A picture that is not held yet is asked for once the first frame is on
/// screen, which shows the placeholder alone either way: asking costs the UI thread some 0.1 ms a picture.
struct TempiAppIconBadge {
    OptionalText iconUrl;
    Icons fallbackIcon = Icons::none;
    QColor color;

    static std::shared_ptr<ViewState> createState();
};

class IconBadgeState : public StateOf<TempiAppIconBadge> {
    void started() override {
        const QString url = inputs().iconUrl.value_or(QString());
        asks_ = url.isEmpty() || !processWide<ImageCache>().held(source()).isNull();
        if (!asks_) delay(kPictureReadDelay).then(whileAlive([this](const Future<void>&) { set(asks_, true); }));
    }

    ImageSource source() const { return {inputs().iconUrl.value_or(QString()), tempiAppIconBound()}; }

    View build(Context context) override {
        const auto square = [](const View& child) {
            return Box{.width = kBadgeSize, .height = kBadgeSize, .child = child};
        };
        const View fallback = Align{.child = Icon{inputs().fallbackIcon, 19, inputs().color}};
        if (tempiWatchPrivacy(context)) return square(fallback);
        const View picture = CvNetworkImageTransition{.source = asks_ ? source() : ImageSource{{}, tempiAppIconBound()},
                                                      .radius = kBadgeRadius,
                                                      .placeholder = fallback};
        return Ground{.fill = withAlpha(inputs().color, 0.12), .radius = kBadgeRadius, .child = square(picture)};
    }

    bool asks_ = false;
};

std::shared_ptr<ViewState> TempiAppIconBadge::createState() {
    return std::make_shared<IconBadgeState>();
}

Text titleText(const QString& title) {
    return Text{.text = title, .style = TempiTextStyles::strong(), .maxLines = 1};
}

View titleLine(const QString& title, const QString& tooltip) {
    return Tooltip{.text = tooltip, .child = titleText(title)};
}

QColor tileFill(const TempiThemeColors& colors) {
    return withAlpha(colors.surface2, 0.45);
}

/// The words of an entry's card below its title.
struct EntryFigures {
    QString productivity;
    QString total;
    std::array<QString, 3> counts;

    static EntryFigures of(const TempiTopEntry& entry) {
        const auto compact = [](qint64 seconds) { return tempiFormatDuration(seconds, {.compact = true}); };
        return {tempiFormatProductivity(entry.productivity),
                compact(entry.totalSeconds),
                {u"Actif " + compact(entry.activeSeconds),
                 u"Clics " + tempiFormatInteger(double(entry.mouseClicksTotal)),
                 u"Clavier " + tempiFormatInteger(double(entry.keyboardEventsTotal))}};
    }
};

/// A card's figures are washed in its class's colour, mixed with the text's to be legible.
QColor pillColor(const Context& context, const QString& productivity) {
    return mixed(tempiProductivityColor(context, productivity), tempiColors(context).text, kPillLegibility);
}

struct EntryCard {
    QString key;
    QString name = u"tempi-apps-entry"_s;
    TempiTopEntry entry;
    TempiAppsEntryType type;
    /// As `tempiTopEntryTitle` gives it, before masking.
    QString title;
    OptionalText iconUrl;
    TempiWebsiteSanctionMenuConfig config;

    View figures(QColor color) const {
        const EntryFigures words = EntryFigures::of(entry);
        const Views pills{Pill{.label = words.productivity, .color = color}, Pill{.label = words.total}};
        const Views counts{Muted{.text = words.counts[0]}, Muted{.text = words.counts[1]},
                           Muted{.text = words.counts[2]}};
        return Column{
            .gap = 6,
            .children = {Wrap{.gap = 6, .children = pills}, Wrap{.gap = 10, .lineGap = 2, .children = counts}}};
    }

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        const TempiMasking masking{kMaskedEntry, tempiWatchPrivacy(context)};
        const bool isSite = type != TempiAppsEntryType::app;
        const QColor color = tempiProductivityColor(context, entry.productivity);
        const QString shown = tempiPrivateIdentity(title, masking);
        const View badge = TempiAppIconBadge{iconUrl, isSite ? Icons::language : Icons::apps, color};
        const View words = Column{.gap = 6,
                                  .children = {titleLine(shown, tempiPrivateIdentity(entry.name, masking)),
                                               figures(pillColor(context, entry.productivity))}};
        const auto openMenu = [card = *this, context](const Pointer& pointer) {
            showTempiAppsEntryMenu(context, card.entry, card.type, pointer.window, card.config);
        };
        // The cards of a list share one size, so their ground is drawn once and copied; the pressable over it paints
        // only its washes and its focus.
        const View pressable =
            Pressable{.label = shown,
                      .role = isSite ? QAccessible::Link : QAccessible::ListItem,
                      .padding = 12,
                      .onTap = tapIf(isSite, [entry = entry, type = type] { openTempiWebsiteEntry(entry, type); }),
                      .onSecondaryTap = openMenu,
                      .child = Row{.gap = 12, .align = Cross::start, .children = {badge, Expanded{.child = words}}}};
        return Ground{.fill = tileFill(colors), .border = colors.border, .radius = kControlRadius, .child = pressable};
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
            const QString title = tempiTopEntryTitle(entry, type);
            return EntryCard{.key = entry.name,
                             .entry = entry,
                             .type = type,
                             .title = title,
                             .iconUrl = tempiResolveTopEntryIconUrl(entry, type, title, iconCatalog),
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

    /// Its two lines and its duration.
    struct Words {
        QString title;
        OptionalText address;
        QString origin;
        QString duration;

        static Words of(const TempiActivityRow& row, const OptionalText& timezone, bool masked) {
            const QString unnamed = u"Application"_s;
            const QString application =
                tempiPrivateIdentity(firstCleaned({row.appName, row.processName}).value_or(unnamed), {unnamed});
            return {tempiPrivateIdentity(tempiActivityRowTitle(row), {kMaskedEntry, masked}),
                    firstCleaned({row.pageUrl, row.domain}),
                    application + u" • " + tempiFormatDateTime(row.startedAt, timezone),
                    tempiFormatDuration(row.durationSeconds)};
        }
    };

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        const Words shown = Words::of(row, timezone, tempiWatchPrivacy(context));
        const View words =
            Column{.gap = 1,
                   .children = {titleLine(shown.title, tempiPrivateIdentity(shown.address.value_or(shown.title))),
                                Muted{.text = shown.origin, .maxLines = 1}}};
        return Ground{
            .fill = tileFill(colors),
            .radius = kControlRadius,
            .padding = {12, 8},
            .child = Row{
                .gap = 12,
                .children = {TempiAppIconBadge{iconUrl, shown.address ? Icons::language : Icons::apps, colors.accent},
                             Expanded{.child = words}, Text{.text = shown.duration}}}};
    }
};

struct TempiRecentActivitySurface {
    QList<TempiActivityRow> rows;
    TempiIconCatalog iconCatalog;
    View action;
    OptionalText timezone;

    View build(Context context) const {
        const auto tile = [rows = rows, iconCatalog = iconCatalog, timezone = timezone](int index) {
            const TempiActivityRow& row = rows[index];
            return RecentTile{
                .row = row, .iconUrl = tempiResolveActivityIconUrl(iconCatalog, row), .timezone = timezone};
        };
        // The tiles of a first screen come with the page, in its one showing; the others are built as they scroll in.
        const int first = std::min(int(rows.size()), tilesWithin(context.windowSize().height()));
        Views tiles;
        for (int index = 0; index < first; ++index) tiles.append(tile(index));
        const auto later = [tile, first](int index) { return tile(first + index); };
        tiles.append(when(rows.size() > first, LazyList{.count = int(rows.size()) - first,
                                                        .rowHeight = kRecentTileHeight,
                                                        .gap = kCellGap,
                                                        .builder = later}));
        return Card{.title = kRecentTitle,
                    .subtitle = kRecentSubtitle,
                    .trailing = action,
                    .child = rows.isEmpty() ? View(EmptyState{.text = u"Aucune activité récente à afficher."_s})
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

/// A text as a view's first frame shapes it.
struct TextToShape {
    Text text;
    TextStyle style;
};

/// What the texts of a snapshot's views are styled and worded by, read where the panel is.
struct AppsTextLooks {
    TextStyle base;
    const TempiThemeColors* colors = nullptr;
    QHash<QString, QColor> pillColors;
    bool masked = false;
    OptionalText timezone;
    int windowHeight = 0;

    void add(std::vector<TextToShape>& texts, const Text& text) const {
        if (!text.text.isEmpty()) texts.push_back({text, text.style.over(base)});
    }

    void addMuted(std::vector<TextToShape>& texts, const QString& words, int maxLines = kUnbounded) const {
        add(texts, Text{.text = words, .style = Muted::style(*colors), .maxLines = maxLines});
    }

    void addPill(std::vector<TextToShape>& texts, const QString& label, QColor hue) const {
        add(texts, Text{.text = label, .style = Pill::labelStyle(hue), .maxLines = 1});
    }

    /// The texts of a view's first frame: its card's heading, and each entry's card or each recent tile in sight.
    std::vector<TextToShape> of(TempiAppsPanelMode mode, const TempiActivitySnapshot& snapshot) const;
};

std::vector<TextToShape> AppsTextLooks::of(TempiAppsPanelMode mode, const TempiActivitySnapshot& snapshot) const {
    std::vector<TextToShape> texts;
    const auto heading = [&](const QString& title, const QString& subtitle) {
        add(texts, Text{.text = title, .style = TempiTextStyles::title()});
        addMuted(texts, subtitle);
    };
    if (mode == TempiAppsPanelMode::recent) {
        const QList<TempiActivityRow> rows = tempiRecentActivityRows(snapshot.recentRows);
        heading(kRecentTitle, kRecentSubtitle);
        for (const TempiActivityRow& row : rows.first(std::min(int(rows.size()), tilesWithin(windowHeight)))) {
            const auto words = RecentTile::Words::of(row, timezone, masked);
            add(texts, titleText(words.title));
            addMuted(texts, words.origin, 1);
            add(texts, Text{.text = words.duration});
        }
        return texts;
    }
    const TempiEntrySection section = topList(mode, snapshot);
    heading(section.title, section.subtitle);
    for (const TempiTopEntry& entry : section.entries) {
        const EntryFigures words = EntryFigures::of(entry);
        add(texts, titleText(tempiPrivateIdentity(tempiTopEntryTitle(entry, section.type), {kMaskedEntry, masked})));
        addPill(texts, words.productivity, pillColors.value(entry.productivity));
        addPill(texts, words.total, colors->tone(Tone::neutral));
        for (const QString& count : words.counts) addMuted(texts, count);
    }
    return texts;
}

/// The texts of the views of the latest snapshot that a panel showed, shaped a few a turn after its first frame and
/// held while it is the latest, so that the first frame of another of its views finds them shaped.
class AppsTextsAhead {
public:
    /// Whether `snapshot` is the one whose texts are held or on their way.
    bool holds(const TempiActivitySnapshot& snapshot) const {
        return snapshot_ && snapshot_->apps.constData() == snapshot.apps.constData() &&
               snapshot_->domains.constData() == snapshot.domains.constData() &&
               snapshot_->urls.constData() == snapshot.urls.constData() &&
               snapshot_->recentRows.constData() == snapshot.recentRows.constData();
    }

    void begin(const TempiActivitySnapshot& snapshot, AppsTextLooks looks, double pixelRatio) {
        // The snapshot is held with the texts, so that its lists' storage is not another's while they are compared.
        snapshot_ = snapshot;
        looks_ = std::move(looks);
        pixelRatio_ = pixelRatio;
        texts_.clear();
        shaped_.clear();
        next_ = 0;
        timer_.start(kFirstStep, [this] { step(); });
    }

private:
    static constexpr Duration kFirstStep = 50ms;
    static constexpr int kTextsATurn = 6;
    /// Wider than any card: a text that fits whole is shared with every width that holds it.
    static constexpr int kWidth = 4096;

    void step() {
        if (texts_.empty())
            for (const auto mode : {TempiAppsPanelMode::apps, TempiAppsPanelMode::domains, TempiAppsPanelMode::urls,
                                    TempiAppsPanelMode::recent})
                std::ranges::move(looks_.of(mode, *snapshot_), std::back_inserter(texts_));
        for (const size_t end = std::min(next_ + kTextsATurn, texts_.size()); next_ < end; ++next_)
            shaped_.push_back(
                TextLayouts::shared().paragraph(texts_[next_].text, texts_[next_].style, kWidth, pixelRatio_));
        if (next_ < texts_.size()) timer_.start(0ms, [this] { step(); });
    }

    std::optional<TempiActivitySnapshot> snapshot_;
    AppsTextLooks looks_;
    double pixelRatio_ = 1;
    std::vector<TextToShape> texts_;
    std::vector<std::shared_ptr<const TextLayout>> shaped_;
    size_t next_ = 0;
    Timer timer_;
};

/// Reads where the panel is what its views' texts look like, and has them shaped ahead.
void shapeTextsAhead(const Context& context, const TempiActivitySnapshot& snapshot, const OptionalText& timezone) {
    auto& ahead = processWide<AppsTextsAhead>();
    const auto around = context.peek<TextStyle>();
    if (ahead.holds(snapshot) || !around || !context.element()) return;
    AppsTextLooks looks{.base = *around,
                        .colors = &tempiColors(context),
                        .masked = tempiPrivacyMaskingEnabled().value(),
                        .timezone = timezone,
                        .windowHeight = context.windowSize().height()};
    for (const auto* entries : {&snapshot.apps, &snapshot.domains, &snapshot.urls})
        for (const TempiTopEntry& entry : *entries)
            if (!looks.pillColors.contains(entry.productivity))
                looks.pillColors.insert(entry.productivity, pillColor(context, entry.productivity));
    ahead.begin(snapshot, std::move(looks), context.element()->host().devicePixelRatioF());
}

} // namespace

View TempiAppsUrlsPanel::build(Context context) const {
    const bool listsNoEntry = snapshot.apps.isEmpty() && snapshot.domains.isEmpty() && snapshot.urls.isEmpty();
    const QList<TempiActivityRow> recent = mode == TempiAppsPanelMode::recent || listsNoEntry
                                               ? tempiRecentActivityRows(snapshot.recentRows)
                                               : QList<TempiActivityRow>();
    if (listsNoEntry && recent.isEmpty())
        return EmptyState{.text = u"Aucune donnée d'applications, de sites ou d'URL sur cette période."_s,
                          .icon = Icons::apps};
    shapeTextsAhead(context, snapshot, timezone);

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
