/*
 * Pins the pay rules with small literal inputs: who may see pay, what a day and a month earn,
 * which sanctions count, and which server answers or typed rates are accepted. Most rules return
 * an empty result when they cannot decide, which the tests keep apart from a zero. The recalls
 * answer is stricter and throws, with a message for each kind of mismatch.
 */
#include "domain/pay/tempi_bonuses.h"
#include "domain/pay/tempi_crewpod_sanctions.h"
#include "domain/pay/tempi_daily_pay.h"
#include "domain/pay/tempi_pay_visibility.h"
#include "domain/pay/tempi_recalls_bonus.h"
#include "domain/pay/tempi_salary.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

const QDate kDay(2025, 4, 10);

// With 100 expected seconds, the productive seconds read directly as a percentage.
TempiHistoryPerformance graded(qint64 percent, std::optional<double> threshold = 90) {
    return TempiHistoryPerformance::fromSeconds(
        {.expected = 100, .productive = percent, .greenThresholdPct = threshold});
}

TEST(Pay, AnOwnerSeesEveryonesPayAndAnyoneElseTheirOwnAlone) {
    struct Case {
        TempiPayViewer viewer;
        OptionalText member;
        bool visible;
    };
    // User ids match after trimming and without regard to case, but a blank id matches nothing,
    // not even another blank one. The right to see everyone counts only for a viewer who has an
    // id.
    const Case cases[] = {
        {{u"awa"_s, true}, u"paul"_s, true},      {{u"awa"_s, true}, std::nullopt, true},
        {{u"awa"_s, false}, u" AWA "_s, true},    {{u"awa"_s, false}, u"paul"_s, false},
        {{u"awa"_s, false}, std::nullopt, false}, {{u" "_s, false}, u" "_s, false},
        {{std::nullopt, true}, u"paul"_s, false}, {{std::nullopt, false}, std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.viewer.maySeePayOf(c.member), c.visible)
            << c.viewer.userUid.value_or(u"-"_s).toStdString() << " " << c.viewer.seesEveryone << " "
            << c.member.value_or(u"-"_s).toStdString();
}

TEST(Pay, ADaysBandFollowsItsThreshold) {
    using enum TempiHistoryPerformanceBand;
    // The edges matter here: 50 is still red, while 90, the threshold itself, is already green.
    for (const auto& [percent, band] : {std::pair{50, red}, {51, orange}, {90, green}, {100, blue}})
        EXPECT_EQ(graded(percent).band(), band) << percent;
    EXPECT_EQ(graded(95, std::nullopt).band(), unknown);
    EXPECT_EQ(TempiHistoryPerformance::fromSeconds({.expected = 0, .productive = 1}).band(), restDayWork);
}

TEST(Pay, ADayEarnsItsShareOfTheSalary) {
    const TempiExpectedWorkDay planned{
        .workspaceId = u"w"_s, .userUid = u"awa"_s, .localDay = kDay, .expectedWorkSeconds = 100};
    // A full day's share is 300 000 / 30 days of April = 10 000.
    const auto earned = [](qint64 percent, const QList<TempiExpectedWorkDay>& days) {
        return tempiDailySalaryForHistoryDay({kDay, u"awa"_s, days, graded(percent), 300'000, 18, 20});
    };
    // The same planned row given twice counts once: 75 % of 10 000. At 90 %, which is 18 out of
    // 20, the day is already paid in full.
    EXPECT_EQ(earned(75, {planned, planned}), (TempiDailySalary{7500, 0}));
    EXPECT_EQ(earned(90, {planned}), (TempiDailySalary{10'000, 0}));
    // Half a day too much would be worth 5 000, but the extra stops at 2 000, a fifth of the
    // share. The first figure includes it.
    EXPECT_EQ(earned(150, {planned}), (TempiDailySalary{12'000, 2000}));

    auto off = planned;
    // Zero planned seconds alone do not make a paid rest day; the source has to name one. Then the
    // full share is due without any work.
    off.expectedWorkSeconds = 0;
    EXPECT_FALSE(earned(0, {off})) << "nothing says that it is a rest day";
    off.expectedWorkSource = u"rotation_day_off"_s;
    EXPECT_EQ(earned(0, {off}), (TempiDailySalary{10'000, 0}));
    // A planned row and a rest row for the same day contradict each other, so there is no amount
    // at all.
    EXPECT_FALSE(earned(90, {planned, off}));

    EXPECT_EQ(tempiMonthlySalaryThreshold({100'000, 100'000, 18}), 17);
    EXPECT_FALSE(tempiMonthlySalaryThreshold({0, 100'000, 18}));

    // Below the threshold a month pays its note out of 20; at or above it, in full.
    EXPECT_EQ(tempiMonthlyPaidRatio(15, 18), 0.75);
    EXPECT_EQ(tempiMonthlyPaidRatio(18, 18), 1);
    // From the threshold up the ratio is exactly 1, not 19.5 / 20.
    EXPECT_EQ(tempiMonthlyPaidRatio(19.5, 17), 1);
    // A missing note, or a threshold beyond the 20-point scale, gives no ratio instead of a zero
    // that would read as no pay.
    EXPECT_FALSE(tempiMonthlyPaidRatio(std::nullopt, 18));
    EXPECT_FALSE(tempiMonthlyPaidRatio(12, 21));
}

TEST(Pay, ADaysSanctionsLeaveOutTheCancelledAndOtherAgents) {
    const auto result = TempiSanctionsResult::fromMap(Json::parse(R"({"items": [
        {"agent_profile_id": "a", "date": "2025-04-10", "type": "lateness", "amount_fcfa": "500"},
        {"agent_profile_id": "a", "date": "2025-04-10", "type": "lateness", "amount_fcfa": 1, "is_cancelled": true},
        {"agent_profile_id": "a", "date": "2025-04-11", "type": "lateness", "amount_fcfa": 2},
        {"agent_profile_id": "b", "date": "2025-04-10", "type": "fraud", "amount_fcfa": 900,
         "schedule_source": "fraud_human_review_v1"}]})"));
    // The cancelled line and the next day's are worth 1 and 2, so either one slipping in would
    // show in the 500. An absent agent set means every agent; a given set keeps only its own.
    EXPECT_EQ(tempiHistorySanctionsForDay(result.items, kDay, std::nullopt), (TempiHistorySanctionTotals{500, 0, 900}));
    EXPECT_EQ(tempiHistorySanctionsForDay(result.items, kDay, QSet{u"a"_s}), (TempiHistorySanctionTotals{500, 0, 0}));
    EXPECT_TRUE(result.items.last().managedByFraudReview);
}

TEST(Pay, ReplySanctionSettingsTellAnAbsentValueFromAnUnreadableOne) {
    // An unreadable delay falls back to 50, whereas a setting that was not sent stays empty.
    const auto settings = TempiCrewpodReplySanctionSettings::fromMap(JsonObject{{"delay_max_minutes", "?"}});
    EXPECT_EQ(settings.delayMaxMinutes, 50);
    EXPECT_FALSE(settings.creditEveryMinutes);

    // An empty result means accepted; otherwise the text of the refusal comes back. The second
    // call also omits the last value, so the opening words show that the percentage is what was
    // refused.
    EXPECT_FALSE(TempiCrewpodReplySanctionSettings::validate({5, 0.625, 2, 0, 15, 20}));
    EXPECT_TRUE(
        TempiCrewpodReplySanctionSettings::validate({5, 0.6251, 2, 0, 15, {}}).value().startsWith(u"Le pourcentage"));
}

TEST(Pay, ARecallsAnswerMustMatchWhatWasAsked) {
    // One complete row whose figures agree with the answer below: 10 % of 10, divided by 1, is 1.
    // The changes replace single keys of it.
    const auto rows = [](const JsonObject& changes) {
        return JsonArray{JsonObject{{"agent_profile_id", "a"},
                                    {"status", "complete"},
                                    {"receipt_count", 1},
                                    {"eligible_total_fcfa", 10},
                                    {"known_bonus_fcfa", 1},
                                    {"amount_fcfa", 1}}
                             .setAll(changes)};
    };
    const auto read = [&](const JsonObject& changes) {
        JsonObject answer{{"schema_version", "tempi.recalls.month.v1"},
                          {"workspace_id", "w"},
                          {"month_start", "2025-12-01"},
                          {"month_end", "2026-01-01"},
                          {"timezone", "Africa/Douala"},
                          {"currency_code", "XAF"},
                          {"rows", rows({})},
                          {"revision", 3},
                          {"unassigned_count", 0},
                          {"source_ready", true},
                          {"can_edit", false},
                          {"rate_percent", 10},
                          {"divisor", 1}};
        // The request names a day inside the month, and the answer must cover that whole month,
        // its end being the first day of the next one, here across the new year.
        return TempiRecallsBonus::fromMap(answer.setAll(changes), {u"w"_s, QDate(2025, 12, 20), {u"a"_s}});
    };
    EXPECT_EQ(read({}).rows.at(0).amountFcfa, 1);

    // Each case spoils one key of a good answer, so the message belongs to that key. The last day
    // of the month is refused as its end, 3.0 as a revision, and "10" as a rate, although the
    // sanctions above accept an amount sent as text. The agent asked for must appear exactly once,
    // and a complete row needs its amount.
    const std::tuple<const char*, Json, const char*> cases[] = {
        {"month_end", "2025-12-31", "Invalid Mirvale period or scope."},
        {"revision", 3.0, "Invalid Mirvale period or scope."},
        {"rows", rows({}) + rows({}), "Invalid Mirvale identity."},
        {"rows", JsonArray(), "Invalid Mirvale identity."},
        {"rows", rows({{"amount_fcfa", nullptr}}), "Invalid Mirvale row."},
        {"rate_percent", "10", "Invalid Mirvale amount."},
        {"divisor", 0, "Invalid Mirvale coverage."},
        {"unassigned_count", 1, "Invalid Mirvale coverage."},
    };
    for (const auto& [key, value, message] : cases) {
        const JsonObject change{{key, value}};
        EXPECT_THAT([&] { read(change); }, testing::ThrowsMessage<FormatError>(testing::StrEq(message))) << key;
    }
}

TEST(Pay, BonusRatesAreReadAsTypedWithinTheirBounds) {
    struct Case {
        QString base, reduction, performance;
        std::optional<TempiBonusRates> read;
    };
    // A comma or a point marks the decimals, and spaces around the number are dropped. The bounds
    // are included: 10 for the base and performance rates, 100 for the reduction. One bad field
    // refuses all three rates, so a partly read set never comes back.
    const QList<Case> cases{
        {u"7,5"_s, u" 20 "_s, u"2.5"_s, TempiBonusRates{7.5, 20, 2.5}},
        {u"0"_s, u"0"_s, u"0"_s, TempiBonusRates{0, 0, 0}},
        {u"10"_s, u"100"_s, u"10"_s, TempiBonusRates{10, 100, 10}},
        {u"10,5"_s, u"0"_s, u"0"_s, std::nullopt},
        {u"1"_s, u"100,1"_s, u"1"_s, std::nullopt},
        {u"1"_s, u"0"_s, u"10.01"_s, std::nullopt},
        {u"-0,1"_s, u"0"_s, u"0"_s, std::nullopt},
        {u""_s, u"0"_s, u"0"_s, std::nullopt},
        {u"nan"_s, u"0"_s, u"0"_s, std::nullopt},
        {u"1"_s, u"inf"_s, u"0"_s, std::nullopt},
        {u"1,2,3"_s, u"0"_s, u"0"_s, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tempiReadBonusRates(c.base, c.reduction, c.performance), c.read)
            << c.base.toStdString() << " " << c.reduction.toStdString() << " " << c.performance.toStdString();
}

} // namespace
} // namespace tempi
