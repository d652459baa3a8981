#include <gtest/gtest.h>

#include "support/app/driver.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {
TEST(Overview, Pictures) {
    Driver app;
    app.signInAs(Account::owner);
    advance(2s);
    takePictures(app, u"overview-first"_s);
    app.viewModel()->applyFilters({}, app.company().members[0].userUid);
    advance(2s);
    takePictures(app, u"overview-member"_s);
    app.viewModel()->applyFilters({}, {});
    advance(2s);
    takePictures(app, u"overview-team"_s);
    app.viewModel()->setCustomRange(DateRange::monthOf({2026,3,1}));
    advance(2s);
    app.resize({1440, 1400});
    takePictures(app, u"overview-month"_s);
}
}
}
