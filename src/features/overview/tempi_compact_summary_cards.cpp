#include "features/overview/tempi_compact_summary_cards.h"

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "features/fraud_summary/tempi_fraud_summary_scope.h"
#include "ui/kit/kit.h"

#include <QFontMetricsF>

namespace tempi {
namespace {

using Cards = TempiCompactSummaryCards;

constexpr int kTileCount = 14;
constexpr int kOneRowWidth = 1280;
constexpr int kColumnWidth = 108;
constexpr int kTileHeight = 60;
constexpr int kTileGap = 4;
constexpr int kBadgeSize = 18;
constexpr Insets kTilePadding{8, 8, 4, 8};
/// A figure is never drawn smaller: one that does not fit even so is cut, and told whole by its tooltip.
constexpr int kSmallestFigureSize = 12;

struct Metric {
    QString label;
    QString value;
    Icons icon = Icons::none;
    QColor color;
    /// Made of the activity, which a fraud decision may still change.
    bool ofActivity = false;
    TempiMetricSource source;
    OptionalText tooltip;
    Callback<> onTap;
};

double percentOf(qint64 part, qint64 whole) {
    return part > 0 && whole > 0 ? 100.0 * double(part) / double(whole) : 0;
}

QString count(qint64 value) {
    return tempiFormatInteger(double(value));
}

Metric efficiency(qint64 productiveSeconds, std::optional<qint64> expectedSeconds, QColor color) {
    const QString schedule =
        expectedSeconds ? u" Horaire : " + tempiFormatDuration(*expectedSeconds) + u'.' : u" Horaire indisponible."_s;
    return {.label = u"Efficacité"_s,
            .value = expectedSeconds > 0 ? tempiFormatPercent(percentOf(productiveSeconds, *expectedSeconds)) : u"—"_s,
            .icon = Icons::speed,
            .color = color,
            .ofActivity = true,
            .tooltip = u"Temps productif / horaire planifié, pauses déduites." + schedule};
}

/// Figures of one family share a colour: time, yield, attendance, input.
QList<Metric> metricsOf(const Cards& cards, const TempiThemeColors& colors) {
    const TempiTeamSummary team = cards.summary.value_or(TempiTeamSummary());
    const QString arrival =
        tempiFormatTime(tempiFraudDisplayedArrival(cards.fraud, cards.firstArrival, cards.timezone));
    const QString departure = tempiFormatTime(cards.lastDeparture);
    const QString productivity = tempiFormatPercent(clamp(team.productivityPct(), 0, 100));
    const QString activity = tempiFormatPercent(percentOf(team.activeSeconds, team.trackedSeconds));
    return {
        {u"En ligne"_s, count(team.onlineCount), Icons::people, colors.team, false, cards.online},
        {u"Suivi"_s, tempiFormatDuration(team.trackedSeconds), Icons::schedule, colors.team},
        {u"Actif"_s, tempiFormatDuration(team.activeSeconds), Icons::flash_on, colors.team, true},
        {u"Productif"_s, tempiFormatDuration(team.productiveSeconds), Icons::check_circle, colors.synthesis, true},
        {u"Productivité %"_s, productivity, Icons::trending_up, colors.synthesis, true},
        efficiency(team.productiveSeconds, cards.expectedSeconds, colors.synthesis),
        {u"Activité"_s, activity, Icons::timeline, colors.synthesis, true},
        {u"Retards"_s, count(team.lateCount), Icons::alarm, colors.payroll, false, cards.lateness},
        {u"Arrivée"_s, arrival, Icons::wb_sunny, colors.payroll, false, {}, u"Arrivée observée : " + arrival},
        {u"Départ"_s, departure, Icons::exit_to_app, colors.payroll, false, {}, u"Départ : " + departure},
        {u"Clics"_s, count(team.mouseClicks), Icons::touch_app, colors.admin},
        {u"Clavier"_s, count(team.keyboardEvents), Icons::keyboard, colors.admin},
        {u"Souris"_s, count(team.mouseMoves), Icons::mouse, colors.admin},
        {.label = u"Fraude"_s,
         .value = tempiFraudSummaryValue(cards.fraud),
         .icon = Icons::security,
         .color = colors.error(),
         .tooltip = tempiFraudSummaryTooltip(cards.fraud),
         .onTap = cards.onFraud},
    };
}

struct Wording {
    QString value;
    QString tooltip;
    /// The value is a figure, not a word about its absence.
    bool known = false;
};

Wording wordingOf(const Metric& metric, const Cards& cards) {
    if (metric.source.pending || (cards.loading && metric.ofActivity)) {
        if (cards.unavailable || metric.source.unavailable)
            return {u"À réessayer"_s, u"Indicateurs indisponibles. Réessayez le chargement."_s};
        return {u"Calcul…"_s, u"Calcul des indicateurs en cours."_s};
    }
    if (!cards.summary) return {u"—"_s, u"Chargement"_s};

    const bool fromCache = cards.refreshing && metric.ofActivity;
    QStringList lines{metric.tooltip.value_or(metric.label + u": " + metric.value)};
    if (fromCache) lines.append(u"Valeurs du cache ; actualisation en cours."_s);
    if (metric.ofActivity && tempiFraudCreditsAreProvisional(cards.fraud)) lines.append(tempiProvisionalValuesNote());
    return {tempiProvisionalValue(metric.value, fromCache), lines.join(u'\n'), true};
}

int columnsAt(int width) {
    return width >= kOneRowWidth ? kTileCount : clamp(width / kColumnWidth, 2, kTileCount);
}

/// The width left to the figure of the narrowest tile.
int figureRoomAt(int width) {
    return (width + kTileGap) / columnsAt(width) - kTileGap - kTilePadding.left - kTilePadding.right;
}

bool fits(const QString& figure, const TextStyle& style, int room) {
    return QFontMetricsF(style.font()).horizontalAdvance(figure) <= room;
}

/// One size for the whole row: the largest, up to the title's, at which every figure fits, and never under 12 px.
/// A figure too long even at 12 px is left out of the choice: it is cut at the row's size.
int rowFigureSize(const QStringList& figures, int room) {
    const TextStyle smallest = TempiTextStyles::title().withSize(kSmallestFigureSize);
    TextStyle style = TempiTextStyles::title();
    for (const QString& figure : figures) {
        if (!fits(figure, smallest, room)) continue;
        while (style.size > kSmallestFigureSize && !fits(figure, style, room)) --style.size;
    }
    return style.size;
}

View summaryCard(const Metric& metric, const Cards& cards, const TempiThemeColors& colors, int figureSize, int room) {
    Wording wording = wordingOf(metric, cards);
    const TextStyle figureStyle =
        TempiTextStyles::title(wording.known ? colors.text : colors.muted).withSize(figureSize);
    if (!fits(wording.value, figureStyle, room) && !wording.tooltip.contains(wording.value))
        wording.tooltip = metric.label + u" : " + wording.value + u'\n' + wording.tooltip;
    const View badge = Surface{.fill = withAlpha(metric.color, 0.12),
                               .radius = kBadgeSize / 2.0,
                               .child = Box{.width = kBadgeSize,
                                            .height = kBadgeSize,
                                            .align = Qt::AlignCenter,
                                            .child = Icon{metric.icon, 12, metric.color}}};
    const Text label{.text = metric.label, .style = TempiTextStyles::caption(colors.muted), .shrinksToFit = true};
    const Text value{.text = wording.value, .style = figureStyle, .maxLines = 1};
    const View heading = Row{.gap = 4, .children = {badge, Expanded{.child = label}}};
    return Pressable{.name = u"tempi-metric-" + metric.label,
                     .tooltip = wording.tooltip,
                     .fill = colors.surface,
                     .border = colors.border,
                     .padding = kTilePadding,
                     .onTap = cards.summary ? metric.onTap : Callback<>(),
                     .child = Column{.gap = 4, .children = {heading, value}}};
}

/// Equal columns. The tiles of a short last row take several each, the last ones first, so that no hole is left.
struct TileGrid {
    Views children;

