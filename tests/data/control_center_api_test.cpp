/*
 * Checks the calls behind the control center: productivity sessions, runtime status, directories,
 * profiles and the linking of a device, then the guard that decides whether team reads are
 * skipped. Each test signs in as an account, calls the API against the simulated company and,
 * where needed, makes one procedure fail or answer oddly. A recurring distinction is between an
 * empty result, a fallback to another procedure and an error passed on to the caller. The guard
 * tests also move the clock, because its decisions are kept for a limited time.
 */
#include "access/tempi_access_caches.h"
#include "data/api/tempi_control_center_api.h"
#include "data/tempi_limited_team_read_guard.h"
#include "sandbox/procedures/agent_runtime.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiControlCenterRepository;

struct ControlCenterApi : ApiTest {};

TEST_F(ControlCenterApi, ASessionOpensByItselfOnlyForThoseWhoseAccessAllowsIt) {
    EXPECT_TRUE(wait(fetchProductivitySessionStatus(api)).value().canActivate);
    EXPECT_TRUE(wait(activateProductivitySession(api, {.automatic = true})).value().activeSession);
    EXPECT_TRUE(wait(fetchRuntimeStatus(api)).value().activeProductivitySession);
    EXPECT_FALSE(wait(deactivateProductivitySession(api)).value().activeSession);

    signInAs(Account::trackingOnly);
    // An automatic activation without the needed access ends quietly with no status. The same
    // account can still open a session when it asks for one explicitly.
    EXPECT_FALSE(wait(activateProductivitySession(api, {.automatic = true})));
    EXPECT_TRUE(wait(activateProductivitySession(api)).value().activeSession);
}

TEST_F(ControlCenterApi, ASessionStatusOfAnotherShapeIsNoneRatherThanZeros) {
    // A single object is accepted, and so are missing fields as long as some known ones are there.
    const JsonObject lone{{"active_session", true}, {"activations_today", 2}};
    faults().answer("rpc_productivity_session_status", lone);
    EXPECT_EQ(wait(fetchProductivitySessionStatus(api)).value().activationsToday, 2);

    // An answer without any known field must not become a status full of zeros, which would look
    // like a real day without activations.
    for (const Json& answer : {Json(JsonObject{{"unexpected", 7}}), Json(JsonArray{"unexpected", 7})}) {
        faults().answer("rpc_productivity_session_status", answer);
        faults().answer("rpc_activate_productivity_session", answer);
        EXPECT_EQ(wait(fetchProductivitySessionStatus(api)), std::nullopt);
        EXPECT_EQ(wait(activateProductivitySession(api)), std::nullopt);
    }
    EXPECT_TRUE(logged(u"fetchProductivitySessionStatus error: FormatError"_s));

    signInAs(Account::teamManager);
    faults().answer("rpc_workspace_productivity_session_status_r17t", JsonObject{{"unexpected", 7}});
    EXPECT_EQ(wait(fetchWorkspaceProductivitySessionStatus(api, {member(3).userUid, workspaceId()})), std::nullopt);
}

TEST_F(ControlCenterApi, AFailedWorkspaceStatusFallsBackOnlyForTheSignedInMember) {
    signInAs(Account::teamManager);
    const WorkspaceMember self{member(0).userUid, workspaceId()};
    const WorkspaceMember colleague{member(3).userUid, workspaceId()};
    EXPECT_TRUE(wait(fetchWorkspaceProductivitySessionStatus(api, colleague)));
    EXPECT_TRUE(wait(fetchWorkspaceRuntimeStatus(api, colleague)));
    // A blank workspace id gives no status, not even for the member's own uid.
    EXPECT_FALSE(wait(fetchWorkspaceRuntimeStatus(api, {self.userUid, u" "_s})));

    faults().drop("rpc_workspace_runtime_status_r17t").always();
    EXPECT_FALSE(wait(fetchWorkspaceRuntimeStatus(api, colleague)));
    // The personal procedure must not be called for a colleague: its answer would be about someone
    // else than the one asked for.
    EXPECT_EQ(count("rpc_tempi_runtime_status"), 0);
    EXPECT_TRUE(wait(fetchWorkspaceRuntimeStatus(api, self)));
    // The fallback passes the member's own uid explicitly.
    EXPECT_EQ(lastParameters("rpc_tempi_runtime_status")["p_user_uid"], self.userUid);
}

