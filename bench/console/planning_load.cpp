// Opens the planning of a whole workspace over two weeks, and reports what that took: the processor time of its load,
// the time from the section's click to the painted weeks once their answer is cached, and the longest frame while the
// page scrolls from end to end and back; then, over the two weeks, the time from a recognised tap on a cell to its
// painted new shift, and from the release of a drag over 196 cells to the painted fill, with the longest frame while
// the filled days glide to their new look.
#include "figures.h"
#include "live_console.h"
#include "stall_watch.h"

#include <QApplication>
#include <thread>

namespace tempi {
namespace {

constexpr int kRepeats = 15;
constexpr int kNotchesPerStep = 3;
constexpr int kMostSteps = 2000;
/// A day's glide lasts 160 ms; the watch goes on a little past it.
constexpr auto kGlideWatch = 200ms;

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

/// The name of a day of the first agent of week 1, found by where it is drawn: its identity comes from the sandbox.
QString firstCellName(LiveConsole& console, int weekday) {
    const QPoint point(console.bounds(u"tempi-planning-day"_s, weekday - 1).center().x(),
                       console.bounds(u"tempi-planning-row"_s).center().y());
    for (const QString& label : {u"Jour"_s, u"Nuit"_s, u"Repos"_s})
        for (int index = 0; index < console.count(label); ++index) {
            const Sight sight = console.find(label, index);
            if (sight.bounds.contains(point) && sight.name.startsWith(u"tempi-planning-cell-")) return sight.name;
        }
    throw std::logic_error("No cell under the first agent's day.");
}

/// The tap is held for the double-click interval; the clock starts once that has passed, as the tap is recognised.
void measureEdit(LiveConsole& console) {
    console.runUntilQuiet();
    std::array<double, kRepeats> times{};
    for (double& time : times) {
        const QString cell = firstCellName(console, 1 + int(&time - times.data()) % 7);
        const QString before = console.find(cell).label;
        console.tap(cell);
        std::this_thread::sleep_for(std::chrono::milliseconds(QApplication::doubleClickInterval() + 20));
        const double start = wallMs();
        while (console.find(cell).label == before) console.catchUp();
        time = wallMs() - start;
        console.runUntilQuiet();
    }
    std::ranges::sort(times);
    report("planning_edit_ms", times[kRepeats / 2]);
}

/// 28 agents by 7 days of the first week, from the press to the painted fill; the moves on the way cost little. The
/// pressed cell keeps its shift, so the clock stops when its neighbour takes it.
void measureFill(LiveConsole& console) {
    console.runUntilQuiet();
    const QString first = firstCellName(console, 1);
    const QString second = firstCellName(console, 2);
    const QRect from = console.bounds(first);
    const int rowHeight = console.bounds(u"tempi-planning-row").height();
    const QPoint start = from.center();
    const QPoint end(start.x() + 6 * (console.bounds(second).left() - from.left()), start.y() + 27 * rowHeight);
    std::array<double, 5> times{};
    double longestGlideFrame = 0;
    for (double& time : times) {
        while (console.find(second).label == console.find(first).label) {
            console.tap(second);
            console.runUntilQuiet();
        }
        const double began = wallMs();
        console.drag(start, end);
        while (console.find(second).label != console.find(first).label) console.catchUp();
        time = wallMs() - began;
        const StallWatch glide(false);
        console.runFor(kGlideWatch);
        longestGlideFrame = std::max(longestGlideFrame, glide.longestWorkMs());
        console.runUntilQuiet();
    }
    std::ranges::sort(times);
    report("planning_fill_ms", times[times.size() / 2]);
    report("planning_glide_frame_ms", longestGlideFrame);
}

} // namespace
} // namespace tempi

int main(int argc, char** argv) {
    return tempi::runLiveConsole(argc, argv, [](tempi::LiveConsole& console) {
        tempi::measureLoad(console);
        tempi::measureOpening(console);
        tempi::measureScrolling(console);
        tempi::measureEdit(console);
        tempi::measureFill(console);
    });
}
