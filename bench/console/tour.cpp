// An owner of a whole workspace visits every section in turn, each until its loads have ended, and this reports the
// longest pause of the UI thread over the tour, the part of it that the thread spent waiting for a processor, the share
// of the machine's processors that its host took meanwhile and the resident memory at its end. --pauses names, on the
// error output, the longest pause of each section, and when each section was opened and each long pause began. --only
// NAME,NAME visits only the sections so named, to profile them; --settle SECONDS stays that much longer on the overview
// first, for a profiler to attach or for a load that runs slower under one to end.
#include "tour.h"
#include "figures.h"
#include "live_console.h"
#include "stall_watch.h"

#include <QApplication>

namespace tempi {
namespace {

/// The sections named after --only, or none when it is not given.
QStringList onlySections() {
    return argumentOf(u"--only").value_or(QString()).split(u',', Qt::SkipEmptyParts);
}

void tour(LiveConsole& console) {
    // Longer than the pause watch's heartbeat, so that finding the next section's entry is not counted in its pause.
    console.idleBeforeInput = 2 * kStallHeartbeat;
    console.viewModel()->applyFilters({}, {});
    console.runUntilQuiet();
    const bool listsPauses = QApplication::arguments().contains(u"--pauses");
    if (const auto settle = argumentOf(u"--settle")) {
        if (listsPauses) std::cerr << "settle at " << std::fixed << wallMs() << "\n";
        console.runFor(std::chrono::milliseconds(qRound64(1000 * settle->toDouble())));
        console.runUntilQuiet();
    }

    const QStringList only = onlySections();
    const StolenTime stolenAtStart = StolenTime::now();
    double longest = 0;
    double longestWork = 0;
    double longestWait = 0;
    int visited = 0;
    for (const TempiUnifiedSection section : kTourSections) {
        if (!only.isEmpty() && !only.contains(tempiSectionName(section))) continue;
        const StallWatch stalls(listsPauses);
        if (listsPauses)
            std::cerr << "open " << tempiSectionName(section).toStdString() << " at " << std::fixed << wallMs() << "\n";
        if (!openTourSection(console, section)) continue;
        ++visited;
        console.runUntilQuiet();
        if (listsPauses)
            std::cerr << "section " << tempiSectionName(section).toStdString() << ' ' << stalls.longestMs() << ' '
                      << stalls.longestWorkMs() << '\n';
        if (stalls.longestMs() > longest) longestWait = stalls.longestWaitMs();
        longest = std::max(longest, stalls.longestMs());
        longestWork = std::max(longestWork, stalls.longestWorkMs());
    }
    if (visited < (only.isEmpty() ? 2 : 1)) throw std::logic_error("The navigation listed no section.");
    report("tour_sections", visited);
    report("tour_stall_ms", longest);
    report("tour_stall_cpu_ms", longestWork);
    report("tour_stall_wait_ms", longestWait);
    report("tour_steal_pct", StolenTime::now().percentSince(stolenAtStart));
    report("rss_mb_tour", residentMb());
    report("heap_mb_tour", heapMb());
}

} // namespace
} // namespace tempi

int main(int argc, char** argv) {
    return tempi::runLiveConsole(argc, argv, tempi::tour);
}
