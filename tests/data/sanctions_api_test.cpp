#include "data/api/tempi_crewpod_sanctions_api.h"
#include "data/api/tempi_sanctions_api.h"
#include "data/tempi_limited_team_read_guard.h"
#include "domain/sanctions/tempi_sanction_rules_form.h"
#include "sandbox/company/figures.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiSanctionsApi;
using namespace TempiCrewpodReplySanctionApi;
using namespace TempiCrewpodAbsenceApi;

struct SanctionsApi : ApiTest {
    TempiSanctionsResult ledger() { return wait(fetchAttendanceSanctions(api, {workspaceId()})).value(); }
    TempiAttendanceSanction latest(const QString& type) {
        for (const TempiAttendanceSanction& item : ledger().items)
            if (item.type == type) return item;
        throw std::logic_error("No such sanction: " + type.toStdString());
    }
    TempiAttendanceSanction byId(const QString& id) {
        for (const TempiAttendanceSanction& item : ledger().items)
            if (item.id == id) return item;
        throw std::logic_error("No such sanction: " + id.toStdString());
    }

    TempiSanctionMutationState& state = TempiSanctionMutationState::forClient(client());
};

bool applied(Future<> write) {
    return wait(settle(std::move(write))).ok();
}

TEST_F(SanctionsApi, TheLedgerFollowsAttendanceRulesAndDecisions) {
    const auto late = latest(u"lateness"_s);
    EXPECT_EQ(late.minutes,
              sandbox::attendanceOf(company(), *company().findMember(late.agentProfileId), *late.date).lateMinutes);
    EXPECT_EQ(latest(u"unauthorized_absence"_s).arrivalTime, std::nullopt);

    EXPECT_TRUE(applied(setAttendanceSanctionStatus(api, {workspaceId(), late.id, u"cancelled"_s, u" "_s})));
    EXPECT_FALSE(lastParameters("rpc_set_attendance_sanction_status_r33n").contains("p_reason"));
    // The band that priced it is priced anew; the decision taken on the sanction stays.
    const auto rules = ledger().rules;
    const auto band = std::ranges::find(rules, late.ruleLabel, &TempiSanctionRule::label);
    ASSERT_NE(band, rules.end());
    EXPECT_TRUE(wait(upsertLateSanctionRule(api, {.workspaceId = workspaceId(),
                                                  .ruleId = band->id,
                                                  .sanctionType = u"lateness"_s,
                                                  .minMinutes = band->minMinutes,
                                                  .maxMinutes = band->maxMinutes,
                                                  .amountFcfa = 777})));
    const auto repriced = byId(late.id);
    EXPECT_TRUE(repriced.isCancelled);
    EXPECT_EQ(repriced.amountFcfa, 777);

    const QDate old(2026, 1, 4);
    EXPECT_TRUE(applied(upsertManualSanction(api, {workspaceId(), member(0).agentProfileId, old, 2500, u"Casque"_s})));
    const auto thatDay = wait(fetchAttendanceSanctions(api, {workspaceId(), u"custom"_s, old, old, true})).value();
    EXPECT_EQ(thatDay.items.first().reason, u"Casque"_s);
}

// One scale: the owners' card reads each of its bands, and those bands price every lateness of the ledger.
TEST_F(SanctionsApi, TheLedgerPricesLatenessAndDeparturesByTheScaleThatOwnersEdit) {
    const TempiSanctionsResult month = ledger();
    EXPECT_EQ(tempiSanctionScaleFieldsOf(month.rules), (TempiSanctionScaleFields{.minutes20 = u"1000"_s,
                                                                                 .minutes30 = u"1500"_s,
                                                                                 .minutes40 = u"2000"_s,
                                                                                 .minutes50 = u"2500"_s,
                                                                                 .minutes60 = u"3000"_s,
                                                                                 .perHour = u"3000"_s,
                                                                                 .extraMinute = u"50"_s}));
    const auto priceOf = [&](const QString& type, int minutes) -> std::optional<double> {
        for (const TempiSanctionRule& rule : month.rules)
            if (rule.type == type && minutes >= rule.minMinutes && minutes <= rule.maxMinutes.value_or(minutes))
                return rule.amountFcfa.value_or(0) + rule.amountPerHourFcfa.value_or(0) * minutes / 60;
        return std::nullopt;
    };
    int priced = 0;
    for (const TempiAttendanceSanction& item : month.items) {
        if (item.type != u"lateness" && item.type != u"early_departure") continue;
        ++priced;
        EXPECT_GE(item.minutes, 20) << item.id.toStdString();
        EXPECT_EQ(item.amountFcfa, std::round(priceOf(item.type, item.minutes).value_or(-1))) << item.id.toStdString();
    }
    EXPECT_GT(priced, 0);
}

