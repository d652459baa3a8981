#include "support/app/driver.h"

namespace tempi {
namespace {

using testing::IsEmpty;

/// The screens that exist so far, from the sign-in page to the dashboard's sections.
TEST(Layout, TheMainScreensHoldTogetherAtEveryWidth) {
    Driver app;
    const auto sweep = [&](const std::string& screen) {
        for (const int width : kSweptWidths) {
            app.resize({width, 720});
            advance(1s);
            EXPECT_THAT(layoutFaults(app), IsEmpty()) << screen << " at " << width;
        }
    };
    ASSERT_TRUE(app.waitFor(u"Se connecter"));
    sweep("sign-in");
    app.resize(WindowDriver::kDefaultSize);
    app.signInAs(Account::owner);
    for (const auto section :
         {TempiUnifiedSection::overview, TempiUnifiedSection::presence, TempiUnifiedSection::productivity,
          TempiUnifiedSection::apps, TempiUnifiedSection::screenshots}) {
        app.resize(WindowDriver::kDefaultSize);
        app.openSection(section);
        advance(2s);
        sweep(tempiSectionName(section).toStdString());
    }
}

} // namespace
} // namespace tempi
