#include "support/app/driver.h"
#include "support/domain/all_sections.h"

namespace tempi {
namespace {

using testing::IsEmpty;

/// Every screen that exists, from the sign-in page to each section that an owner opens.
TEST(Layout, EveryScreenHoldsTogetherAtEveryWidth) {
    Driver app;
    const auto sweep = [&](const QString& screen) {
        for (const int width : kSweptWidths) {
            // In pixels of the screen, so that at a scale of 1.5 the narrowest layout is 240 units wide.
            app.resizeInPixels({width, 720});
            advance(1s);
            EXPECT_THAT(layoutFaults(app), IsEmpty()) << screen.toStdString() << " at " << width;
        }
        app.resize(WindowDriver::kDefaultSize);
    };
    ASSERT_TRUE(app.waitFor(u"Se connecter"));
    sweep(u"sign-in"_s);
    app.signInAs(Account::owner);
    for (const auto section : allSections()) {
        // The after-sales section has no entry in the sidebar.
        if (section == TempiUnifiedSection::sav) continue;
        app.openSection(section);
        advance(2s);
        ASSERT_TRUE(app.showsSection(section)) << tempiSectionName(section).toStdString();
        sweep(tempiSectionName(section));
    }
}

} // namespace
} // namespace tempi
