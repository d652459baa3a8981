// Opens the planning of a whole workspace over two weeks, and reports what that took: the processor time of its load,
// the time from the section's click to the painted weeks once their answer is cached, and the longest frame while the
// page scrolls from end to end and back.
#include "figures.h"
#include "live_console.h"

#include "core/process_wide.h"

#include <QApplication>

namespace tempi {
namespace {

constexpr int kRepeats = 15;
constexpr int kNotchesPerStep = 3;
constexpr int kMostSteps = 2000;

void showPlanning(LiveConsole& console) {
    console.tap(u"tempi-section-planning");
    while (!console.shows(u"tempi-planning-row")) console.catchUp();
}

void measureLoad(LiveConsole& console) {
    console.viewModel()->applyFilters({}, {});
    console.runUntilQuiet();
    const double processorBefore = processorMs();
    showPlanning(console);
    console.tap(u"tempi-planning-two-weeks");
    console.runUntilQuiet();
    report("planning_cpu_ms", processorMs() - processorBefore);
}

void measureOpening(LiveConsole& console) {
    std::array<double, kRepeats> times{};
    for (double& time : times) {
        console.tap(u"tempi-section-overview");
        console.runUntilQuiet();
        const double before = wallMs();
        showPlanning(console);
        time = wallMs() - before;
    }
    std::ranges::sort(times);
    report("planning_open_ms", times[kRepeats / 2]);
}

/// Each step is one turn of the wheel and the frame that follows it, once the dashboard's own loads have ended so that
/// their decoding is not counted. The frame is the UI thread's processor time: the wall time of a step adds the wait
/// for the window system's next flush, which the console does not decide.
void measureScrolling(LiveConsole& console) {
    console.runUntilQuiet();
    const QPoint point = console.bounds(u"Semaine 1").center();
    double longest = 0;
    double longestWall = 0;
    for (const int direction : {1, -1}) {
        QRect last;
        for (int step = 0; step < kMostSteps; ++step) {
            const double wallBefore = wallMs();
            const double before = threadMs();
            console.wheel(point, direction * kNotchesPerStep);
            longest = std::max(longest, threadMs() - before);
            longestWall = std::max(longestWall, wallMs() - wallBefore);
            const QRect now = console.bounds(u"tempi-planning-body");
            if (now == last) break;
            last = now;
        }
    }
    report("planning_frame_ms", longest);
    report("planning_frame_wall_ms", longestWall);
}

} // namespace
} // namespace tempi

int main(int argc, char** argv) {
    using namespace tempi;
    const QApplication application(argc, argv);
    QApplication::setStyle(u"Fusion"_s);
    {
        LiveConsole console;
        measureLoad(console);
        measureOpening(console);
        measureScrolling(console);
    }
    resetProcessWide();
}
