#include <gtest/gtest.h>

#include "access/tempi_agent_contract.h"
#include "features/agent_connect/tempi_agent_handoff.h"
#include "features/agent_connect/tempi_agent_login_ticket.h"
#include "platform/crypto.h"
#include "platform/deployment.h"
#include "support/backend/stand_in_agent.h"
#include "support/backend/test_backend.h"
#include "support/platform/fake_platform.h"

namespace tempi {
namespace {

using Result = TempiAgentLoginTicketResult;
constexpr const char* kIssue = "rpc_issue_agent_auth_ticket_v17b";
constexpr const char* kReceipt = "rpc_agent_auth_handoff_acknowledged_r20e";
constexpr const char* kScope = "rpc_resolve_agent_tracking_scope_v17c";

struct AgentTicket : testing::Test {
    TestBackend backend{Account::employee};
    StandInAgent agent{backend.sandbox()};

    void SetUp() override {
        ASSERT_TRUE(agent.isListening());
        fakePlatform().urlLauncher.receiver = agent.receiver();
    }

    std::optional<Result> ticketFor(const QString& query, TempiEmployeeSessionAction employee = {}) {
        const Uri route = Uri::parse(u"/agent/connect?"_s + query);
        if (!employee)
            employee = [](std::shared_ptr<BackendClient>) {
                return Future<std::optional<TempiEmployeeOtpResolution>>::ready(std::nullopt);
            };
        return wait(tempiCreateAgentLoginTicket({.client = backend.client(),
                                                 .employeeSession = employee,
                                                 .routeUri = route,
                                                 .route = TempiAgentConnectContract::connectRouteFor(route)}));
    }

    QString loopback() const { return encodeUriComponent(agent.callbackUrl()); }

    TempiAgentHandoffOutcome handOff(const Result& ticket, const Uri& primary, int* launches = nullptr) {
        const auto launch = [launches](const Uri& address, const std::optional<Uri>&) {
            if (launches) ++*launches;
            return tempiTryAutoLaunchExternalUriWithResult(address);
        };
        auto outcome = tempiCompleteAutomaticAgentHandoff({.primaryUri = primary,
                                                           .client = backend.client(),
                                                           .deviceIdentifier = u"PC-7"_s,
                                                           .deviceNonce = u"n-1"_s,
                                                           .launch = launch,
                                                           .ticket = ticket});
        advanceUntil([&] { return outcome.isDone(); });
        return wait(outcome);
    }
};

TEST_F(AgentTicket, CarriesTheTicketBackToTheListeningAgent) {
    const auto result = ticketFor(u"device_id=PC-7&nonce=n-1&state=s-9&app_version=2.4.1&callback_url="_s + loopback());
    ASSERT_TRUE(result && result->isTicket()) << result->message.value_or(u"none"_s).toStdString();
    EXPECT_EQ(result->platform, TempiAgentLoginContract::kWindowsPlatform);

    const Json sent = backend.lastParameters(kIssue);
    EXPECT_EQ(sent["p_device_identifier"], "PC-7");
    EXPECT_EQ(sent["p_device_nonce"], "n-1");
    EXPECT_EQ(sent["p_loopback_url"], agent.callbackUrl());
    EXPECT_EQ(sent["p_app_version"], "2.4.1");
    EXPECT_FALSE(sent.isObject() && sent["p_device_id"].optText());

    const QString ticket = result->callbackUri->queryValue(u"ticket"_s).value();
    EXPECT_EQ(result->callbackUri->query().keys(), (QStringList{u"ticket"_s, u"state"_s}));
    EXPECT_EQ(result->callbackUri->queryValue(u"state"_s), u"s-9"_s);
    EXPECT_EQ(result->nativeUri->toString(), u"tempiro-agent://auth?ticket=%1&state=s-9"_s.arg(ticket));
    EXPECT_EQ(result->ticketHash, QString::fromLatin1(sha256(ticket.toUtf8()).toHex()));
    EXPECT_EQ(tempiPreferredAutomaticAgentOpenUri(*result), result->callbackUri);

    EXPECT_EQ(handOff(*result, *result->callbackUri), TempiAgentHandoffOutcome::acknowledged);
    EXPECT_EQ(agent.received, QStringList{result->callbackUri->toString()});
    EXPECT_EQ(backend.count(kReceipt), 1);
}

TEST_F(AgentTicket, RefusesWhatTheAgentCannotBeTrustedWith) {
    struct Case {
        QString query;
        QString message;
    };
    const QString device = u"device_id=PC-7&nonce=n-1&"_s;
    const Case cases[] = {
        {u"nonce=n-1&callback_url="_s + loopback(), u"Paramètres de connexion de l'Agent incomplets."_s},
        {u"device_id=PC-7&callback_url="_s + loopback(), u"Paramètres de connexion de l'Agent incomplets."_s},
        {device + u"callback_url=%20"_s, u"Paramètres de connexion de l'Agent incomplets."_s},
        {device + u"platform=ios&callback_url="_s + loopback(), u"Plateforme de l'Agent non autorisée."_s},
        {device + u"callback_url="_s + encodeUriComponent(agent.callbackUrl() + u"?x=1"_s),
         u"Callback de l'Agent invalide."_s},
        {device + u"callback_url=http%3A%2F%2Flocalhost%3A43821%2Fcallback"_s, u"Callback de l'Agent invalide."_s},
        {device + u"callback_url=http%3A%2F%2F127.0.0.1%3A43829%2Fcallback"_s, u"Callback de l'Agent invalide."_s},
        {device + u"callback_url=https%3A%2F%2F127.0.0.1%3A43821%2Fcallback"_s, u"Callback de l'Agent invalide."_s},
        {device + u"platform=android&callback_url="_s + loopback(), u"Callback de l'Agent invalide."_s},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.query.toStdString());
        const auto result = ticketFor(each.query);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->message, each.message);
    }
    EXPECT_EQ(backend.count(kIssue), 0);
}

