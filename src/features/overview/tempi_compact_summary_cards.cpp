#include "features/overview/tempi_compact_summary_cards.h"

#include "core/memo.h"
#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "features/fraud_summary/tempi_fraud_summary_scope.h"
#include "ui/kit/kit.h"

#include <QTextLayout>

namespace tempi {
namespace {

using Cards = TempiCompactSummaryCards;

constexpr int kTileCount = 14;
constexpr int kOneRowWidth = 1280;
/// Where the row is wide but a figure cannot be read in its tile, the tiles take two rows.
constexpr int kHalfRowCount = kTileCount / 2;
constexpr int kColumnWidth = 108;
constexpr int kTileHeight = 60;
constexpr int kTileGap = 4;
constexpr int kBadgeSize = 18;
constexpr Insets kTilePadding{8, 8, 4, 8};
/// A figure is never drawn smaller. One that does not fit on a line wraps onto a second, and one that does not fit
/// even so ends in an ellipsis and is told whole by its tooltip.
constexpr int kSmallestFigureSize = 12;
constexpr int kFigureLines = 2;
/// As the view layer sets its lines.
constexpr double kLineHeight = 1.35;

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

/// Whether `figure` takes no more than `lines` lines at `style` in `room`, broken between words only.
bool wrapsWithin(const QString& figure, const TextStyle& style, int room, int lines) {
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setUseDesignMetrics(true);
    QTextLayout layout(figure, style.font());
    layout.setTextOption(option);
    layout.beginLayout();
    bool within = true;
    for (QTextLine line = layout.createLine(); within && line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        within = layout.lineCount() <= lines && line.naturalTextWidth() <= room;
    }
    layout.endLayout();
    return within;
}

/// Laying a figure out costs more than measuring it, so only one too long for a line is laid out. The tiles show the
/// same words from one build to the next, and a word's shaped line is kept.
bool fits(const QString& figure, const TextStyle& style, int room, int lines = 1) {
    if (TextLayouts::shared().line(figure, style.font())->width() <= room) return true;
    return lines > 1 && wrapsWithin(figure, style, room, lines);
}

TextStyle smallestFigure() {
    return TempiTextStyles::title().withSize(kSmallestFigureSize);
}

/// The width left to the figure of the narrowest of `columns` tiles.
int figureRoom(int width, int columns) {
    return (width + kTileGap) / columns - kTileGap - kTilePadding.left - kTilePadding.right;
}

/// One row where it is wide enough for every figure to be read at 12 px, on two lines at most; else two rows there,
/// and columns of about 108 px on narrower rows.
int columnsAt(int width, const QStringList& figures) {
    if (width < kOneRowWidth) return clamp(width / kColumnWidth, 2, kTileCount);
    const int room = figureRoom(width, kTileCount);
    const bool readable = std::ranges::all_of(
        figures, [&](const QString& figure) { return fits(figure, smallestFigure(), room, kFigureLines); });
    return readable ? kTileCount : kHalfRowCount;
}

struct FigureRow {
    int size = 0;
    /// 1, or 2 when a figure wraps.
    int lines = 1;
};

/// One size for the whole row: the largest, up to the title's, at which every figure fits on one line or, for one too
/// long for a line even at 12 px, on two; never under 12 px. A figure too long for two lines at 12 px is left out of
/// the choice: it ends in an ellipsis at the row's size.
FigureRow rowFigures(const QStringList& figures, int room) {
    TextStyle style = TempiTextStyles::title();
    int lines = 1;
    for (const QString& figure : figures) {
        const int allowed = fits(figure, smallestFigure(), room) ? 1 : kFigureLines;
        if (!fits(figure, smallestFigure(), room, allowed)) continue;
        lines = std::max(lines, allowed);
        while (style.size > kSmallestFigureSize && !fits(figure, style, room, allowed)) --style.size;
    }
    return {style.size, lines};
}

/// Where the figures go at one width, and which of them are cut short there.
struct FigureLayout {
    int columns = kTileCount;
    int room = 0;
    FigureRow row;
    QList<bool> cut;
};

/// Measured once for each change of the figures or of the width: measuring shapes their texts, and the cards are built
/// again at each change of what lies around them.
const FigureLayout& figureLayoutAt(int width, const QStringList& figures) {
    static Memo<std::pair<int, QStringList>, FigureLayout> measured;
    return measured.get({width, figures}, [&] {
        FigureLayout layout{.columns = columnsAt(width, figures)};
        layout.room = figureRoom(width, layout.columns);
        layout.row = rowFigures(figures, layout.room);
        const TextStyle style = TempiTextStyles::title().withSize(layout.row.size);
        for (const QString& figure : figures) layout.cut.append(!fits(figure, style, layout.room, layout.row.lines));
        return layout;
    });
}

View summaryCard(const Metric& metric, const Cards& cards, const TempiThemeColors& colors, FigureRow row, bool cut) {
    Wording wording = wordingOf(metric, cards);
    const TextStyle figureStyle = TempiTextStyles::title(wording.known ? colors.text : colors.muted).withSize(row.size);
    if (cut && !wording.tooltip.contains(wording.value))
        wording.tooltip = metric.label + u" : " + wording.value + u'\n' + wording.tooltip;
    const View badge = Surface{.fill = withAlpha(metric.color, 0.12),
                               .radius = kBadgeSize / 2.0,
                               .child = Box{.width = kBadgeSize,
                                            .height = kBadgeSize,
                                            .align = Qt::AlignCenter,
                                            .child = Icon{metric.icon, 12, metric.color}}};
    const Text label{.text = metric.label, .style = TempiTextStyles::caption(colors.muted), .shrinksToFit = true};
    const Text value{.text = wording.value, .style = figureStyle, .maxLines = row.lines};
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
    int columns = kTileCount;
    /// Taller by a line where a figure wraps.
    int tileHeight = kTileHeight;
    Views children;

    QSize arrange(Constraints constraints, LayoutChildren placed) const {
        const int width = constraints.max.width();
        const auto edge = [&](int column) { return column * (width + kTileGap) / columns; };
        int top = 0;
        for (int first = 0; first < kTileCount; first += columns) {
            const int count = std::min(columns, kTileCount - first);
            for (int index = 0, column = 0; index < count; ++index) {
                const int next = column + (columns - column) / (count - index);
                placed[first + index].layout(Constraints::tight({edge(next) - edge(column) - kTileGap, tileHeight}));
                placed[first + index].moveTo({edge(column), top});
                column = next;
            }
            top += tileHeight + kTileGap;
        }
        return {width, top - kTileGap};
    }
};

} // namespace

View TempiCompactSummaryCards::build(Context context) const {
    const TempiThemeColors& colors = tempiColors(context);
    return ByWidth{[cards = *this, colors](Context, int width) {
        const QList<Metric> metrics = metricsOf(cards, colors);
        QStringList figures;
        for (const Metric& metric : metrics) figures.append(wordingOf(metric, cards).value);
        const FigureLayout layout = figureLayoutAt(width, figures);
        const FigureRow row = layout.row;
        const int extraLines = qRound((row.lines - 1) * row.size * kLineHeight);
        Views tiles;
        for (qsizetype index = 0; index < metrics.size(); ++index)
            tiles.append(summaryCard(metrics[index], cards, colors, row, layout.cut[index]));
        return TileGrid{.columns = layout.columns, .tileHeight = kTileHeight + extraLines, .children = tiles};
    }};
}

} // namespace tempi
