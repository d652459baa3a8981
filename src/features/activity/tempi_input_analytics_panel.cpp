#include "features/activity/tempi_input_analytics_panel.h"

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "features/activity/tempi_input_chart.h"
#include "ui/kit/kit.h"
#include "ui/kit/table.h"

namespace tempi {
namespace {

using Series = QList<TempiInputSeriesPoint>;

constexpr int kWidthPerTile = 270;
constexpr int kMostTileColumns = 4;

struct InputTotals {
    explicit InputTotals(const Series& series)
        : moves(sumOf(series, &TempiInputSeriesPoint::mouseMovesTotal)),
          clicks(sumOf(series, &TempiInputSeriesPoint::mouseClicksTotal)),
          keyboard(sumOf(series, &TempiInputSeriesPoint::keyboardEventsTotal)),
          averagePerPeriod(series.isEmpty() ? 0 : roundToInt64(double(moves + clicks + keyboard) / series.size())) {}

    qint64 moves;
    qint64 clicks;
    qint64 keyboard;
    qint64 averagePerPeriod;
};

QString labelOf(TempiAnalyticsGrain grain) {
    switch (grain) {
    case TempiAnalyticsGrain::minute: return u"Minute"_s;
    case TempiAnalyticsGrain::hour: return u"Heure"_s;
    case TempiAnalyticsGrain::day: return u"Jour"_s;
    case TempiAnalyticsGrain::week: return u"Semaine"_s;
    case TempiAnalyticsGrain::month: return u"Mois"_s;
    case TempiAnalyticsGrain::year: return u"Année"_s;
    }
    Q_UNREACHABLE();
}

View totalTile(const QString& label, qint64 total, Icons icon, Callback<> onTap = {}) {
    return MetricTile{.label = label, .value = tempiFormatInteger(double(total)), .icon = icon, .onTap = onTap};
}

View detailTable(const Series& series, TempiAnalyticsGrain grain, const QString& zone) {
    if (series.isEmpty())
        return EmptyState{.text = u"Aucune mesure saisie pour cette période."_s, .icon = Icons::keyboard};

    QList<TableColumn> columns{{.label = u"Période"_s, .width = 160}};
    for (const QString& label : {u"Clavier"_s, u"Clics"_s, u"Mouvements"_s, u"Actif"_s, u"Inactif"_s})
        columns.append({.label = label, .numeric = true});
    const auto cells = [series, zone, grainName = tempiAnalyticsGrainName(grain)](int row) {
        const TempiInputSeriesPoint& point = series[row];
        return textCells({tempiFormatBucket(point.bucket, grainName, zone)}) +
               figureCells({frenchInteger(point.keyboardEventsTotal), frenchInteger(point.mouseClicksTotal),
                            frenchInteger(point.mouseMovesTotal), tempiFormatDuration(point.activeSeconds),
                            tempiFormatDuration(point.idleSeconds)});
    };
    return Table{.name = u"tempi-input-table"_s, .columns = columns, .rowCount = int(series.size()), .cells = cells};
}

const QString kNeedsMember =
    u"La série clavier / souris se lit membre par membre : choisissez un membre dans les filtres pour l’afficher."_s;

class TempiInputAnalyticsPanelState : public StateOf<TempiInputAnalyticsPanel> {
    View build(Context) override {
        if (inputs().loading) return LoadingState{};
        // Zeros would say that nobody typed or clicked, which the overview of the same scope contradicts.
        if (inputs().needsMember)
            return Page{.children = {Card{.name = u"tempi-input-needs-member"_s,
                                          .child = EmptyState{.text = kNeedsMember, .icon = Icons::person_search}}}};
        const View details = Card{.title = u"Tableau détaillé"_s,
                                  .child = detailTable(inputs().series, inputs().grain, inputs().timezone)};
        return Page{.children = {grainChips(), totalTiles(), chartCard(), details}};
    }

    View grainChips() {
        const auto chip = [this](TempiAnalyticsGrain grain) {
            return Chip{.name = u"tempi-input-grain-" + tempiAnalyticsGrainName(grain),
                        .label = labelOf(grain),
                        .selected = grain == inputs().grain,
                        .onTap = [this, grain] { inputs().onGrainChanged(grain); }};
        };
        return Wrap{.gap = 8, .children = each(kTempiAnalyticsGrains, chip)};
    }

    View totalTiles() {
        const InputTotals totals(inputs().series);
        const Views tiles{
            totalTile(u"Mouvements souris"_s, totals.moves, Icons::mouse, [this] { set(shown_.showMouseMoves, true); }),
            totalTile(u"Clics"_s, totals.clicks, Icons::ads_click, [this] { set(shown_.showClicks, true); }),
            totalTile(u"Frappes clavier"_s, totals.keyboard, Icons::keyboard,
                      [this] { set(shown_.showKeyboard, true); }),
            totalTile(u"Moyenne par période"_s, totals.averagePerPeriod, Icons::functions)};
        return ByWidth{[tiles](Context, int width) {
            return Grid{.name = u"tempi-input-totals"_s,
                        .minItemWidth = 1,
                        .maxColumns = clamp(width / kWidthPerTile, 1, kMostTileColumns),
                        .gap = kPageGap,
                        .children = tiles};
        }};
    }

    View chartCard() {
        const View legend = TempiInputLegend{shown_, [this](TempiInputLines lines) { set(shown_, lines); }};
        const View nothing = Box{
            .height = TempiInputLineChart::kHeight,
            .child = EmptyState{.text = u"Aucune série disponible sur cette période."_s, .icon = Icons::show_chart}};
        const View chart =
            inputs().series.isEmpty() ? nothing : TempiInputLineChart{inputs().series, shown_, inputs().timezone};
        return Card{.title = u"Série clavier / souris / clics"_s,
                    .child = Column{.gap = 12, .children = {legend, chart}}};
    }

    TempiInputLines shown_;
};

} // namespace

std::shared_ptr<ViewState> TempiInputAnalyticsPanel::createState() {
    return std::make_shared<TempiInputAnalyticsPanelState>();
}

} // namespace tempi
