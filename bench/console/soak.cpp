// Eight hours of use on the virtual clock, polling and going from section to section, and the heap after the first and
// the last. The sandbox must read the same clock, so it is in this process and its heap counts too.
#include "figures.h"

#include "core/log.h"
#include "core/process_wide.h"
#include "support/app/driver.h"

#include <QApplication>

namespace tempi {
namespace {

using enum TempiUnifiedSection;

constexpr int kHours = 8;
constexpr int kMembers = 25;
constexpr std::array kRound{presence, productivity, overview, apps,    screenshots,
                            overview, input,        fraud,    exports, overview};
constexpr Duration kStay = Duration(1h) / kRound.size();

struct NoLog : LogSink {
    void write(const QString&) override {}
};

double heapAfterAnHour(Driver& app) {
    for (const TempiUnifiedSection section : kRound) {
        app.openSection(section);
        advance(kStay);
        app.picture();
        app.sandbox().forgetRequests();
    }
    return heapMb();
}

void soak() {
    installProcessWide<LogSink>(std::make_shared<NoLog>());
    Driver app({.members = kMembers});
    app.signInAs(Account::owner);
    app.viewModel()->applyFilters({}, {});
    advance(1min);

    report("heap_mb_first_hour", heapAfterAnHour(app));
    for (int hour = 2; hour < kHours; ++hour) heapAfterAnHour(app);
    report("heap_mb_last_hour", heapAfterAnHour(app));
}

} // namespace
} // namespace tempi

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    tempi::onResetWorld(tempi::installFakePlatform);
    tempi::resetWorld();
    tempi::soak();
    tempi::resetProcessWide();
}
