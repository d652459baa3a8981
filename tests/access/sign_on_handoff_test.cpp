/*
 * Covers the single sign-on hand-off in both directions: the context that an export route may
 * carry, the request for a hand-off, the redirect it returns, and the exchange of an incoming code
 * for a session. Pure parsing is tested on addresses alone. The two clients talk to a test backend
 * whose answers are delayed, damaged or replaced, and request counts show what was refused before
 * sending. The coordinator runs on steps supplied by its fixture, so a session can change at a
 * chosen moment. Refusals are compared by their code, which is carried as the error's message.
 */
#include "access/corvana_sso_exchange_client.h"
#include "access/corvana_sso_handoff.h"
#include "access/tempi_agent_dashboard_contract.h"
#include "access/tempi_outgoing_sso.h"
#include "access/tempi_remindo_export_coordinator.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

// The upper case is deliberate: it shows where a workspace is lowered and where it is kept as
// given.
const QString kWorkspace = u"5F0C3C5E-1B2A-4C3D-9E8F-0123456789AB"_s;
const QString kUser = u"0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3"_s;
const QString kState = u"a-state-of-the-account-platform"_s;

// Gives the code of the error, or an empty text when nothing is thrown, so a call that wrongly
// succeeds fails the comparison.
QString codeOf(const std::function<void()>& run) {
    try {
        run();
        return {};
    } catch (const Error& error) {
        return error.message();
    }
}

TEST(OutgoingContext, ExportRoutesKeepOnlyTheirValidatedContext) {
    const QString lower = kWorkspace.toLower();
    const QString state(64, u'c');
    const struct {
        QString route;
        QString code;
    } refused[] = {
        {u"/auth/crewpod/export?workspace_id="_s + kWorkspace + u"&workspace_id="_s + kWorkspace,
         u"source_context_invalid"_s},
        {u"/auth/crewpod/export?next=/my"_s, u"source_context_invalid"_s},
        {u"/auth/remindo/export?workspace_id=127.1"_s, u"source_context_invalid"_s},
        {u"/auth/remindo/export?state="_s + state, u"source_context_invalid"_s},
        {u"/auth/shipora/export?workspace_id="_s + kWorkspace, u"shipora_source_context_required"_s},
        {u"/auth/shipora/export?workspace_id="_s + kWorkspace + u"&source_user_id="_s + kUser + u"&state="_s +
             state.toUpper(),
         u"shipora_initiator_state_invalid"_s},
    };
    for (const auto& [route, code] : refused)
        EXPECT_EQ(codeOf([&] { TempiOutgoingSsoRequest::parse(Uri::parse(route)); }), code) << route.toStdString();

    // A route without parameters is valid and gives an empty request; a context is optional here.
    EXPECT_EQ(TempiOutgoingSsoRequest::parse(Uri::parse(u"/auth/crewpod/export"_s)), TempiOutgoingSsoRequest());
    EXPECT_EQ(TempiOutgoingSsoRequest::parse(Uri::parse(u"/auth/crewpod/export?workspace_id="_s + kWorkspace)),
              (TempiOutgoingSsoRequest{lower, {}, {}}));

    // The unknown key x is not quietly dropped. The route is marked instead, so it cannot pass for
    // a valid one without a context.
    EXPECT_EQ(TempiOutgoingSsoRequest::exportRouteName(u"https://tempiro.demo.test/#/auth/remindo/export?x=1"_s),
              u"/auth/remindo/export?invalid_context=1"_s);
    // The parameters come back in a fixed order, workspace first, whatever order they were given
    // in.
    EXPECT_EQ(TempiOutgoingSsoRequest::exportRouteName(u"/auth/remindo/export?source_user_id="_s + kUser +
                                                       u"&workspace_id="_s + kWorkspace),
              u"/auth/remindo/export?workspace_id="_s + lower + u"&source_user_id="_s + kUser);
    EXPECT_EQ(TempiOutgoingSsoRequest::exportRouteName(u"/my"_s), std::nullopt);
}

