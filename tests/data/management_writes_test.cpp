// Every management write, done on the sandbox, then refused, conflicting, unanswered, cut short, with its answer lost
// or asked for by an employee: only the first may be reported as done.
#include "data/api/tempi_agent_email_api.h"
#include "data/api/tempi_agent_employment_api.h"
#include "data/api/tempi_bonus_api.h"
#include "data/api/tempi_crewpod_sanctions_api.h"
#include "data/api/tempi_fraud_review_api.h"
#include "data/api/tempi_monthly_performance_api.h"
#include "data/api/tempi_office_access_api.h"
#include "data/api/tempi_owner_reference_api.h"
#include "data/api/tempi_productivity_tolerance_timeline_api.h"
#include "data/api/tempi_sanctions_api.h"
#include "data/api/tempi_team_schedule_api.h"
#include "data/api/tempi_work_policies_api.h"
#include "support/data/test_api.h"

#include <functional>

namespace tempi {
namespace {

/// A write of the management pages, which answers whether its caller is told that it was done.
using Attempt = std::function<Future<bool>()>;

// A write in two steps. Calling prepare does the reading and returns the attempt, and calling the
// attempt sends the write, so the test can set a fault or change the account in between. The
// procedure name is what calls are counted under and faults are aimed at, so it must be the one
// the attempt really calls.
struct Write {
    const char* procedure;
    /// Reads, as `account`, what the write needs.
    std::function<Attempt()> prepare;
    Account account = Account::owner;
};

// For writes that need no reading first: preparing just hands back the same attempt.
std::function<Attempt()> asIs(Attempt run) {
    return [run] { return run; };
}

// A failure becomes false instead of being thrown, so the test can compare it.
Future<bool> succeeds(Future<> write) {
    co_return (co_await settle(write)).ok();
}

/// Some of these writes answer none for a failure, others pass it on.
template <class T>
Future<bool> gives(Future<std::optional<T>> write) {
    // Both forms of failure give false: a failed future, and a success that carries no value.
    const auto outcome = co_await settle(write);
    co_return outcome.ok() && outcome.value().has_value();
}

/// The writes whose refusals come back as a sentence to show.
Future<bool> saysNothing(Future<OptionalText> write) {
    // No text means done. There is no settle here, so a failure that was thrown instead of put
    // into words would surface as an error in the test.
    co_return !(co_await write).has_value();
}

struct ManagementWrites : ApiTest {
    // Gives the first sanction of the type that is not cancelled, or an empty id when none is
    // left. It is asked again at each preparation, because a successful attempt cancels the one it
    // was given.
    QString sanctionOf(const QString& type) {
        const auto ledger = wait(TempiSanctionsApi::fetchAttendanceSanctions(api, {workspaceId()}));
        for (const auto& item : ledger.value().items)
            if (item.type == type && !item.isCancelled) return item.id;
        return {};
    }
    // Reads the list anew each time, since a case that was dismissed is no longer proposed.
    Json proposedCase() { return wait(review->load({kYesterday, u"proposed"_s}))["cases"].at(0); }
    int fraudPolicyRevision() { return wait(review->load({kYesterday}))["policy"]["revision"].integer(); }
    TempiRecallsBonus recalls() {
        return wait(
            TempiRecallsBonusApi::fetchRecallsBonus(api, {workspaceId(), kYesterday, {member(0).agentProfileId}}));
    }
    int referenceRevision() { return wait(reference.load())->revision; }

