// The sanctions page's ledger for a month of 250 agents, some thousands of rows: how long one keystroke in the agent
// search takes, from the new query to the painted window, with the summary table, the strip and the list by day.
#include "figures.h"
#include "offscreen_views.h"

#include "domain/sanctions/tempi_sanction_ledger.h"
#include "features/sanctions/tempi_sanctions_views.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kAgents = 250;
const DateRange kMonth{QDate(2026, 3, 1), QDate(2026, 3, 31)};
/// Typed one character at a time, then erased the same way.
const QString kQuery = u"agent 12"_s;
constexpr int kRounds = 9;

const QStringList kTypes{u"lateness"_s, u"early_departure"_s, u"unauthorized_absence"_s, u"crewpod_no_reply"_s,
                         u"website_usage"_s};

QList<TempiAttendanceSanction> ledger() {
    QList<TempiAttendanceSanction> rows;
    for (int agent = 0; agent < kAgents; ++agent)
        for (const QDate day : kMonth.days()) {
            const int seed = agent * 31 + day.day();
            if (seed % 3 == 0) continue;
            rows.append({.id = u"s-%1-%2"_s.arg(agent).arg(day.day()),
                         .agentProfileId = u"p%1"_s.arg(agent),
                         .displayLabel = u"Agent %1"_s.arg(agent + 1),
                         .agentCode = u"A%1"_s.arg(agent + 1, 3, 10, QChar(u'0')),
                         .date = day,
                         .type = kTypes[seed % kTypes.size()],
                         .minutes = 10 + seed % 50,
                         .amountFcfa = 500.0 * (1 + seed % 7),
                         .status = seed % 5 == 0 ? u"validated"_s : u"draft"_s,
                         .isCancelled = seed % 11 == 0});
        }
    return rows;
}

QList<TempiAgentProfile> directory() {
    QList<TempiAgentProfile> agents;
    for (int agent = 0; agent < kAgents; ++agent)
        agents.append(
            {.agentProfileId = u"p%1"_s.arg(agent), .displayLabel = u"Agent %1"_s.arg(agent + 1), .isActive = true});
    return agents;
}

/// What the page shows below its header for a query: the same filters, then the same views.
View body(const QList<TempiAttendanceSanction>& items, const QList<TempiAgentProfile>& agents, const QString& query) {
    const auto rows = std::make_shared<const QList<TempiAttendanceSanction>>(
        tempiVisibleSanctions(tempiFilterSanctions(items, query, u"all"_s, u"all"_s), std::nullopt, false));
    return Page{.children = {TempiSanctionsSummaryTable{
                                 .rows = rows, .agents = agents, .query = query, .kpis = TempiSanctionKpis{rows}},
                             TempiSanctionsDailyHistory{.rows = rows}}};
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void measure() {
    const auto items = ledger();
    const auto agents = directory();
    ViewDriver window(body(items, agents, {}), {1280, 720});
    window.host().setUpdatesEnabled(true);
    window.host().repaint();

    QStringList queries;
    for (int length = 1; length <= kQuery.size(); ++length) queries.append(kQuery.left(length));
    for (int length = kQuery.size() - 1; length >= 0; --length) queries.append(kQuery.left(length));

    std::vector<double> longest;
    for (int round = 0; round < kRounds; ++round) {
        double worst = 0;
        for (const QString& query : queries) {
            const double start = wallMs();
            window.show(body(items, agents, query));
            window.host().repaint();
            worst = std::max(worst, wallMs() - start);
        }
        longest.push_back(worst);
    }
    report("sanctions_ledger_rows", double(items.size()));
    report("sanctions_filter_ms", median(longest));
}

} // namespace
} // namespace tempi

int main(int argc, char** argv) {
    return tempi::runOffscreenViews(argc, argv, tempi::measure);
}
