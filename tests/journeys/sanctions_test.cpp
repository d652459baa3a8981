#include "support/app/driver.h"

namespace tempi {
namespace {

struct Sanctions : testing::Test {
    Sanctions() { app.signInAs(Account::owner); }

    void open() {
        app.openSection(TempiUnifiedSection::sanctions);
        ASSERT_TRUE(app.waitFor(u"tempi-sanctions-header"));
    }

    Driver app;
};

TEST_F(Sanctions, Opens) {
    open();
}

} // namespace
} // namespace tempi