TEST(OutgoingContext, ProductLinksCarryTheSettledWorkspaceOfTheirOwnUser) {
    const QString other = u"11111111-2222-4333-8444-555555555555"_s;
    using Selection = TempiOutgoingSsoSelection;
    // The selection belongs to someone else, so it is ignored and the workspace passed in is used.
    EXPECT_EQ(TempiOutgoingSsoRequest::forSelection(other, Selection{u"someone"_s, kWorkspace}, kUser)->workspaceId,
              other);
    // Here the selection is the user's own but has no workspace yet. No request is made, even
    // though another workspace was passed in.
    EXPECT_EQ(TempiOutgoingSsoRequest::forSelection(other, Selection{kUser, {}}, kUser), std::nullopt);
    const auto request = TempiOutgoingSsoRequest::forSelection({}, Selection{kUser, kWorkspace}, kUser);
    // The context goes into the route behind "#" and replaces its old query, so "old=1" is gone.
    EXPECT_EQ(request->attachTo(Uri::parse(u"https://tempiro.demo.test/#/auth/crewpod/export?old=1"_s)).toString(),
              u"https://tempiro.demo.test/#/auth/crewpod/export?workspace_id="_s + kWorkspace.toLower() +
                  u"&source_user_id="_s + kUser);

    int notified = 0;
    const Subscription counting = Selection::current().listen([&] { ++notified; });
    Selection::publish(kUser, kWorkspace);
    // Publishing an equal selection notifies nobody, hence 2 notifications for 3 calls.
    Selection::publish(kUser, kWorkspace);
    Selection::publish(kUser, other);
    EXPECT_EQ(notified, 2);
}

TEST(OutgoingContext, TheRedirectMustBeTheSiblingsCallbackWithTheCodeAndTheSentState) {
    const QString code(32, u'k');
    const auto allowed = [&](const QString& address) {
        // The placeholders %1 and %2 take the code and the state that was sent, so each address
        // below shows just the point in which it differs.
        return TempiRemindoNavigation::isAllowedCallback(Uri::parse(address.arg(code, kState)), kState, u"remindo"_s);
    };
    EXPECT_TRUE(allowed(u"https://remindo.demo.test/auth/sso/callback?code=%1&state=%2"_s));
    EXPECT_TRUE(allowed(u"https://remindo.demo.test:443/auth/sso/callback?code=%1&state=%2"_s));
    for (const QString& address : {
             u"https://remindo.demo.test/auth/sso/callback?code=%1&state=%2&next=/"_s,
             u"https://remindo.demo.test/auth/sso/callback?code=%1x&state=%2x"_s,
             u"https://remindo.demo.test/auth/sso/callback?code=short&state=%2"_s,
             u"https://remindo.demo.test/auth/sso/callback?code=%1&state=%2#"_s,
             u"https://remindo.demo.test:8443/auth/sso/callback?code=%1&state=%2"_s,
             u"http://remindo.demo.test/auth/sso/callback?code=%1&state=%2"_s,
             u"https://crewpod.demo.test/auth/sso/callback?code=%1&state=%2"_s,
             u"https://remindo.demo.test/auth/sso/callback/?code=%1&state=%2"_s,
         })
        EXPECT_FALSE(allowed(address)) << address.toStdString();
    EXPECT_FALSE(
        TempiRemindoNavigation::isAllowedCallback(Uri::parse(u"https://x/auth/sso/callback"_s), kState, u"tempi"_s));
    EXPECT_EQ(TempiRemindoNavigation::manualLoginFor(u"crewpod"_s).toString(),
              u"https://crewpod.demo.test/auth/sso/callback?sso_error=login_required"_s);
}

