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

/// A large team's calendar takes longer than a stay to load, and a hidden overview does not go on loading it; then the
/// live refresh of today fills the caches that it draws on for some twenty minutes. The tour's hours begin after an
/// hour on the overview, so that its figure is what the hours add, and not that first load.
void warmUp(Driver& app) {
    openTourSection(app, overview);
    for (int minute = 0; minute < 60; ++minute) advance(1min);
    app.sandbox().forgetRequests();
}

template <std::size_t Size>
void soak(const std::array<TempiUnifiedSection, Size>& round, int members, const char* prefix, bool warm) {
    installProcessWide<LogSink>(std::make_shared<NoLog>());
    Driver app({.members = members});
    app.signInAs(Account::owner);
    app.viewModel()->applyFilters({}, {});
    advance(1min);
    if (warm) warmUp(app);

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
        tempi::soak(tempi::kTourSections, tempi::kTourMembers, "tour_", true);
    else
        tempi::soak(tempi::kRound, tempi::kMembers, "", false);
    tempi::resetProcessWide();
}
