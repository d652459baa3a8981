#include <gtest/gtest.h>

#include "domain/fraud/tempi_fraud_review_texts.h"
#include "features/fraud_review/tempi_fraud_review_panel.h"
#include "support/dashboard/test_dashboard.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

TEST(FraudReviewMonth, MovesAcrossYearEnds) {
    EXPECT_EQ(tempiFraudMonthMoved({2025, 12, 17}, 1), QDate(2026, 1, 1));
    EXPECT_EQ(tempiFraudMonthMoved({2026, 1, 31}, -1), QDate(2025, 12, 1));
}

} // namespace
} // namespace tempi
