#include "features/activity/tempi_productivity_panel.h"

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "domain/people/tempi_privacy.h"
#include "ui/kit/charts.h"
#include "ui/kit/kit.h"
#include "ui/kit/table.h"
#include "ui/kit/tempi_time_colors.h"

namespace tempi {
namespace {

constexpr int kBreakdownWidth = 380;
constexpr int kChartHeight = 220;
/// From this width the whole table fits beside the breakdown.
constexpr int kSideBySideWidth = 1440;
/// From this width of its card the legend stands beside the ring.
constexpr int kLegendBesideWidth = 560;

struct BreakdownItem {
    QString label;
    qint64 seconds = 0;
    QColor color;
};

struct BreakdownCard {
    QString title;
    QList<BreakdownItem> items;

    View build(Context) const {
        const auto arranged = [chart = chart(), legend = legend()](Context, int width) -> View {
            if (width < kLegendBesideWidth) return Column{.gap = 12, .children = {chart, legend}};
            return Row{.gap = 24,
                       .children = {Box{.width = kChartHeight + 40, .child = chart},
                                    Flexible{.child = Box{.maxWidth = kBreakdownWidth, .child = legend}}}};
        };
        return Card{.name = u"tempi-productivity-breakdown"_s, .title = title, .child = ByWidth{arranged}};
    }

    View chart() const {
        const qint64 total = sumOf(items, &BreakdownItem::seconds);
        if (total == 0)
            return Box{.height = kChartHeight,
                       .child = EmptyState{.text = u"Aucune donnée exploitable sur cette période."_s,
                                           .icon = Icons::donut_large}};
        QList<RingSlice> slices;
        for (const BreakdownItem& item : items) {
            const QString share = fixed(100.0 * double(item.seconds) / double(total), 0) + u" %";
            slices.append({double(item.seconds), item.color, share, item.label + u" : " + share});
        }
        return Box{.height = kChartHeight, .child = RingChart{.slices = slices, .size = kChartHeight}};
    }

    View legend() const {
        Views lines;
        for (const BreakdownItem& item : items) {
            const View duration = Text{.text = tempiFormatDuration(item.seconds), .style = TempiTextStyles::strong()};
            if (!lines.isEmpty()) lines.append(Divider{});
            lines.append(Row{.gap = 10,
                             .children = {Dot{item.color, 10}, Expanded{.child = Text{.text = item.label}}, duration}});
        }
        return Column{.gap = 10, .children = lines};
    }
};

struct UnclassifiedHint {
    qint64 activeSeconds = 0;

    View build(Context) const {
        return Notice{.text = u"Du temps actif existe (" + tempiFormatDuration(activeSeconds) +
                              u"), mais aucune règle productive ne le classe encore. Les apps ou domaines non classés "
                              u"restent visibles dans Apps et sites."};
    }
};

View memberCell(const QString& userUid, const QString& displayName) {
    const QString person = tempiPrivatePerson(displayName.trimmed());
    return Tooltip{.text = tempiPrivateIdentity(userUid),
                   .child = Text{.text = person.isEmpty() || person == userUid ? tempiShortId(userUid) : person,
                                 .style = TempiTextStyles::strong(),
                                 .maxLines = 1}};
}

View memberTable(const TempiProductivityPanel& panel) {
    if (panel.rows.isEmpty())
        return EmptyState{.text = u"Aucune donnée membre sur cette période."_s, .icon = Icons::groups};

    QList<TableColumn> columns{{.label = u"Membre"_s, .width = 150, .flex = 3}};
    for (const QString& label : {u"Suivi"_s, u"Actif"_s, u"Privé"_s, u"Productif"_s, u"Neutre"_s, u"Déconnecté"_s})
        columns.append({.label = label, .width = 94, .numeric = true});
    for (const QString& label : {u"Clics"_s, u"Clavier"_s, u"Taux"_s})
        columns.append({.label = label, .width = 76, .numeric = true});

    const auto cells = [rows = panel.rows, displayName = panel.displayName](int index) {
        const TempiMemberPerformanceRow& row = rows[index];
        return Views{memberCell(row.userUid, displayName(row.userUid))} +
               figureCells({tempiFormatDuration(row.trackedSeconds), tempiFormatDuration(row.activeSeconds),
                            tempiFormatDuration(row.privateSeconds), tempiFormatDuration(row.productiveSeconds),
                            tempiFormatDuration(row.neutralSeconds), tempiFormatDuration(row.unproductiveSeconds),
                            tempiFormatInteger(double(row.mouseClicks)), tempiFormatInteger(double(row.keyboardEvents)),
                            tempiFormatPercent(row.productivityPct())});
    };
    return Table{.name = u"tempi-productivity-members"_s,
                 .columns = columns,
                 .rowCount = int(panel.rows.size()),
                 .cells = cells};
}

} // namespace

View TempiProductivityPanel::build(Context context) const {
    tempiWatchPrivacy(context);
    if (calculationPending)
        return EmptyState{.text = u"Calcul des indicateurs en cours."_s, .icon = Icons::hourglass_top};
    if (loading) return LoadingState{};

    const View breakdown = BreakdownCard{
        .title = u"Répartition de productivité"_s,
        .items = {{u"Productif"_s, overview.productiveSeconds, tempiProductivityColor(context, u"productive"_s)},
                  {u"Neutre"_s, overview.neutralSeconds, tempiProductivityColor(context, u"neutral"_s)},
                  {u"Déconnecté"_s, overview.unproductiveSeconds, tempiProductivityColor(context, u"unproductive"_s)}}};
    const View members = Card{.title = u"Vue par membre"_s, .child = memberTable(*this)};
    const auto cards = [=](Context, int width) -> View {
        if (width < kSideBySideWidth) return Column{.gap = kPageGap, .children = {breakdown, members}};
        return Row{.gap = kPageGap,
                   .align = Cross::start,
                   .children = {Box{.width = kBreakdownWidth, .child = breakdown}, Expanded{.child = members}}};
    };
    const bool unclassified = overview.activeSeconds > 0 && overview.productiveSeconds == 0;
    return Page{.children = {when(unclassified, UnclassifiedHint{overview.activeSeconds}), ByWidth{cards}}};
}

} // namespace tempi