TEST_F(AgentTicket, SaysWhyTheBackendIssuedNone) {
    const QString query = u"device_id=PC-7&nonce=n-1&callback_url="_s + loopback();
    backend.faults().answer(kScope, JsonArray());
    EXPECT_EQ(ticketFor(query)->message, u"Aucun profil Tempiro autorisé n'a été identifié automatiquement."_s);

    backend.faults().answer(kScope, JsonArray{JsonObject{{"workspace_id", backend.workspaceId()}}});
    backend.faults().answer(kIssue, JsonArray{JsonObject{{"ticket", " "}, {"block_message_fr", "Agent bloqué."}}});
    EXPECT_EQ(ticketFor(query)->message, u"Agent bloqué."_s);
    backend.faults().fail(kIssue, "42501");
    EXPECT_EQ(ticketFor(query)->message, u"Connexion refusée : votre compte n'est pas rattaché à un workspace "
                                         "Tempiro comme propriétaire ou agent actif."_s);

    backend.faults().answer(kIssue, JsonArray{JsonObject{{"ticket", "  t-1  "}}});
    const auto trimmedTicket = ticketFor(query);
    EXPECT_EQ(trimmedTicket->callbackUri->queryValue(u"ticket"_s), u"t-1"_s);
    EXPECT_EQ(trimmedTicket->callbackUri->queryValue(u"state"_s), u"n-1"_s);
    EXPECT_EQ(trimmedTicket->ticketHash, QString::fromLatin1(sha256("t-1").toHex()));
}

TEST_F(AgentTicket, TakesTheStateAsNonceAndTheFirstGoodCallback) {
    const auto result = ticketFor(u"device_identifier=PC-7&state=s-9&callback_url=nonsense&loopback="_s + loopback());
    ASSERT_TRUE(result && result->isTicket());
    EXPECT_EQ(backend.lastParameters(kIssue)["p_device_nonce"], "s-9");
    EXPECT_EQ(result->callbackUri->toString().section(u'?', 0, 0), agent.callbackUrl());
    EXPECT_EQ(result->callbackUri->queryValue(u"state"_s), u"s-9"_s);
}

TEST_F(AgentTicket, HandsAnAndroidAgentItsCallbackWithoutWaiting) {
    const auto result = ticketFor(u"platform=android&device_id=P-1&nonce=n-1&deep_link="_s +
                                  encodeUriComponent(u"tempiro-android://auth/callback?lang=fr&ticket=old"_s));
    ASSERT_TRUE(result && result->isTicket());
    EXPECT_FALSE(backend.lastParameters(kIssue)["p_loopback_url"].optText());
    EXPECT_EQ(result->callbackUri->query().keys(), (QStringList{u"lang"_s, u"ticket"_s, u"state"_s}));
    EXPECT_NE(result->callbackUri->queryValue(u"ticket"_s), u"old"_s);
    EXPECT_EQ(result->nativeUri, result->callbackUri);
    EXPECT_EQ(tempiPreferredAutomaticAgentOpenUri(*result), result->callbackUri);

    EXPECT_EQ(handOff(*result, *result->callbackUri), TempiAgentHandoffOutcome::androidDispatched);
    fakePlatform().urlLauncher.opens = false;
    EXPECT_EQ(handOff(*result, *result->callbackUri), TempiAgentHandoffOutcome::failed);
    EXPECT_EQ(backend.count(kReceipt), 0);
}

