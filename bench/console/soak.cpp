// Eight hours of use on the virtual clock, polling and going from section to section, and the heap after the first and
// the last. The sandbox must read the same clock, so it is in this process and its heap counts too. --tour goes through
// every section each hour, as tour does, with a whole workspace of 250 members in scope.
#include "figures.h"
#include "tour.h"

#include "core/log.h"
#include "core/process_wide.h"
#include "support/app/driver.h"

#include <QApplication>

namespace tempi {
namespace {

using enum TempiUnifiedSection;

constexpr int kHours = 8;
constexpr int kMembers = 25;
constexpr int kTourMembers = 250;
constexpr std::array kRound{presence, productivity, overview, apps,    screenshots,
                            overview, input,        fraud,    exports, overview};

struct NoLog : LogSink {
    void write(const QString&) override {}
};

template <std::size_t Size>
double heapAfterAnHour(Driver& app, const std::array<TempiUnifiedSection, Size>& round) {
    for (const TempiUnifiedSection section : round) {
        if (!openTourSection(app, section)) continue;
        advance(Duration(1h) / round.size());
        app.picture();
        app.sandbox().forgetRequests();
    }
    return heapMb();
}

/// A large team's calendar takes longer than a stay to load, and a hidden overview does not go on loading it: the first
/// hour begins once it is all in memory, so that the figure is what the hours add and not that first load.
void loadCalendar(Driver& app) {
    openTourSection(app, overview);
    for (int quietMinutes = 0; quietMinutes < 3;) {
        const int asked = app.requestCount("rpc_member_5min_range_snapshot_v1");
        advance(1min);
        quietMinutes = app.requestCount("rpc_member_5min_range_snapshot_v1") == asked ? quietMinutes + 1 : 0;
    }
    app.sandbox().forgetRequests();
}

template <std::size_t Size>
void soak(const std::array<TempiUnifiedSection, Size>& round, int members, const char* prefix) {
    installProcessWide<LogSink>(std::make_shared<NoLog>());
    Driver app({.members = members});
    app.signInAs(Account::owner);
    app.viewModel()->applyFilters({}, {});
    advance(1min);
    loadCalendar(app);

    const std::string first = std::string(prefix) + "heap_mb_first_hour";
    const std::string last = std::string(prefix) + "heap_mb_last_hour";
    report(first.c_str(), heapAfterAnHour(app, round));
    for (int hour = 2; hour < kHours; ++hour)
        std::cerr << prefix << "heap_mb_hour_" << hour << ' ' << heapAfterAnHour(app, round) << '\n';
    report(last.c_str(), heapAfterAnHour(app, round));
}

} // namespace
} // namespace tempi

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    tempi::onResetWorld(tempi::installFakePlatform);
    tempi::resetWorld();
    if (QApplication::arguments().contains(u"--tour"))
        tempi::soak(tempi::kTourSections, tempi::kTourMembers, "tour_");
    else
        tempi::soak(tempi::kRound, tempi::kMembers, "");
    tempi::resetProcessWide();
}
