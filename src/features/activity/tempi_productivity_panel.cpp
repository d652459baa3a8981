/*
 * Shows how the classified time of a period divides, as a ring with its legend, next to a table of
 * the members' totals. The panel first answers with a placeholder while the figures are being
 * calculated or loaded, then sets the two cards side by side or one under the other, according to
 * the width. The breakdown is made from the overview alone and the table from the rows alone. The
 * table has a view state of its own, which keeps the formatted cells from one build to the next.
 */
#include "features/activity/tempi_productivity_panel.h"

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "domain/people/tempi_privacy.h"
#include "ui/kit/charts.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_matrix_grid.h"
#include "ui/kit/tempi_time_colors.h"

namespace tempi {
namespace {

// The width of the breakdown card when it stands beside the table, and also the most that its
// legend takes beside the ring.
constexpr int kBreakdownWidth = 380;
// The size of the ring and the height of the empty state that stands in for it, so that the place
// taken is the same with or without data.
constexpr int kChartHeight = 220;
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
        // The chart and the legend are made once, here, and the lambda holds copies of them: it
        // needs nothing of the card when it is called with a width.
        const auto arranged = [chart = chart(), legend = legend()](Context, int width) -> View {
            if (width < kLegendBesideWidth) return Column{.gap = 12, .children = {chart, legend}};
            return Row{.gap = 24,
                       .children = {Box{.width = kChartHeight + 40, .child = chart},
                                    Flexible{.child = Box{.maxWidth = kBreakdownWidth, .child = legend}}}};
        };
        return Card{.name = u"tempi-productivity-breakdown"_s, .title = title, .child = ByWidth{arranged}};
    }