TEST_F(ControlCenterApi, ASavedGroupJoinsTheDirectory) {
    const auto saved = wait(upsertGroupProfile(api, {.name = u"Achats"_s}));
    const auto groups = wait(fetchGroupDirectory(api));
    // The company's three teams, the owners' team, the delivery product's three and the new one.
    ASSERT_EQ(groups.size(), 8);
    EXPECT_EQ(groups.first().memberCount, 9);
    // The new group comes last and equals what the save returned, so both calls decode a group
    // alike.
    EXPECT_EQ(groups.last(), saved);
}

TEST_F(ControlCenterApi, LinksADeviceThroughItsOneScopeATicketAndAReceipt) {
    signInAs(Account::employee);
    const Device device{u"pc-1"_s, u"windows"_s};
    EXPECT_EQ(wait(resolveAgentTrackingScope(api, device)).value().workspaceId, workspaceId());
    // Two possible workspaces leave the scope ambiguous; none is returned rather than the first.
    faults().answer("rpc_resolve_agent_tracking_scope_v17c",
                    JsonArray{JsonObject{{"workspace_id", "a"}}, JsonObject{{"workspace_id", "b"}}});
    EXPECT_FALSE(wait(resolveAgentTrackingScope(api, device)));

    EXPECT_FALSE(wait(issueAgentAuthTicket(api, {.workspaceId = u" "_s})));
    const auto ticket = wait(issueAgentAuthTicket(
        api,
        {.workspaceId = workspaceId(), .deviceIdentifier = u"pc-1"_s, .deviceNonce = u"n0"_s, .loopbackUrl = u" "_s}));
    EXPECT_TRUE(ticket.value().canLaunch());
    // A blank loopback address is left out of the parameters and does not stop the ticket from
    // being issued.
    EXPECT_FALSE(lastParameters("rpc_issue_agent_auth_ticket_v17b").contains("p_loopback_url"));

    // This must be a reference: setting `acknowledged` below has to change the backend's own
    // record.
    auto& issued = sandbox().state<sandbox::AgentTickets>().issued.last();
    const Handoff handoff{issued.fingerprint, u"pc-1"_s, u"n0"_s};
    constexpr auto kReceipt = "rpc_agent_auth_handoff_acknowledged_r20e";
    EXPECT_FALSE(wait(isAgentAuthHandoffAcknowledged(api, handoff)));
    issued.acknowledged = true;
    EXPECT_TRUE(wait(isAgentAuthHandoffAcknowledged(api, handoff)));
    // The receipt counts when the answer is the boolean true; the number 1 is not taken for it.
    faults().answer(kReceipt, 1);
    EXPECT_FALSE(wait(isAgentAuthHandoffAcknowledged(api, handoff)));
    faults().fail(kReceipt, "22023", "bad nonce n0");
    EXPECT_FALSE(wait(isAgentAuthHandoffAcknowledged(api, handoff)));
    // The backend's message contains the nonce, so the log line names just the kind of error and
    // not its text.
    EXPECT_EQ(logLines().last(), u"[TEMPI][API] agent handoff receipt check failed (BackendError)."_s);
}

TEST_F(ControlCenterApi, ASavedProfileComesBackWithItsTimeZone) {
    // With no workspace given and none remembered, the directory is empty rather than an error.
    // Remembering one is enough for the same call to find the members.
    EXPECT_TRUE(wait(fetchMemberDirectory(api, {})).isEmpty());
    api->workspaceSelection.remember(client()->userId(), workspaceId());
    const auto members = wait(fetchMemberDirectory(api, {}));
    ASSERT_EQ(members.size(), 25);

    TempiMemberProfile edited = members[2];
    edited.notes = u"Télétravail"_s;
    edited.timezone = u"Europe/Paris"_s;
    EXPECT_EQ(wait(upsertMemberProfile(api, edited)), edited);
    EXPECT_EQ(wait(fetchMemberDirectory(api, {}))[2], edited);
    // Read with `selfOnly`, this other member's entry shows the company's zone and not the one
    // just saved.
    EXPECT_EQ(wait(fetchMemberDirectory(api, {.selfOnly = true}))[2].timezone, kCompanyZone);

    // PGRST202 is PostgREST's code for a function it cannot find, so the older procedure is asked
    // instead. A statement timeout (57014) gives no profile and no second attempt, which is why
    // the older one is counted once.
    faults().fail("rpc_member_profile_12d", "PGRST202");
    EXPECT_EQ(wait(fetchMemberProfile(api, edited.userUid)), edited);
    faults().fail("rpc_member_profile_12d", "57014");
    EXPECT_FALSE(wait(fetchMemberProfile(api, edited.userUid)));
    EXPECT_EQ(count("rpc_member_profile"), 1);
}

