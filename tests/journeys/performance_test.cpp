#include "sandbox/procedures/month_display.h"
#include "support/app/driver.h"

namespace tempi {
namespace {

[[maybe_unused]] constexpr const char* kMonth = "rpc_performance_month_display_cached_v1";

struct Performance : testing::Test {
    explicit Performance(DriverOptions options = {.members = 12}) : app(options) { app.signInAs(Account::owner); }

    void open() {
        app.openSection(TempiUnifiedSection::performance);
        ASSERT_TRUE(app.waitFor(u"tempi-performance-table"));
    }

    Driver app;
};

TEST_F(Performance, TheMonthFillsInPicture) {
    open();
    takePictures(app, u"performance"_s);
}

} // namespace
} // namespace tempi
