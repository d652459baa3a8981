#include <gtest/gtest.h>

#include "features/agents/tempi_agents_panel.h"
#include "support/dashboard/test_dashboard.h"

namespace tempi {
namespace {

TEST(AgentsPanelBuild, Compiles) {
    SUCCEED();
}

} // namespace
} // namespace tempi
