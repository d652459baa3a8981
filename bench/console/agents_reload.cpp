// Opens the agents page of a whole workspace and reports the longest pause of the UI thread while it reloads every 5
// seconds, which shows the cached roster again and, once that is 45 seconds old, reads it in full, with the part of
// that pause that the UI thread spent waiting for a processor and the share of the machine's processors that its host
// took meanwhile; then how long one keystroke of a search takes to show.
#include "live_console.h"
#include "stall_watch.h"

#include <QApplication>

namespace tempi {
namespace {

/// Nine reloads from the cache, and the one that reads the backend.
constexpr Duration kReloads = 50s;
constexpr int kAgents = 250;

void measureReload(LiveConsole& console) {
    console.viewModel()->applyFilters({}, {});
    console.runUntilQuiet();
    console.tap(u"tempi-section-agents");
    console.runUntilQuiet();
    if (!console.shows(u"Tous les agents, %1"_s.arg(kAgents))) throw std::logic_error("The roster never showed.");

    {
        const StallWatch stalls(QApplication::arguments().contains(u"--pauses"));
        console.runFor(kReloads);
        report("agents_reload_stall_ms", stalls.longestMs());
        report("agents_reload_stall_cpu_ms", stalls.longestWorkMs());
        report("agents_reload_stall_wait_ms", stalls.longestWaitMs());
        report("agents_reload_steal_pct", stalls.stolenPercent());
    }

    console.tap(u"tempi-agent-search-toggle");
    console.runFor(1s);
    const double before = wallMs();
    console.type(u"a"_s);
    report("agents_search_ms", wallMs() - before);
}

} // namespace
} // namespace tempi

int main(int argc, char** argv) {
    return tempi::runLiveConsole(argc, argv, tempi::measureReload);
}