TEST(AgentDashboard, OnlyTheExactHandOffAddressPassesAndNoneCompletesHere) {
    const QString nonce(43, u'n');
    // The same 43 characters serve as code and state. Both replacements below include "code=", so
    // they shorten the code and leave the state alone.
    const QString base = u"/auth/sso/callback?agent=1&next=/my&code="_s + nonce + u"&state="_s + nonce;
    EXPECT_EQ(TempiAgentDashboardContract::parse(Uri::parse(base)).size(), 4);
    for (const QString& address :
         {base + u"&x=1"_s, base + u"&code="_s + nonce, QString(base).replace(u"next=/my"_s, u"next=/planning"_s),
          QString(base).replace(u"agent=1"_s, u"agent=true"_s),
          QString(base).replace(u"code="_s + nonce, u"code="_s + nonce.chopped(1))})
        EXPECT_EQ(codeOf([&] { TempiAgentDashboardContract::parse(Uri::parse(address)); }), u"invalid_agent_handoff"_s);
    // The workspace comes back with its upper case intact, unlike the one in an outgoing request.
    EXPECT_EQ(TempiAgentDashboardContract::workspace(kWorkspace), kWorkspace);
    EXPECT_EQ(TempiAgentDashboardContract::workspace(u"workspace"_s), std::nullopt);
    // Clearing the address needs a browser, so in this environment the call has to fail with its
    // own message.
    EXPECT_EQ(failureOf(tempiClearAgentDashboardUrl()).message(), u"Agent dashboard callbacks require a browser"_s);
}

struct Exchange : testing::Test, TestBackend {
    QString exchange(const QString& code) {
        const auto client = std::make_shared<CorvanaSsoExchangeClient>();
        // settle() turns a failure into an outcome, so success and refusal can be returned as one
        // text: the user's id or the code.
        const auto done = settle(client->exchange(
            {.app = u"tempi"_s, .code = code, .returnTo = CorvanaSsoHandoff::callbackUri(u"/my"_s), .state = kState}));
        const auto outcome = wait(done);
        if (outcome.ok()) return outcome.value().userId;
        return outcome.failure().message();
    }
    const QString code = QString(32, u'c');
};

TEST_F(Exchange, SaysWhyItRefusesInTheCodesThePageShows) {
    // A code of 31 characters is refused before sending, as the count of 0 confirms; the full one
    // has 32.
    EXPECT_EQ(exchange(code.chopped(1)), u"expired_handoff"_s);
    EXPECT_EQ(count("corvana-sso-handoff/exchange"), 0);

    // The backend's own code is passed on, trimmed and in lower case.
    faults().fail("corvana-sso-handoff/exchange", " Invalid_Code ", "refused", 400);
    EXPECT_EQ(exchange(code), u"invalid_code"_s);
    // This session has no refresh token, so it is refused although user and access token are
    // present.
    faults().answer("corvana-sso-handoff/exchange",
                    JsonObject{{"session", JsonObject{{"access_token", "a"}, {"user", JsonObject{{"id", "u"}}}}}});
    EXPECT_EQ(exchange(code), u"session_invalid"_s);
    // With a refresh token it passes. The lifetime may be a text, and the user's id is trimmed.
    faults().answer("corvana-sso-handoff/exchange",
                    JsonObject{{"session", JsonObject{{"access_token", "a"},
                                                      {"refresh_token", " r "},
                                                      {"expires_in", "60"},
                                                      {"user", JsonObject{{"id", " u "}}}}}});
    EXPECT_EQ(exchange(code), u"u"_s);
    // Readable JSON of the wrong shape counts as an invalid session, while an answer that cannot
    // be read, or comes too late, counts as a failed exchange.
    faults().answer("corvana-sso-handoff/exchange", JsonArray{1});
    EXPECT_EQ(exchange(code), u"session_invalid"_s);
    faults().garble("corvana-sso-handoff/exchange");
    EXPECT_EQ(exchange(code), u"exchange_failed"_s);
    faults().delay("corvana-sso-handoff/exchange", 1min);
    EXPECT_EQ(exchange(code), u"exchange_failed"_s);
    // The return address is sent with its next path encoded, as it was built by callbackUri.
    EXPECT_EQ(lastParameters("corvana-sso-handoff/exchange")["return_to"],
              "https://tempiro.demo.test/auth/sso/callback?next=%2Fmy");
}

TEST_F(Exchange, AReturnAddressThatIsNotThisProductsIsNeverSent) {
    const auto client = std::make_shared<CorvanaSsoExchangeClient>();
    for (const QString& returnTo :
         {u"https://evil.test/auth/sso/callback"_s, u"https://tempiro.demo.test:8443/auth/sso/callback"_s,
          u"https://tempiro.demo.test/auth/sso/callback#access_token=x"_s}) {
        const auto refused = failureOf(
            client->exchange({.app = u"tempi"_s, .code = code, .returnTo = Uri::parse(returnTo), .state = kState}));
        EXPECT_EQ(refused.message(), u"invalid_return_to"_s) << returnTo.toStdString();
    }
    // None of the three addresses led to a request, so the code did not leave together with a
    // wrong return address.
    EXPECT_EQ(count("corvana-sso-handoff/exchange"), 0);
}