    // The entries run after this function has returned, so they copy `ws` and `day` and reach the
    // clients through the fixture, which must outlive them.
    QList<Write> writes() {
        using namespace TempiProductivityToleranceTimelineApi;
        using namespace TempiSanctionsApi;
        const QString ws = workspaceId();
        const QDate day = kYesterday;
        return {
            {"rpc_set_tolerance_mode_r22a", asIs([=, this] { return gives(setFutureToleranceMode(api, ws, false)); })},
            {"rpc_append_tolerance_future_r22a", asIs([=, this] { return gives(appendFutureTolerance(api, ws, 30)); })},
            {"rpc_set_tolerance_baseline_r22a", asIs([=, this] { return gives(setToleranceBaseline(api, ws, 60)); })},
            {"tempi_workspace_schedule_upsert_v1",
             [=, this]() -> Attempt {
                 // Read during preparation, so that the schedule saved is the one in force and the
                 // reading is not hit by the fault.
                 const auto hours = wait(TempiSchedulePolicyApi::fetchWorkspaceSchedulePolicy(api, ws))->policy;
                 return [=, this] { return gives(TempiSchedulePolicyApi::upsertWorkspaceSchedulePolicy(api, hours)); };
             }},
            {"tempi_employee_schedule_override_upsert_v1", asIs([=, this] {
                 return gives(TempiSchedulePolicyApi::upsertEmployeeScheduleOverride(
                     api, {.workspaceId = ws, .employeeUserId = member(1).userUid, .start = u"10:00"_s}));
             })},
            {"rpc_upsert_workspace_capture_policy", asIs([=, this] {
                 return gives(TempiWorkspaceCapturePolicyApi::upsertWorkspaceCapturePolicy(
                     api, {.workspaceId = ws, .capturesEnabled = false}));
             })},
            {"rpc_save_owner_work_reference_r32i",
             [this]() -> Attempt {
                 // The revision is read when preparing and kept in the attempt. After the first
                 // save a fixed number would be outdated, and the later refusals would come from
                 // that instead of the fault under test.
                 return [this, revision = referenceRevision()] { return gives(reference.save(90, revision)); };
             }},
            {"rpc_upsert_team_schedule_cells_v16u", asIs([=, this] {
                 // Already answers with a bool, so it is returned without one of the wrappers
                 // above.
                 return TempiTeamScheduleApi::upsertTeamScheduleCells(
                     api, ws, {{member(0).agentProfileId, 1, 1, kTempiNightShift}});
             })},
            {"rpc_set_schedule_rotation_anchor",
             asIs([=, this] { return succeeds(TempiTeamScheduleApi::setScheduleRotationAnchor(api, {ws, day, 1})); })},
            {"rpc_upsert_shift_template", asIs([=, this] {
                 return succeeds(TempiTeamScheduleApi::upsertShiftTemplate(
                     api, {ws, u"night"_s, u"Nuit"_s, u"18:00"_s, u"02:00"_s, 30}));
             })},
            {"rpc_sync_crewpod_agents_to_tempi_profiles",
             asIs([=, this] { return TempiTeamScheduleApi::syncCrewpodAgentsToTempiProfiles(api, ws); })},
            {"rpc_office_access_owner_action_v1",
             asIs([this] { return succeeds(office.act({member(0).userUid, u"unlock"_s, 60})); })},
            {"rpc_office_access_set_mode_v1", asIs([this] { return succeeds(office.setMode(u"observe"_s)); })},
            {"rpc_decide_fraud_review_v1",
             [this]() -> Attempt {
                 // The case is captured at preparation, before a fault is set or the account
                 // changes.
                 return [this, proposed = proposedCase()] {
                     return succeeds(review->decide(proposed, u"dismiss"_s, {u"Panne de réseau"_s}));
                 };
             }},
            {"rpc_save_fraud_review_policy_v1",
             [this]() -> Attempt {
                 // Carries the current revision for the same reason as the work reference above.
                 // It is prepared as the internal owner, because the workspace owner is not
                 // allowed to save this policy.
                 return [this, revision = fraudPolicyRevision()] {
                     return succeeds(review->savePolicy({{"enabled", true}}, revision));
                 };
             },
             Account::internalOwner},
            {"rpc_set_attendance_sanction_status_r33n",
             [=, this]() -> Attempt {
                 return [=, this, id = sanctionOf(u"lateness"_s)] {
                     return succeeds(setAttendanceSanctionStatus(api, {ws, id, u"cancelled"_s, u"Panne"_s}));
                 };
             }},
            {"rpc_upsert_manual_sanction", asIs([=, this] {
                 return succeeds(upsertManualSanction(api, {ws, member(0).agentProfileId, day, 2500, u"Casque"_s}));
             })},
            {"rpc_upsert_late_sanction_rule", asIs([=, this] {
                 return upsertLateSanctionRule(
                     api, {.workspaceId = ws, .sanctionType = u"lateness"_s, .minMinutes = 90, .amountFcfa = 500});
             })},
            {"rpc_upsert_website_sanction_rule", asIs([=, this] {
                 return upsertWebsiteSanctionRule(
                     api,
                     {.workspaceId = ws, .domainPattern = u"jeu.test"_s, .thresholdSeconds = 60, .amountFcfa = 100});
             })},
            {"rpc_recompute_website_sanctions", asIs([=, this] { return recomputeWebsiteSanctions(api, {ws}); })},
            {"rpc_recompute_attendance_sanctions",
             asIs([=, this] { return succeeds(recomputeAttendanceSanctions(api, ws, {day, day})); })},
            {"rpc_set_crewpod_reply_sanction_settings_v4", asIs([=, this] {
                 return gives(TempiCrewpodReplySanctionApi::saveCrewpodReplySanctionSettings(
                     api, {ws, true, {8, 1.5, 3, 0, 60, 2}}));
             })},
            {"rpc_cancel_crewpod_reply_sanction",
             [=, this]() -> Attempt {
                 // Cancels a sanction of another type than the lateness entry does, so the two do
                 // not use up each other's sanctions.
                 return [=, this, id = sanctionOf(u"crewpod_no_reply"_s)] {
                     return succeeds(
                         TempiCrewpodReplySanctionApi::cancelCrewpodReplySanction(api, {ws, id, u"Panne"_s}));
                 };
             }},
            {"rpc_set_crewpod_absence_settings_v1", asIs([=, this] {
                 return gives(TempiCrewpodAbsenceApi::saveCrewpodAbsenceLimits(api, ws, {15, 2, 5, 6}));
             })},
            {"rpc_upsert_bonus_settings_r34a", asIs([=, this] {
                 return succeeds(TempiBonusApi::upsertBonusSettings(api, {.workspaceId = ws, .bonusBasePercent = 2.5}));
             })},
            {"rpc_set_overtime_policy_16n", asIs([=, this] {
                 return TempiPerformanceApi::setOvertimePolicy(api, {ws, member(0).userUid, true, now()});
             })},
            {"rpc_set_recalls_bonus_policy_v1",
             [this]() -> Attempt {
                 // What was read is handed back with the new policy, so it has to be fetched again
                 // for each attempt.
                 return [this, bonus = recalls()] {
                     return succeeds(TempiRecallsBonusApi::saveRecallsBonusPolicy(api, bonus, {10, 1}));
                 };
             }},
            {"rpc_upsert_performance_month_policy_r33j", asIs([=, this] {
                 return succeeds(
                     TempiMonthlyPerformanceApi::saveMonthlyPerformancePolicy(api, {ws, 18, 50'000, 50, false}));
             })},
            {"rpc_replace_member_email_v1", asIs([=, this] {
                 // Numbered when the attempt runs, so no two attempts ask for the same address,
                 // even if an earlier one took effect without its answer arriving.
                 const QString address = u"agent%1@wouri.test"_s.arg(++addresses);
                 return saysNothing(TempiAgentEmailReplaceApi::replaceAgentEmail(
                     api, {ws, member(7).agentProfileId, member(7).email, address}));
             })},
            {"rpc_set_agent_accompaniment_code_v1", asIs([=, this] {
                 // Shares the counter with the addresses. Each write is attempted seven times, so
                 // the addresses use 1 to 7 and the codes run from AB18 to AB24. Adding 10 keeps
                 // the number at two digits even if this entry came first.
                 return saysNothing(TempiAgentAccompanimentCodeApi::setAgentAccompanimentCode(
                     api, {ws, member(0).agentProfileId}, u"AB%1"_s.arg(++addresses + 10)));
             })},
        };
    }

    const TempiOwnerReferenceApi reference{api, workspaceId()};
    const TempiOfficeAccessApi office{client(), workspaceId()};
    const std::shared_ptr<TempiFraudReviewApi> review = std::make_shared<TempiFraudReviewApi>(client(), workspaceId());
    // A member and not a local, so that it keeps counting across the attempts.
    int addresses = 0;
};

TEST_F(ManagementWrites, AreReportedDoneOnlyWhenTheBackendSaysSo) {
    // Each entry returns the fault by reference, so that the loop can extend it with always().
    const std::pair<const char*, std::function<sandbox::Fault&(const char*)>> spoilers[] = {
        {"refused", [this](const char* name) -> sandbox::Fault& { return faults().fail(name, "42501"); }},
        {"conflicting", [this](const char* name) -> sandbox::Fault& { return faults().fail(name, "40001"); }},
        {"unanswered", [this](const char* name) -> sandbox::Fault& { return faults().drop(name); }},
        {"cut short", [this](const char* name) -> sandbox::Fault& { return faults().garble(name); }},
        {"answer lost", [this](const char* name) -> sandbox::Fault& { return faults().loseAnswer(name); }},
    };
    for (const Write& write : writes()) {
        SCOPED_TRACE(write.procedure);
        // Needed on each pass, because the previous one ended signed in as an employee.
        signInAs(write.account);
        const int calls = count(write.procedure);
        // The first pair of brackets prepares, the second sends.
        EXPECT_TRUE(wait(write.prepare()()));
        // Proves that the write goes through the named procedure. With a wrong name the faults
        // below would hit nothing.
        EXPECT_GT(count(write.procedure), calls);
        for (const auto& [fault, spoil] : spoilers) {
            SCOPED_TRACE(fault);
            // Prepared before the fault is set, so that the reading succeeds and the write alone
            // is refused.
            const Attempt run = write.prepare();
            // Holds for repeated calls too; otherwise a client that tries again could succeed on
            // its second request.
            spoil(write.procedure).always();
            EXPECT_FALSE(wait(run()));
            // Cleared before the next pass, whose preparation may need good answers.
            faults().clear();
        }
        // Prepared under the write's own account and run as an employee, so that the refusal
        // concerns the write and not the reading before it.
        const Attempt unauthorised = write.prepare();
        signInAs(Account::employee);
        EXPECT_FALSE(wait(unauthorised())) << "for an employee";
    }
}

} // namespace
} // namespace tempi
