// Loads the overview of a whole workspace with its calendar, and reports what that took. --frames then times a repaint,
// a notification and a return to the overview, and --rest what it costs when left alone. --pauses lists on the error
// output each pause of the load that was longer than 10 ms, and the load's own bounds, in milliseconds of the monotonic
// clock, which is the one that `perf record -k CLOCK_MONOTONIC` stamps its samples with; then the longest of them, each
// with its time from the load's start and what the event loop delivered in it: the window's frames, the widgets
// painted, the timers served and the calls queued from other threads or for later (answers, the thread pool's
// results, the program's own tasks). --settle SECONDS waits that much longer before each load is taken as done, for a
// load that runs slower under a profiler than the second of quiet that ends it.
#include "figures.h"
#include "frames.h"
#include "live_console.h"
#include "stall_watch.h"

#include "domain/zones/tempi_timezones.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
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

constexpr int kLongestListed = 8;

/// When the event loop delivered each event of the kinds that tell a frame from a task, for as long as it lives.
class EventLog final : public QObject {
public:
    enum Kind { frame, paint, timer, call, kinds };

    EventLog() { qApp->installEventFilter(this); }
    ~EventLog() override { qApp->removeEventFilter(this); }

    /// How many of each kind began between `from` and `to`.
    std::array<int, kinds> countsWithin(double from, double to) const {
        std::array<int, kinds> counts{};
        const auto begin = std::ranges::lower_bound(events_, from, {}, &Event::atMs);
        for (auto event = begin; event != events_.end() && event->atMs <= to; ++event) ++counts[event->kind];
        return counts;
    }

private:
    struct Event {
        double atMs;
        Kind kind;
    };

    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
        case QEvent::UpdateRequest:
            if (target->isWidgetType() && static_cast<QWidget*>(target)->isWindow()) note(frame);
            break;
        case QEvent::Paint: note(paint); break;
        case QEvent::Timer: note(timer); break;
        case QEvent::MetaCall: note(call); break;
        default: break;
        }
        return false;
    }

    void note(Kind kind) { events_.push_back({wallMs(), kind}); }

    std::vector<Event> events_;
};

void listLongestPauses(const StallWatch& stalls, const EventLog& events, double loadStartMs) {
    std::vector<ListedPause> pauses = stalls.pauses();
    std::ranges::sort(pauses, std::greater{}, &ListedPause::ms);
    pauses.resize(std::min<size_t>(pauses.size(), kLongestListed));
    std::cerr << "longest pauses: at ms from the load's start, ms, of work, waiting; frames, widgets painted, timers, "
                 "queued calls\n";
    for (const ListedPause& pause : pauses) {
        const auto counts = events.countsWithin(pause.startMs, pause.startMs + pause.ms);
        std::cerr << std::fixed << std::setprecision(1) << "  " << pause.startMs - loadStartMs << ' ' << pause.ms << ' '
                  << pause.workMs << ' ' << pause.waitMs << "; " << counts[EventLog::frame] << ' '
                  << counts[EventLog::paint] << ' ' << counts[EventLog::timer] << ' ' << counts[EventLog::call] << '\n';
    }
}

void runUntilLoaded(LiveConsole& console) {
    if (const auto settle = argumentOf(u"--settle"))
        console.runFor(std::chrono::milliseconds(qRound64(1000 * settle->toDouble())));
    console.runUntilQuiet();
}

void measureLoad(LiveConsole& console) {
    const QDate day = aWednesdayTwoMonthsAgo();
    console.viewModel()->setCustomRange({day, day});
    runUntilLoaded(console);

    const int requestsBefore = console.bucketRequestCount();
    const double wallBefore = wallMs();
    const double processorBefore = processorMs();
    const bool listsPauses = QApplication::arguments().contains(u"--pauses");
    const auto events = listsPauses ? std::make_unique<EventLog>() : nullptr;
    const StallWatch stalls(listsPauses);
    console.viewModel()->applyFilters({}, {});
    runUntilLoaded(console);
    if (listsPauses) {
        std::cerr << std::fixed << std::setprecision(3) << "load " << wallBefore << ' ' << wallMs() << '\n';
        listLongestPauses(stalls, *events, wallBefore);
    }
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