struct HandoffClient : testing::Test, TestBackend {
    HandoffClient() : TestBackend(Account::owner) {}

    QString create(const QString& app, OptionalText workspace, OptionalText state = {}, QString token = {}) {
        // An empty token stands for the one of the current session. A test that wants no usable
        // token therefore passes spaces, and one that passes nothing needs a signed-in user.
        if (token.isEmpty()) token = client()->auth().currentSession()->accessToken;
        const auto handoff = std::make_shared<TempiRemindoHandoffClient>(app, workspace, state);
        const auto outcome = wait(settle(handoff->create(token)));
        return outcome.ok() ? outcome.value().host() : outcome.failure().message();
    }
};

TEST_F(HandoffClient, AcceptsOnlyAConfirmedTargetAndAnAllowedRedirect) {
    EXPECT_EQ(create(u"crewpod"_s, workspaceId()), u"crewpod.demo.test"_s);
    EXPECT_EQ(lastParameters("corvana-sso-handoff/create")["target"]["kind"], "crewpod_workspace");
    EXPECT_EQ(create(u"remindo"_s, {}), u"remindo.demo.test"_s);
    // Without a workspace the request names no target.
    EXPECT_TRUE(lastParameters("corvana-sso-handoff/create")["target"].isNull());
    EXPECT_EQ(count("corvana-sso-handoff/create"), 2);

    EXPECT_EQ(create(u"remindo"_s, {}, {}, u"  "_s), u"source_session_missing"_s);
    EXPECT_EQ(create(u"remindo"_s, u"127.1"_s), u"source_workspace_invalid"_s);
    EXPECT_EQ(create(u"shipora"_s, {}, QString(64, u'a')), u"shipora_source_context_required"_s);
    EXPECT_EQ(create(u"shipora"_s, workspaceId(), u"abc"_s), u"shipora_initiator_state_invalid"_s);
    // The count is still 2, so the four refusals above were made before anything was sent.
    EXPECT_EQ(count("corvana-sso-handoff/create"), 2);

    // The backend's "denied" is replaced by a general code here, unlike in the exchange.
    faults().fail("corvana-sso-handoff/create", "denied", "no", 403);
    EXPECT_EQ(create(u"remindo"_s, {}), u"source_handoff_failed"_s);
    // The answer confirms another kind of target than the workspace asked for, so its redirect
    // must not be followed.
    const auto changeTarget = [](const Json& answer) {
        return JsonObject(answer.members()).set("target", JsonObject{{"kind", "remindo_list"}});
    };
    faults().tamper("corvana-sso-handoff/create", changeTarget);
    EXPECT_EQ(create(u"remindo"_s, workspaceId()), u"source_handoff_contract_invalid"_s);
    // No target was asked for, but the answer still has to carry the field; leaving it out breaks
    // the contract.
    faults().tamper("corvana-sso-handoff/create",
                    [](const Json& answer) { return JsonObject(answer.members()).remove("target"); });
    EXPECT_EQ(create(u"remindo"_s, {}), u"source_handoff_contract_invalid"_s);
    faults().tamper("corvana-sso-handoff/create",
                    [](const Json& answer) { return JsonObject(answer.members()).set("redirect_to", 12); });
    EXPECT_EQ(create(u"remindo"_s, {}), u"source_handoff_redirect_invalid"_s);
}

