/*
 * Checks how fraud summaries are read, totalled and narrowed to a range of days, and how fraud
 * settings are validated, stored and previewed. The summary tests start from one valid row and
 * change single fields of it, so a result can be traced to that change. The settings test needs no
 * rows.
 */
#include "domain/fraud/tempi_fraud_settings.h"
#include "domain/fraud/tempi_fraud_summary.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

// Every field here is valid; the given changes replace fields by key, and a null value counts as a
// change.
Json item(const JsonObject& changes = {}) {
    return JsonObject{{"day", "2025-03-05"},
                      {"user_uid", "awa"},
                      {"service_complete", true},
                      {"provisional_fraud_fcfa", 100},
                      {"confirmed_amount_fcfa", 250.5},
                      {"confirmed_count", 1},
                      {"pending_count", 2},
                      {"connection_time", "2025-03-05T08:10:00+01:00"}}
        .setAll(changes);
}

TempiFraudSummary summary(const JsonArray& items, bool canReview = true) {
    return TempiFraudSummary::fromMap(JsonObject{{"can_review", canReview}, {"items", items}});
}

TEST(FraudSummary, RefusesAMalformedItemWithItsCode) {
    // The code tells what kind of fault was met: a day sent as a number is a time error, while a
    // missing or impossible day makes the item itself invalid.
    const std::tuple<const char*, Json, const char*> cases[] = {
        {"day", nullptr, "fraud_summary_item_invalid"},
        {"day", 20250305, "fraud_summary_time_invalid"},
        {"day", "2025-02-31", "fraud_summary_item_invalid"},
        {"user_uid", " ", "fraud_summary_item_invalid"},
        {"confirmed_amount_fcfa", "12", "fraud_summary_number_invalid"},
        {"provisional_fraud_fcfa", -1, "fraud_summary_number_invalid"},
        {"pending_count", 1.5, "fraud_summary_count_invalid"},
        {"retained_arrival", "2025-03-05T08:00:00", "fraud_summary_time_invalid"},
    };
    for (const auto& [key, value, code] : cases) {
        const JsonArray items{item({{key, value}})};
        // The message must equal the code exactly, not merely contain it.
        EXPECT_THAT([&] { summary(items); }, testing::ThrowsMessage<FormatError>(testing::StrEq(code))) << key;
    }
}

TEST(FraudSummary, TotalsOnlyWhatIsKnown) {
    // The confirmed amounts add up to 2 × 250.5 = 501. One unknown provisional amount makes that
    // total unknown, since a partial sum would look complete, and two days have no single
    // connection time.
    const auto week = summary({item(), item({{"day", "2025-03-06"}, {"provisional_fraud_fcfa", nullptr}})});
    EXPECT_EQ(week.confirmedAmountFcfa(), 501);
    EXPECT_FALSE(week.provisionalFraudFcfa());
    EXPECT_FALSE(week.connectionTime());

    const auto day = week.forRange({2025, 3, 5}, {2025, 3, 5});
    EXPECT_EQ(day.provisionalFraudFcfa(), 100);
    // 08:10 at +01:00 is 07:10 in UTC.
    EXPECT_EQ(day.connectionTime(), WallClock(2025, 3, 5, 7, 10).asUtc());

    // Without the right to review, the two pending cases read as 0 and the connection time is
    // withheld.
    const auto unreviewed = summary(JsonArray{item()}, false);
    EXPECT_EQ(unreviewed.items[0].pendingCount, 0);
    EXPECT_FALSE(unreviewed.connectionTime());
}

TEST(FraudSettings, AreValidatedAgainstEachOtherAndPreviewed) {
    EXPECT_TRUE(TempiFraudRules::validateSettings(TempiFraudSettings::fromMap({})).isEmpty());
    // The lower limit of 60 is above the 50 it is paired with in the preview, where the ratio 3.25
    // is rounded to 3,3.
    const TempiFraudSettings crossed{.suspicionDropPctMin = 60, .confirmedRatio = 3.25};
    EXPECT_EQ(TempiFraudSettings::fromMap(crossed.toPayload()), crossed);
    EXPECT_EQ(TempiFraudRules::validateSettings(crossed).size(), 2);
    EXPECT_TRUE(TempiFraudRules::previewText(crossed).contains(u"60% et 50%. Fraude confirmée à partir de x3,3."));
    // Addresses are trimmed, put in lower case, stripped of blanks and duplicates, and sorted.
    EXPECT_EQ(TempiFraudRules::normalizeBenchmarkEmails({u"B@x"_s, u" b@x"_s, u""_s, u"a@x"_s}),
              (QStringList{u"a@x"_s, u"b@x"_s}));
}

} // namespace
} // namespace tempi
