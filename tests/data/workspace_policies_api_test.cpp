/*
 * Checks the workspace policies that an owner can change: tolerance, working hours, screen
 * captures, the work reference and office access. Most tests save a value and then read it back
 * through a separate call. They also pin how failures show, as this differs: tolerance, hours and
 * captures give an empty result, while the owner's reference and office access throw.
 */
#include "data/api/tempi_office_access_api.h"
#include "data/api/tempi_owner_reference_api.h"
#include "data/api/tempi_productivity_tolerance_timeline_api.h"
#include "data/api/tempi_work_policies_api.h"
#include "data/tempi_expected_work_cache.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiProductivityToleranceTimelineApi;
using namespace TempiSchedulePolicyApi;
using namespace TempiWorkspaceCapturePolicyApi;

struct WorkspacePolicies : ApiTest {
    const TempiOwnerReferenceApi reference{api, workspaceId()};
    const TempiOfficeAccessApi office{client(), workspaceId()};
};

TEST_F(WorkspacePolicies, ToleranceChangesAnswerTheNewPolicyAndFillTheHistory) {
    EXPECT_EQ(wait(setToleranceBaseline(api, workspaceId(), 60)).value().baselineSeconds, 60);
    EXPECT_EQ(wait(appendFutureTolerance(api, workspaceId(), 30)).value().scheduledAdditionalSeconds, 30);
    // Zero seconds ends the future tolerance, and the reason sent says so.
    wait(appendFutureTolerance(api, workspaceId(), 0));
    EXPECT_EQ(lastParameters("rpc_append_tolerance_future_r22a")["p_reason"],
              "Arrêt prospectif de la tolérance future");
    const auto policy = wait(setFutureToleranceMode(api, workspaceId(), false));
    EXPECT_FALSE(policy.value().futureAdjustmentsIncluded);
    EXPECT_EQ(wait(fetchTolerancePolicy(api, workspaceId())), policy);
    // Four changes were made but the history has two entries, so it cannot be used to count
    // changes.
    EXPECT_EQ(wait(fetchToleranceHistory(api, workspaceId())).size(), 2);
    EXPECT_GT(wait(fetchToleranceComparison(api, {workspaceId(), kYesterday, kYesterday})).value().rawActiveSeconds, 0);

    // An empty object means that there is nothing to compare, so it is not logged, unlike the
    // refusal below.
    faults().answer("rpc_productivity_tolerance_comparison_r22a", JsonObject());
    EXPECT_EQ(wait(fetchToleranceComparison(api, {workspaceId(), kYesterday, kYesterday})), std::nullopt);
    EXPECT_FALSE(logged(u"[TOLERANCE]"_s));
    signInAs(Account::teamManager);
    EXPECT_EQ(wait(setToleranceBaseline(api, workspaceId(), 0)), std::nullopt);
    EXPECT_TRUE(logged(u"[TEMPI][TOLERANCE] rpc_set_tolerance_baseline_r22a error: "_s));
}

TEST_F(WorkspacePolicies, SavedHoursAndCapturesAreReadBack) {
    auto hours = wait(fetchWorkspaceSchedulePolicy(api, workspaceId())).value().policy;
    hours.workStart = u"07:30"_s;
    faults().drop("tempi_workspace_schedule_upsert_v1");
    EXPECT_EQ(wait(upsertWorkspaceSchedulePolicy(api, hours)), std::nullopt);
    // A save without an answer must leave the revision alone; the two successful saves below bring
    // it to 2.
    EXPECT_EQ(TempiExpectedWorkCache::revision().value(), 0);

    EXPECT_TRUE(wait(upsertWorkspaceSchedulePolicy(api, hours)));
    const auto exception = wait(upsertEmployeeScheduleOverride(
        api, {.workspaceId = workspaceId(), .employeeUserId = member(1).userUid, .start = u"10:00"_s}));
    EXPECT_EQ(TempiExpectedWorkCache::revision().value(), 2);
    const auto bundle = wait(fetchWorkspaceSchedulePolicy(api, workspaceId())).value();
    EXPECT_EQ(bundle.policy.workStart, hours.workStart);
    EXPECT_EQ(bundle.overrides, QList{exception.value()});

    const auto saved =
        wait(upsertWorkspaceCapturePolicy(api, {.workspaceId = workspaceId(), .capturesEnabled = false}));
    EXPECT_FALSE(saved.value().capturesEnabled);
    EXPECT_EQ(wait(fetchWorkspaceCapturePolicy(api, workspaceId())), saved);
}