TEST_F(ControlCenterApi, OnlyADeniedDirectoryHasAccessCheckedAgain) {
    int revalidations = 0;
    // The subscription is kept in a variable so that it lasts through the loop. The count is not
    // reset between passes: it stays at 0 after the timeout and reaches 1 with the denial (42501).
    const auto listening = TempiAccessRevalidation::stream().listen([&](auto) { ++revalidations; });
    for (const auto& [code, expected] : {std::pair{"57014", 0}, {"42501", 1}}) {
        faults().fail("rpc_workspace_member_directory_r30a", code);
        EXPECT_EQ(failureOf(fetchMemberDirectory(api, {workspaceId()})).backendCode(), QString::fromUtf8(code));
        EXPECT_EQ(revalidations, expected);
    }

    signInAs(Account::trackingOnly);
    // For an account limited to tracking, the directory is empty instead of failing.
    EXPECT_TRUE(wait(fetchMemberDirectory(api, {workspaceId()})).isEmpty());
}

struct TeamReadGuard : ApiTest {
    static constexpr auto kCheck = "rpc_product_access_v1";

    // A true result means that the team read is to be left out; a failure means that the guard
    // could not tell.
    Future<bool> skips(bool allowPersonalDirectory = false) const {
        return tempiSkipLimitedTeamRead(client(), {workspaceId(), allowPersonalDirectory});
    }
};

TEST_F(TeamReadGuard, OneCheckServesForFifteenSecondsOrUntilAccessChanges) {
    // Both calls start before either has an answer and share one check.
    wait(all(skips(), skips()));
    advance(14s);
    EXPECT_FALSE(wait(skips()));
    EXPECT_EQ(count(kCheck), 1);
    advance(1s);
    wait(skips());
    tempiInvalidateAccessCaches(workspaceId());
    wait(skips());
    // The first check serves until 14 seconds, the second is made at 15, and the third follows the
    // clearing of the caches although the second is still fresh.
    EXPECT_EQ(count(kCheck), 3);
}

TEST_F(TeamReadGuard, ASlowCheckStopsTeamReadsForOneSecond) {
    faults().delay(kCheck, 13s);
    EXPECT_TRUE(failureOf(skips()).is<TempiLimitedReadScopeUnavailable>());
    // During the pause no new check is made. A caller that accepts the personal directory may go
    // on, while the team read above failed.
    EXPECT_FALSE(wait(skips(true)));
    EXPECT_EQ(count(kCheck), 1);
    advance(1s);
    EXPECT_FALSE(wait(skips()));
}

TEST(LimitedTeamReadGuard, ACheckThatFailedIsAskedAgainRatherThanShared) {
    const auto guard = std::make_shared<LimitedTeamReadGuard>();
    int checks = 0;
    const Task<TempiProductAccessDecision> failing = [&] {
        ++checks;
        return Future<TempiProductAccessDecision>::failed(StateError(u"unreachable"_s));
    };
    EXPECT_TRUE(failureOf(guard->check(u"u|w|1"_s, failing)).is<StateError>());
    // The failure is not kept, so the same key runs its task again.
    EXPECT_TRUE(failureOf(guard->check(u"u|w|1"_s, failing)).is<StateError>());
    EXPECT_EQ(checks, 2);

    const Task<TempiProductAccessDecision> answering = [&] {
        ++checks;
        return Future<TempiProductAccessDecision>::ready({.allowed = true});
    };
    wait(guard->check(u"u|w|1"_s, answering));
    // The stored success answers for this key, so the failing task is never run and the count
    // stays at 3.
    EXPECT_TRUE(wait(guard->check(u"u|w|1"_s, failing)).allowed);
    EXPECT_EQ(checks, 3);
}

TEST_F(TeamReadGuard, AMemberWithoutATeamStillReadsTheirOwnEntry) {
    signInAs(Account::trackingOnly);
    EXPECT_TRUE(wait(skips(true)));
    // Without this the decision just made would be reused for up to 15 seconds, and the changed
    // `source` would not be seen.
    tempiInvalidateAccessCaches();
    overwrite(kCheck, {{"source", "pre_team_existing_membership"}});
    // Membership from before teams existed still lets the personal entry be read, but a read that
    // does not allow the personal directory is skipped as before.
    EXPECT_FALSE(wait(skips(true)));
    EXPECT_TRUE(wait(skips()));
}

} // namespace
} // namespace tempi
