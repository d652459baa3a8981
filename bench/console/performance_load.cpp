// Opens the monthly performance page of a whole workspace on a closed month, with its detailed table, and reports what
// its load took; then the longest frame while its table scrolls from end to end, down and across, with the agents as
// rows and as columns. --pauses lists on the error output each pause of the load longer than 10 ms, as overview_load
// does.
#include "figures.h"
#include "frames.h"
#include "live_console.h"
#include "stall_watch.h"

#include "domain/zones/tempi_timezones.h"

#include <QApplication>

namespace tempi {
namespace {

/// A whole month that has ended, so that every member's calculation is the same whatever the day.
DateRange lastMonthButOne() {
    const QDate month = startOfMonth(tempiTodayForTimezone(kTempiDefaultTimezone), -2);
    return {month, month.addDays(6)};
}

void measureLoad(LiveConsole& console) {
    console.viewModel()->setCustomRange(lastMonthButOne());
    console.viewModel()->applyFilters({}, {});
    console.runUntilQuiet();

    const double wallBefore = wallMs();
    const double processorBefore = processorMs();
    const StallWatch stalls(QApplication::arguments().contains(u"--pauses"));
    console.tap(u"tempi-section-performance");
    console.runUntilQuiet();
    // The page opens on the teams' ranking; the month's table is its other view.
    if (console.shows(u"Tableau détaillé")) {
        console.tap(u"Tableau détaillé");
        console.runUntilQuiet();
    }
    if (!console.shows(u"tempi-performance-table"))
        throw std::logic_error("The month was not shown: " + console.texts().join(u" | ").toStdString());
    report("performance_load_cpu_ms", processorMs() - processorBefore);
    report("performance_load_wall_ms", wallMs() - wallBefore);
    report("performance_stall_ms", stalls.longestMs());
    report("performance_stall_cpu_ms", stalls.longestWorkMs());
}

void measureFrames(LiveConsole& console) {
    const auto settle = [&] { console.catchUp(); };
    const double standard = longestFrameMs(console, settle);
    console.tap(u"tempi-matrix-agents-columns");
    console.runUntilQuiet();
    const double transposed = longestFrameMs(console, settle);
    report("performance_frame_rows_ms", standard);
    report("performance_frame_columns_ms", transposed);
    report("performance_frame_ms", std::max(standard, transposed));
}

} // namespace
} // namespace tempi

int main(int argc, char** argv) {
    return tempi::runLiveConsole(argc, argv, [](tempi::LiveConsole& console) {
        tempi::measureLoad(console);
        if (QApplication::arguments().contains(u"--frames")) tempi::measureFrames(console);
    });
}