TEST_F(SanctionsApi, AWebsiteRuleSanctionsTheDaysAboveItsThreshold) {
    EXPECT_TRUE(wait(upsertWebsiteSanctionRule(api, {.workspaceId = workspaceId(),
                                                     .domainPattern = u"crm"_s,
                                                     .matchMode = TempiWebsiteMatchMode::containsDomain,
                                                     .thresholdSeconds = 60,
                                                     .amountFcfa = 100})));
    EXPECT_TRUE(wait(recomputeWebsiteSanctions(api, {workspaceId()})));
    EXPECT_EQ(wait(fetchWebsiteSanctionRules(api, workspaceId())).value().rules.last().domainPattern, u"crm"_s);
    EXPECT_EQ(latest(u"website_usage"_s).websiteMatchMode, TempiWebsiteMatchMode::containsDomain);
}

TEST_F(SanctionsApi, WritesAreCountedWhileTheyRunWhetherTheySucceedOrNot) {
    QList<int> running;
    const Subscription watching = state.listen([&] { running.append(state.running()); });
    faults().fail("rpc_recompute_attendance_sanctions", "57014");
    const DateRange day{kYesterday, kYesterday};
    const auto failing = recomputeAttendanceSanctions(api, workspaceId(), day);
    const auto refused = cancelCrewpodReplySanction(api, {workspaceId(), u"unknown"_s, u"Panne"_s});
    EXPECT_FALSE(applied(failing));
    EXPECT_FALSE(applied(refused));
    EXPECT_EQ(running, QList({1, 2, 1, 0}));
    EXPECT_EQ(state.version(), 4);
    EXPECT_EQ(count("rpc_recompute_website_sanctions"), 0);

    EXPECT_TRUE(applied(recomputeAttendanceSanctions(api, workspaceId(), day)));
    EXPECT_EQ(lastParameters("rpc_recompute_website_sanctions")["p_end"], kYesterday);
}

TEST_F(SanctionsApi, TheTeamInboxRulesAreSavedAndItsSanctionsCancelled) {
    const ReplyRule rule{workspaceId(), true, {8, 1.5, 3, 0, 60, 2}};
    const auto saved = wait(saveCrewpodReplySanctionSettings(api, rule));
    EXPECT_EQ(saved.value().amountPercent, 1.5);
    EXPECT_EQ(saved->creditMaxPerShift, 2);
    EXPECT_EQ(wait(fetchCrewpodReplySanctionSettings(api, workspaceId())), saved);
    const TempiCrewpodAbsenceLimits limits{15, 2, 5, 6};
    EXPECT_EQ(wait(saveCrewpodAbsenceLimits(api, workspaceId(), limits)), limits);
    EXPECT_EQ(wait(fetchCrewpodAbsenceLimits(api, workspaceId())), limits);
    EXPECT_EQ(wait(fetchCrewpodAbsenceSummary(api, workspaceId(), {kYesterday, kYesterday})).value().first().day,
              kYesterday);

    EXPECT_TRUE(
        applied(cancelCrewpodReplySanction(api, {workspaceId(), latest(u"crewpod_no_reply"_s).id, u"Panne"_s})));
    EXPECT_TRUE(latest(u"crewpod_no_reply"_s).isCancelled);

    signInAs(Account::trackingOnly);
    EXPECT_EQ(wait(saveCrewpodReplySanctionSettings(api, rule)), std::nullopt);
    const int reads = count("rpc_get_attendance_sanctions");
    faults().drop("rpc_product_access_v1");
    EXPECT_TRUE(failureOf(fetchAttendanceSanctions(api, {workspaceId()})).is<TempiLimitedReadScopeUnavailable>());
    advance(2s);
    EXPECT_EQ(wait(fetchAttendanceSanctions(api, {workspaceId()})), std::nullopt);
    EXPECT_EQ(count("rpc_get_attendance_sanctions"), reads);
}

} // namespace
} // namespace tempi