struct Coordinator : testing::Test {
    // The steps read the fixture's fields when they run, but the expected user is copied here. It
    // must therefore be set before prepared(), which builds a new coordinator each time.
    std::shared_ptr<TempiRemindoExportCoordinator> make() {
        return std::make_shared<TempiRemindoExportCoordinator>(TempiRemindoExportCoordinator::Steps{
            .isLoggedOut = [this] { return loggedOut; },
            .waitForReady = [this] { return Future<bool>::ready(ready); },
            .currentSession = [this] { return session; },
            .refreshSession =
                [this] {
                    // The renewed session also becomes the current one, so later checks of the
                    // current session see it.
                    session = renewed;
                    return Future<std::optional<TempiRemindoSourceSession>>::ready(renewed);
                },
            .createHandoff =
                [this](QString) {
                    // The user changes while the hand-off is being created, after the first checks
                    // have passed. Only a check made afterwards can notice it.
                    if (switchesUser) session = TempiRemindoSourceSession{u"other"_s, u"t"_s};
                    return Future<Uri>::ready(Uri::parse(u"https://remindo.demo.test/auth/sso/callback"_s));
                },
            .expectedUserId = expected});
    }

    QString prepared() {
        const auto outcome = wait(settle(make()->prepare()));
        return outcome.ok() ? outcome.value().userId : outcome.failure().message();
    }

    bool loggedOut = false;
    bool ready = true;
    bool switchesUser = false;
    std::optional<TempiRemindoSourceSession> session = TempiRemindoSourceSession{u"me"_s, u"token"_s};
    std::optional<TempiRemindoSourceSession> renewed;
    OptionalText expected;
};

TEST_F(Coordinator, ChecksTheSessionBeforeDuringAndAfterTheHandOff) {
    EXPECT_EQ(prepared(), u"me"_s);
    expected = u"someone"_s;
    EXPECT_EQ(prepared(), u"source_session_changed"_s);
    // Each cause is undone before the next one is set, so a code can be traced to one cause.
    expected.reset();
    switchesUser = true;
    EXPECT_EQ(prepared(), u"source_session_changed"_s);
    switchesUser = false;
    ready = false;
    EXPECT_EQ(prepared(), u"source_session_unavailable"_s);
    ready = true;
    loggedOut = true;
    EXPECT_EQ(prepared(), u"source_session_logged_out"_s);
    loggedOut = false;
    // The session is still the one of "other" that the switch left behind; the emptied token alone
    // decides here.
    session->accessToken.clear();
    EXPECT_EQ(prepared(), u"source_session_missing"_s);

    // The third value makes the coordinator refresh the session first. The renewed one belongs to
    // another user and is refused, although its token is new.
    session = TempiRemindoSourceSession{u"me"_s, u"old"_s, true};
    renewed = TempiRemindoSourceSession{u"other"_s, u"new"_s};
    EXPECT_EQ(prepared(), u"source_session_refresh_invalid"_s);
    // The failed refresh replaced the current session, so it has to be set again before the good
    // case.
    session = TempiRemindoSourceSession{u"me"_s, u"old"_s, true};
    renewed = TempiRemindoSourceSession{u"me"_s, u"new"_s};
    EXPECT_EQ(prepared(), u"me"_s);
}

// Blank and non-text steps are skipped before counting, so " un ", "", 3, "deux" gives "un" and
// "deux", and the rest is cut off.
TEST(ExportReason, ReadsTheExplanationStrictlyAndKeepsTwoSteps) {
    const JsonObject reason{{"contract_version", "tempi_sso_export_reason_v1"},
                            {"reason_code", "x"},
                            {"title_fr", " Titre "},
                            {"message_fr", "Message"},
                            {"steps_fr", JsonArray{" un ", "", 3, "deux", "trois", "quatre", "cinq"}}};
    EXPECT_EQ(TempiSsoExportReason::fromJson(reason),
              (TempiSsoExportReason{u"Titre"_s, u"Message"_s, {u"un"_s, u"deux"_s}}));
    // Steps of the wrong type leave an empty list, but the explanation itself is kept.
    EXPECT_EQ(TempiSsoExportReason::fromJson(JsonObject(reason).set("steps_fr", "un"))->steps, QStringList());
    // These four fields are required: a blank in one of them discards the whole explanation.
    for (const char* key : {"contract_version", "reason_code", "title_fr", "message_fr"})
        EXPECT_EQ(TempiSsoExportReason::fromJson(JsonObject(reason).set(key, " ")), std::nullopt) << key;
}

} // namespace
} // namespace tempi
