// The matrix table of the pay pages with 250 agents and 15 columns, with the agents as rows and as columns: how long it
// takes to appear from nothing, and the longest frame while it scrolls from end to end, down and across.
#include "figures.h"
#include "frames.h"
#include "offscreen_views.h"

#include <QScrollBar>

#include "core/numbers.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_matrix_preferences.h"
#include "ui/kit/tempi_matrix_table.h"

namespace tempi {
namespace {

constexpr int kAgents = 250;
constexpr int kColumns = 15;
constexpr int kBuilds = 15;

QStringList titles() {
    QStringList titles{u"Agent"_s};
    for (int column = 1; column < kColumns; ++column) titles.append(u"Rubrique de paie %1"_s.arg(column));
    return titles;
}

TempiMatrixRows payroll() {
    auto rows = std::make_shared<QList<TempiMatrixRow>>();
    for (int agent = 0; agent < kAgents; ++agent) {
        const QString name = u"Agent Tempiro n° %1"_s.arg(agent + 1);
        TempiMatrixRow row{{.text = name, .tooltip = name}};
        for (int column = 1; column < kColumns; ++column) {
            const double amount = 1'000.0 * ((agent * 37 + column * 11) % 400);
            row.append({.text = frenchInteger(qint64(amount)) + u" FCFA", .value = amount});
        }
        rows->append(row);
    }
    return rows;
}

View page(const TempiMatrixRows& rows, const TempiMatrixPlace& place = {}) {
    return Page{
        .children = {Card{.title = u"Paie"_s,
                          .child = TempiMatrixTable{
                              .titles = titles(), .rows = rows, .emptyText = u"Aucun bulletin."_s, .place = place}}}};
}

/// A place whose stored settings show the agents as columns: 251 columns, each with its grip.
TempiMatrixPlace transposedPlace() {
    const TempiMatrixPlace place{u"bench|workspace|clientOwner|false"_s, u"payroll"_s};
    TempiMatrixPreferences preferences;
    preferences.bind(place.workspaceIdentity, tempiMatrixPageKey(place.sectionName, titles()));
    preferences.setTransposed(true);
    return place;
}

/// Built, laid out and painted, with no view of it there before.

double buildMs(ViewDriver& window, const TempiMatrixRows& rows, const TempiMatrixPlace& place) {
    std::vector<double> times;
    for (int round = 0; round < kBuilds; ++round) {
        window.show(Text{.text = u"Vide"_s});
        window.host().repaint();
        const double start = wallMs();
        window.show(page(rows, place));
        window.host().repaint();
        times.push_back(wallMs() - start);
    }
    return median(times);
}

void measure() {
    const TempiMatrixRows rows = payroll();
    ViewDriver window(Text{.text = u"Vide"_s});
    window.host().setUpdatesEnabled(true);
    const double asRows = buildMs(window, rows, {});
    const double asColumns = buildMs(window, rows, transposedPlace());
    report("matrix_build_rows_ms", asRows);
    report("matrix_build_columns_ms", asColumns);
    report("matrix_build_ms", std::max(asRows, asColumns));

    window.show(page(rows));
    const double standard = longestFrameMs(window);
    window.tap(u"tempi-matrix-agents-columns");
    const double transposed = longestFrameMs(window);
    report("matrix_frame_rows_ms", standard);
    report("matrix_frame_columns_ms", transposed);
    report("matrix_frame_ms", std::max(standard, transposed));
    report("matrix_widgets", double(window.host().findChildren<QWidget*>().size()));
}

} // namespace
} // namespace tempi

int main(int argc, char** argv) {
    return tempi::runOffscreenViews(argc, argv, tempi::measure);
}
