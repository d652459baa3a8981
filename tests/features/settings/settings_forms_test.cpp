#include <gtest/gtest.h>

#include "features/settings/tempi_admin_settings_forms.h"

namespace tempi {
namespace {

TEST(SettingsForms, ReadsNumbersAsTyped) {
    EXPECT_EQ(tempiSettingsToInt(u" -3 "_s, 7), -3);
    EXPECT_EQ(tempiSettingsToInt(u"abc"_s, 7), 7);
}

} // namespace
} // namespace tempi