TEST_F(AgentTicket, OpensTheAgentItselfWhenTheLoopbackStaysSilent) {
    const auto result = ticketFor(u"device_id=PC-7&nonce=n-1&callback_url="_s + loopback());
    agent.options.confirms = false;
    auto& launched = fakePlatform().urlLauncher.launched;
    launched.clear();
    EXPECT_EQ(handOff(*result, *result->callbackUri), TempiAgentHandoffOutcome::failed);
    EXPECT_EQ(backend.count(kReceipt), 40);
    EXPECT_EQ(launched, (QStringList{result->callbackUri->toString(), result->nativeUri->toString()}));

    // A launch that failed is given two checks only; the agent's own address then brings the receipt.
    agent.options.confirms = true;
    launched.clear();
    fakePlatform().urlLauncher.receiver = [&](const Uri& address) {
        if (address.scheme() == u"tempiro-agent") agent.receiver()(address);
    };
    fakePlatform().urlLauncher.opens = true;
    int launches = 0;
    const int before = backend.count(kReceipt);
    const auto failingFirst = [&](const Uri&, const std::optional<Uri>&) {
        ++launches;
        return Future<bool>::ready(false);
    };
    auto outcome = tempiCompleteAutomaticAgentHandoff({.primaryUri = *result->callbackUri,
                                                       .client = backend.client(),
                                                       .deviceIdentifier = u"PC-7"_s,
                                                       .deviceNonce = u"n-1"_s,
                                                       .launch = failingFirst,
                                                       .ticket = *result});
    advanceUntil([&] { return outcome.isDone(); });
    EXPECT_EQ(wait(outcome), TempiAgentHandoffOutcome::acknowledged);
    EXPECT_EQ(backend.count(kReceipt) - before, 3);
    EXPECT_EQ(launched, QStringList{result->nativeUri->toString()});

    // Opening the agent's own address directly leaves no other address to try.
    agent.options.confirms = false;
    const auto another = ticketFor(u"device_id=PC-7&nonce=n-1&callback_url="_s + loopback());
    const int retried = backend.count(kReceipt);
    EXPECT_EQ(handOff(*another, *another->nativeUri, &launches), TempiAgentHandoffOutcome::failed);
    EXPECT_EQ(backend.count(kReceipt) - retried, 20);
}

TEST_F(AgentTicket, ReadsOnlyATrueReceipt) {
    const auto result = ticketFor(u"device_id=PC-7&nonce=n-1&callback_url="_s + loopback());
    const auto check = [&](const Json& answer) {
        backend.faults().answer(kReceipt, answer);
        return wait(tempiWaitForAgentHandoffReceipt({.attempts = 1,
                                                     .client = backend.client(),
                                                     .deviceIdentifier = u"PC-7"_s,
                                                     .deviceNonce = u"n-1"_s,
                                                     .ticketHash = *result->ticketHash}));
    };
    EXPECT_TRUE(check(true));
    EXPECT_TRUE(check("TRUE"));
    EXPECT_FALSE(check(1));
    EXPECT_FALSE(check("yes"));
    EXPECT_EQ(backend.lastParameters(kReceipt)["p_ticket_fingerprint"], *result->ticketHash);
    EXPECT_FALSE(wait(tempiWaitForAgentHandoffReceipt({.attempts = 0, .client = backend.client()})));
}

TEST(AgentReturn, LeadsBackIntoTheAgentOnlyByASafeAddress) {
    using namespace TempiAgentSuccessActionsContract;
    struct Case {
        QString query;
        OptionalText expected;
    };
    const Case cases[] = {
        {u"platform=tempiro_agent_windows&return_to=tempiro-android%3A%2F%2Fauth%2Fcallback"_s, kWindowsReturn},
        {u"platform=tempiro_agent_android&return_to="_s +
             encodeUriComponent(
                 u"tempiro-android://auth/callback?state=s&lang=fr&device_id=d&Access_Token=x&ticket=t"_s),
         u"tempiro-android://auth/callback?lang=fr"_s},
        {u"native_app=android&deep_link=tempiro-android%3A%2F%2FAuth%2Fcallback"_s,
         u"tempiro-android://auth/callback"_s},
        {u"platform=android&deep_link=tempiro-android%3A%2F%2Fauth%2Fcallback%23x"_s, {}},
        {u"platform=android&return_to=tempiro-android%3A%2F%2Fauth%2Fother&app_scheme="_s +
             encodeUriComponent(u"tempiro-android://auth/callback"_s),
         u"tempiro-android://auth/callback"_s},
        {u"return_to=tempiro-android%3A%2F%2Fauth%2Fcallback"_s, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.query.toStdString());
        const auto found = nativeReturnUriFor(Uri::parse(u"/agent/connect?"_s + each.query));
        EXPECT_EQ(found ? std::optional(found->toString()) : std::nullopt, each.expected);
    }
    EXPECT_TRUE(isAndroidContext(Uri::parse(u"/agent/connect"_s), {}, u"Mozilla/5.0 (Linux; Android 14)"_s));
}

TEST(AgentReturn, OpensANewDashboardAddressEachTime) {
    const QString host = deployment().dashboardHost.value();
    const Uri first = TempiAgentSuccessActionsContract::dashboardUri().value();
    advance(1s);
    const Uri second = TempiAgentSuccessActionsContract::dashboardUri().value();
    EXPECT_EQ(first.toString().section(u'?', 0, 0), u"https://%1/"_s.arg(host));
    EXPECT_EQ(first.fragment(), u"/my"_s);
    EXPECT_NE(first.queryValue(u"tempi_refresh"_s), second.queryValue(u"tempi_refresh"_s));
}

} // namespace
} // namespace tempi