    View chart() const {
        // The shares are parts of the sum of the items, not of the active time: 3 600, 1 800 and 1
        // 800 seconds give 50, 25 and 25 %.
        const qint64 total = sumOf(items, &BreakdownItem::seconds);
        // Leaves before the division below, which needs a total other than zero. The legend is
        // still drawn, with its durations at zero.
        if (total == 0)
            return Box{.height = kChartHeight,
                       .child = EmptyState{.text = u"Aucune donnée exploitable sur cette période."_s,
                                           .icon = Icons::donut_large}};
        QList<RingSlice> slices;
        for (const BreakdownItem& item : items) {
            // Each share is rounded on its own, so the texts need not add up to 100: three equal
            // items read 33 % each. The slice itself is sized by the seconds, not by the rounded
            // share.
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

// A heading and its starting width. Only the position ties a cell to its heading, so the list
// below and memberCells must keep the same order: the name, six durations, two counts and the
// rate, ten in all.
struct MemberColumn {
    QString label;
    int width;
};

/// Room for the longest duration, "100 h 59 min", and for each heading beside the room that the grid keeps for a grip.
/// Together they stand beside the breakdown on a screen 1 920 pixels wide.
const QList<MemberColumn> kMemberColumns{
    {u"Membre"_s, 160}, {u"Suivi"_s, 124},      {u"Actif"_s, 124}, {u"Privé"_s, 124},   {u"Productif"_s, 124},
    {u"Neutre"_s, 124}, {u"Déconnecté"_s, 128}, {u"Clics"_s, 100}, {u"Clavier"_s, 100}, {u"Taux"_s, 96},
};

// The short id stands in when the name is blank, or when it is nothing more than the id itself.
// The test comes after the masking, so it judges the text that would be shown.
QString memberName(const QString& userUid, const QString& displayName, bool masked) {
    const QString person = tempiPrivatePerson(displayName.trimmed(), masked);
    return person.isEmpty() || person == userUid ? tempiShortId(userUid) : person;
}

// Each figure goes in twice, as the text to show and as the plain number behind it, so that an
// hour keeps its 3 600 beside its formatted duration. The name cell has no number and carries a
// tooltip instead.
TempiMatrixRow memberCells(const TempiMemberPerformanceRow& row, const QString& displayName, bool masked) {
    TempiMatrixRow cells{{.text = memberName(row.userUid, displayName, masked),
                          .tooltip = tempiPrivateIdentity(row.userUid, {.enabled = masked})}};
    const auto figure = [&cells](QString text, double value) {
        cells.append({.text = std::move(text), .value = value});
    };
    // In the order of the headings from "Suivi" to "Déconnecté"; the last of them stands over the
    // unproductive seconds.
    for (const qint64 seconds : {row.trackedSeconds, row.activeSeconds, row.privateSeconds, row.productiveSeconds,
                                 row.neutralSeconds, row.unproductiveSeconds})
        figure(tempiFormatDuration(seconds), double(seconds));
    figure(tempiFormatInteger(double(row.mouseClicks)), double(row.mouseClicks));
    figure(tempiFormatInteger(double(row.keyboardEvents)), double(row.keyboardEvents));
    figure(tempiFormatPercent(row.productivityPct()), row.productivityPct());
    return cells;
}

/// What the member cells are made of: they are made again only when one of these changes.
struct MemberTableInputs {
    QList<TempiMemberPerformanceRow> rows;
    QStringList names;
    bool masked = false;

    // Compares the contents of the rows and names, so a new list with equal contents does not
    // count as a change.
    bool operator==(const MemberTableInputs&) const = default;
};

/// The members in the pay pages' painted grid: 250 members are two widgets, and their cells are made once for each
/// change of the rows, of their names or of the masking, not at every build of the section.
struct MemberTable {
    QList<TempiMemberPerformanceRow> rows;
    // May be empty, and then the names fall back to short ids. A std::function cannot be compared
    // with another, which is why the build turns it into a list of names before it looks for a
    // change.
    std::function<QString(const QString& userUid)> displayName;

    static std::shared_ptr<ViewState> createState();
};

class MemberTableState : public StateOf<MemberTable> {
    // Gives back the kept cells as long as the inputs equal those they were made from. A change
    // makes a new list and leaves the old one as it was, since a grid already built may still
    // share it.
    const TempiMatrixRows& cellsFor(MemberTableInputs now) {
        if (cells_ && made_ == now) return cells_;
        auto cells = std::make_shared<QList<TempiMatrixRow>>();
        cells->reserve(now.rows.size());
        for (qsizetype index = 0; index < now.rows.size(); ++index)
            cells->append(memberCells(now.rows[index], now.names[index], now.masked));
        // Moved only now, as the loop above still reads the rows and names out of `now`.
        made_ = std::move(now);
        cells_ = std::move(cells);
        return cells_;
    }

    View build(Context context) override {
        // The masking is one of the inputs, so switching it makes the cells again even when the
        // rows and names stay the same.
        MemberTableInputs now{.rows = inputs().rows, .masked = tempiWatchPrivacy(context)};
        now.names.reserve(now.rows.size());
        // Appends one name for each row, an empty one if need be: cellsFor reads both lists with
        // the same index.
        for (const TempiMemberPerformanceRow& row : now.rows)
            now.names.append(inputs().displayName ? inputs().displayName(row.userUid) : QString());
        const TempiMatrixRows& cells = cellsFor(std::move(now));
        // The capture copies the shared pointer although `cells` is a reference, so the lambda
        // keeps its list alive even after cells_ has moved on to another.
        return ByWidth{[cells](Context context, int width) -> View {
            TempiMatrixTable table{.rows = cells};
            QList<int> widths;
            for (const MemberColumn& column : kMemberColumns) {
                table.titles.append(column.label);
                widths.append(column.width);
            }
            // The member's name takes the room left over.
            widths.first() += std::max(0, width - sumOf(widths, std::identity()));
            // The starting widths add up to 1 204. In a room of 1 300 the first column has grown
            // from 160 to 256; in one of 900 no column shrinks, and the Scroll below lets the
            // table move sideways.
            auto grid = std::make_shared<TempiMatrixGrid>(table, false);
            grid->setWidths(widths);
            // The headings and the body are given the same grid, and so the same column widths.
            const TempiMatrixGridRef shown = grid;
            const auto& colors = tempiColors(context);
            return Scroll{.axis = Qt::Horizontal,
                          .child = Box{.width = shown->totalWidth(),
                                       .child = Column{.children = {tempiMatrixHeadings(shown, colors),
                                                                    tempiMatrixBody(shown, colors)}}}};
        }};
    }

    // What cells_ was made from. The two are replaced together in cellsFor, and one without the
    // other would let old cells pass for new ones.
    MemberTableInputs made_;
    TempiMatrixRows cells_;
};

/// From this width the whole table fits beside the breakdown, in its card.
int sideBySideWidth() {
    // Worked out at the first call and kept, as its terms do not change while the program runs.
    static const int width = kBreakdownWidth + kPageGap + 2 * kCardPadding +
                             sumOf(kMemberColumns, [](const MemberColumn& column) { return column.width; });
    return width;
}

std::shared_ptr<ViewState> MemberTable::createState() {
    return std::make_shared<MemberTableState>();
}

// Without rows a text takes the place of the grid, which would otherwise be headings over nothing.
View memberTable(const TempiProductivityPanel& panel) {
    if (panel.rows.isEmpty())
        return EmptyState{.text = u"Aucune donnée membre sur cette période."_s, .icon = Icons::groups};
    return Box{.name = u"tempi-productivity-members"_s,
               .child = MemberTable{.rows = panel.rows, .displayName = panel.displayName}};
}

} // namespace

View TempiProductivityPanel::build(Context context) const {
    tempiWatchPrivacy(context);
    // Tested before `loading`, so the text about the calculation wins when both flags are set.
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
        if (width < sideBySideWidth()) return Column{.gap = kPageGap, .children = {breakdown, members}};
        return Row{.gap = kPageGap,
                   .align = Cross::start,
                   .children = {Box{.width = kBreakdownWidth, .child = breakdown}, Expanded{.child = members}}};
    };
    // Asks for active time without one productive second: 7 200 active and 0 productive show the
    // hint, even with some neutral time; a single productive second takes it away.
    const bool unclassified = overview.activeSeconds > 0 && overview.productiveSeconds == 0;
    return Page{.children = {when(unclassified, UnclassifiedHint{overview.activeSeconds}), ByWidth{cards}}};
}

} // namespace tempi