    QSize arrange(Constraints constraints, LayoutChildren placed) const {
        const int width = constraints.max.width();
        const int columns = columnsAt(width);
        const auto edge = [&](int column) { return column * (width + kTileGap) / columns; };
        int top = 0;
        for (int first = 0; first < kTileCount; first += columns) {
            const int count = std::min(columns, kTileCount - first);
            for (int index = 0, column = 0; index < count; ++index) {
                const int next = column + (columns - column) / (count - index);
                placed[first + index].layout(Constraints::tight({edge(next) - edge(column) - kTileGap, kTileHeight}));
                placed[first + index].moveTo({edge(column), top});
                column = next;
            }
            top += kTileHeight + kTileGap;
        }
        return {width, top - kTileGap};
    }
};

} // namespace

View TempiCompactSummaryCards::build(Context context) const {
    const TempiThemeColors& colors = tempiColors(context);
    return ByWidth{[cards = *this, colors](Context, int width) {
        const QList<Metric> metrics = metricsOf(cards, colors);
        const int room = figureRoomAt(width);
        QStringList figures;
        for (const Metric& metric : metrics) figures.append(wordingOf(metric, cards).value);
        const int size = rowFigureSize(figures, room);
        return TileGrid{
            each(metrics, [&](const Metric& metric) { return summaryCard(metric, cards, colors, size, room); })};
    }};
}

} // namespace tempi
