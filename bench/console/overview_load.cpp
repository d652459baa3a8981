// Loads the overview of a whole workspace with its calendar, and reports what that took. --frames then times a repaint,
// a notification and a return to the overview, and --rest what it costs when left alone. --pauses lists on the error
// output each pause of the load that was longer than 10 ms, and the load's own bounds, in milliseconds of the monotonic
// clock, which is the one that `perf record -k CLOCK_MONOTONIC` stamps its samples with.
#include "figures.h"
#include "frames.h"
#include "live_console.h"
#include "stall_watch.h"

#include "domain/zones/tempi_timezones.h"

#include <QApplication>
#include <QTimer>

#include <iomanip>

namespace tempi {
namespace {

constexpr int kRepeats = 31;
/// One turn of the slowest poll.
constexpr Duration kRest = 120s;

/// Its calendar lies in the past, so it is full whatever the day on which this runs.
QDate aWednesdayTwoMonthsAgo() {
    const QDate day = tempiTodayForTimezone(kTempiDefaultTimezone).addMonths(-2);
    const QDate middle(day.year(), day.month(), 15);
    return middle.addDays(Qt::Wednesday - middle.dayOfWeek());
}

void measureLoad(LiveConsole& console) {
    const QDate day = aWednesdayTwoMonthsAgo();
    console.viewModel()->setCustomRange({day, day});
    console.runUntilQuiet();

    const int requestsBefore = console.bucketRequestCount();
    const double wallBefore = wallMs();
    const double processorBefore = processorMs();
    const bool listsPauses = QApplication::arguments().contains(u"--pauses");
    const StallWatch stalls(listsPauses);
    console.viewModel()->applyFilters({}, {});
    console.runUntilQuiet();
    if (listsPauses)
        std::cerr << std::fixed << std::setprecision(3) << "load " << wallBefore << ' ' << wallMs() << '\n';
    report("load_cpu_ms", processorMs() - processorBefore);
    report("load_wall_ms", wallMs() - wallBefore);
    report("stall_ms", stalls.longestMs());
    report("stall_cpu_ms", stalls.longestWorkMs());
    report("rss_mb", residentMb());
    report("heap_mb", heapMb());
    report("bucket_requests", console.bucketRequestCount() - requestsBefore);
    if (console.bucketRequestCount() == requestsBefore) throw std::logic_error("No calendar was loaded.");
}

double medianMs(const Callback<>& action, const Callback<>& prepare = [] {}) {
    std::array<double, kRepeats> times{};
    for (double& time : times) {
        prepare();
        const double before = wallMs();
        action();
        time = wallMs() - before;
    }
    std::ranges::sort(times);
    return times[kRepeats / 2];
}

void measureFrames(LiveConsole& console) {
    report("repaint_ms", medianMs([&] { console.host().repaint(); }));
    report("rebuild_ms", medianMs([&] {
               console.viewModel()->notifyListeners();
               console.catchUp();
           }));

    const QPoint overview = console.bounds(u"tempi-section-overview").center();
    const auto leave = [&] {
        console.tap(u"tempi-section-presence");
        console.moveTo(overview);
        console.runFor(200ms);
    };
    report("switch_ms", medianMs([&] { console.clickAt(overview); }, leave));
}

/// On today, the one period that is kept up to date.
void measureRest(LiveConsole& console) {
    console.viewModel()->setPreset(TempiDatePreset::today);
    console.runUntilQuiet();
    const double wallBefore = wallMs();
    const double processorBefore = processorMs();
    console.runFor(kRest);
    report("idle_cpu_pct", 100 * (processorMs() - processorBefore) / (wallMs() - wallBefore));
}

} // namespace
} // namespace tempi

int main(int argc, char** argv) {
    return tempi::runLiveConsole(argc, argv, [](tempi::LiveConsole& console) {
        tempi::measureLoad(console);
        if (QApplication::arguments().contains(u"--frames")) tempi::measureFrames(console);
        if (QApplication::arguments().contains(u"--rest")) tempi::measureRest(console);
    });
}