TEST_F(WorkspacePolicies, TheOwnersReferenceIsSavedAtItsRevisionAndReadStrictly) {
    EXPECT_EQ(wait(reference.load()).value().defaultMinutes, 480);
    EXPECT_EQ(wait(reference.save(90, 0)).value().customMinutes, 90);
    // The save above moved the revision from 0 to 1, so a second save at 0 is stale and is refused
    // with PostgreSQL's serialization failure code.
    EXPECT_EQ(failureOf(reference.save(120, 0)).backendCode(), u"40001"_s);
    // No minutes at all clears the custom value; the refused save did not use up revision 1.
    EXPECT_EQ(wait(reference.save(std::nullopt, 1)).value().customMinutes, std::nullopt);

    // Decoding is strict at its limits: 0 is too few minutes, 1441 is one more than a day has, and
    // 90.0 is refused although its value is whole.
    for (const JsonObject& change : {JsonObject{{"revision", -1}},
                                     {{"default_source", nullptr}},
                                     {{"custom_minutes", 0}},
                                     {{"custom_minutes", 90.0}},
                                     {{"default_minutes", 1441}}}) {
        overwrite("rpc_owner_work_reference_r32i", change);
        EXPECT_TRUE(failureOf(reference.load()).is<FormatError>()) << Json(change);
    }
}

TEST_F(WorkspacePolicies, OfficeActionsShowInTheOverviewAndItsJournal) {
    wait(office.setMode(u"enforce"_s));
    // The 60 is in minutes, which is why the employee is unlocked until one hour from now.
    wait(office.act({member(0).userUid, u"unlock"_s, 60}));
    wait(office.act({member(0).userUid, u"release_seat"_s}));
    const auto overview = wait(office.load());
    EXPECT_EQ(overview.mode, u"enforce"_s);
    EXPECT_EQ(overview.employees.first().unlockedUntil, toLocal(now() + 1h));
    EXPECT_EQ(overview.employees.first().seatHostname, std::nullopt);
    // The journal has the latest action first, so the released seat comes before the unlocking.
    EXPECT_EQ(overview.journal.first().event, u"owner_release_seat"_s);

    // An overview that names another workspace is refused as a whole.
    overwrite("rpc_office_access_overview_v1", {{"workspace_id", "other"}});
    EXPECT_EQ(failureOf(office.load()).message(), u"office_access_unavailable"_s);
    // The request is given up before its answer arrives at 21 seconds.
    faults().delay("rpc_office_access_set_mode_v1", 21s);
    EXPECT_TRUE(failureOf(office.setMode(u"off"_s)).is<TimeoutError>());
    signInAs(Account::teamManager);
    EXPECT_EQ(failureOf(office.act({member(0).userUid, u"revoke"_s})).backendCode(), u"42501"_s);
}

TEST(OfficeAccessOverview, DropsMalformedRowsOneByOne) {
    // Bad values fall back one by one instead of failing the overview: a blank mode reads as off,
    // and 3.0 and "true" are ignored. An employee with a numeric id is dropped, as are both
    // journal rows, while the one with a valid id stays and gets a default name.
    const Json answer = Json::parse(R"({"workspace_id": "w", "mode": " ", "blocked_now": 3.0,
        "employees": [{"user_uid": 7}, {"user_uid": "u", "in_slot": "true"}], "journal": [{"at": "soon"}, 1]})");
    EXPECT_EQ(TempiOfficeAccessOverview::decode(answer, u"w"_s),
              (TempiOfficeAccessOverview{.mode = u"off"_s, .employees = {{.userUid = u"u"_s, .name = u"Employé"_s}}}));
}

} // namespace
} // namespace tempi
