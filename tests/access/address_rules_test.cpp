/*
 * Feeds tables of addresses, storage keys and pasted texts to the rules that decide where a
 * sign-on, a logout or an agent login may go. Two helpers run a rule over its table: one expects a
 * verdict, the other a resulting text, with "none" for no result. The expected hosts come from the
 * process-wide deployment, which one test replaces. Most refused entries differ from an accepted
 * one in a single point, which shows the exact edge of the rule.
 */
#include "access/corvana_sso_handoff.h"
#include "access/tempi_agent_contract.h"
#include "access/tempi_auth_urls.h"
#include "access/tempi_logout.h"
#include "core/process_wide.h"
#include "platform/deployment.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

using Texts = std::initializer_list<const char*>;

void expectVerdicts(const std::function<bool(const QString&)>& rule, Texts accepted, Texts refused) {
    for (const char* text : accepted) EXPECT_TRUE(rule(QString::fromUtf8(text))) << text;
    for (const char* text : refused) EXPECT_FALSE(rule(QString::fromUtf8(text))) << text;
}

void expectResults(const std::function<OptionalText(const QString&)>& rule,
                   std::initializer_list<std::pair<const char*, const char*>> cases) {
    for (const auto& [text, result] : cases)
        EXPECT_EQ(rule(QString::fromUtf8(text)).value_or(u"none"_s), QString::fromUtf8(result)) << text;
}

TEST(SignOnRules, AReturnAddressIsTheCallbackOfTheApplicationsOwnHost) {
    const auto returnsTo = [](const QString& app) {
        return [app](const QString& rest) {
            return CorvanaSsoHandoff::isAllowedReturnToForApp(app, Uri::parse(u"https://" + rest));
        };
    };
    // The application name is trimmed and its case ignored. Port 443 is the default of https and
    // so changes nothing, and a preview host needs one proper label before "preview.demo.test", in
    // either case. A trailing slash, a fragment, user information or another port is enough to
    // refuse.
    expectVerdicts(returnsTo(u" TEMPI "_s),
                   {"tempiro.demo.test:443/auth/sso/callback?next=/my", "PR-1.preview.demo.test/auth/sso/callback"},
                   {"tempiro.demo.test:8443/auth/sso/callback", "me@tempiro.demo.test/auth/sso/callback",
                    "tempiro.demo.test/auth/sso/callback/", "tempiro.demo.test/auth/sso/callback#JWT=1",
                    "tempiro.demo.test/auth/sso/callback#/x?state=1", "crewpod.demo.test/auth/sso/callback",
                    "preview.demo.test/auth/sso/callback", "-a.preview.demo.test/auth/sso/callback",
                    "tempiro.demo.test.evil.test/auth/sso/callback"});
    // This application has no preview hosts, and even an empty query after its callback is
    // refused.
    expectVerdicts(returnsTo(u"crewpod"_s), {"crewpod.demo.test/auth/sso/callback"},
                   {"crewpod.demo.test/auth/sso/callback?", "a.preview.demo.test/auth/sso/callback"});

    // With a value-initialised deployment an empty host must still be refused; a plain comparison
    // of two empty texts would match.
    processWide<Deployment>() = {};
    EXPECT_FALSE(CorvanaSsoHandoff::isAllowedReturnHost({}));
}

TEST(SignOnRules, AStateIsLongEnoughAndNamesNoToken) {
    // Both bounds are inclusive: 24 and 180 characters pass, 23 and 181 do not.
    for (const int length : {23, 24, 180, 181})
        EXPECT_EQ(CorvanaSsoHandoff::isValidState(QString(length, u'a')), length == 24 || length == 180) << length;
    // These 27 characters are within the length bounds, so the refusal comes from the word "JWT"
    // alone.
    EXPECT_FALSE(CorvanaSsoHandoff::isValidState(QString(24, u'a') + u"JWT"));
}

TEST(SignOnRules, TheNextPathIsLocalAndCarriesNoCredential) {
    // The text is trimmed and a harmless fragment dropped, but a fragment that names a token
    // refuses the whole path. "//evil.test/my" looks like a path and yet names a host, so it falls
    // back to "/".
    expectResults(CorvanaSsoHandoff::safeNextPath, {{" /my?a=1#top ", "/my?a=1"},
                                                    {"https://evil.test/my", "/"},
                                                    {"//evil.test/my", "/"},
                                                    {"//evil.test:x/my", "/"},
                                                    {"my", "/"},
                                                    {"/my#Token=1", "/"}});
    // This rule falls back to its second argument, "/my", and keeps a known path from a foreign
    // address while dropping the host. A route behind "#" is read like a path. An invitation_id
    // survives only as a full UUID: "1" is removed, and so is the unrelated x=1.
    expectResults([](const QString& raw) { return TempiAuthUrls::safeNextPath(raw, u"/my"_s); },
                  {{" ", "/my"},
                   {"https://evil.test/planning", "/planning"},
                   {"?a=1", "/my?a=1"},
                   {"/planning?ApiKey=1", "/my"},
                   {"/agent/login?mode=employee&x=1", "/agent/connect?mode=employee"},
                   {"/account?invitation_id=1", "/account"},
                   {"/#/account?x=1&invitation_id=00000000-0000-0000-0000-000000000000",
                    "/account?invitation_id=00000000-0000-0000-0000-000000000000"}});
}

TEST(SignOnRules, TheStartAddressReturnsToTheDashboard) {
    // The foreign address passed in must leave no trace: return_to names the dashboard's own host.
    // Its next path is encoded once inside it, so "/planning" reads "%2Fplanning".
    const Uri start = TempiAuthUrls::handoffUri({u"/planning"_s, Uri::parse(u"https://evil.test/"_s), u" Grey"_s});
    EXPECT_EQ(start.withQuery({}).toString(), u"https://auth.demo.test/sso/start"_s);
    EXPECT_EQ(start.query(),
              (UriQuery{{u"app"_s, u"tempi"_s},
                        {u"return_to"_s, u"https://tempiro.demo.test/auth/sso/callback?next=%2Fplanning"_s},
                        {u"theme"_s, u"grey"_s}}));
}

TEST(LogoutRules, ContinuesOnlyToAKnownPageOfAFixedHost) {
    expectVerdicts(
        [](const QString& text) { return CorvanaLogoutContract::isAllowedLogoutContinueTo(Uri::parse(text)); },
        {"https://app.demo.test/#/login", "https://lernix.demo.test:8443/auth/logout"},
        {"https://app.demo.test/#/account", "http://app.demo.test/", "https://app.demo.test",
         "https://a.preview.demo.test/", "https://app.demo.test/login#code=1"});
}

TEST(LogoutRules, ClearsTheFamilysKeysAndKeepsTheMarker) {
    // Prefixes end at a separator, so "tempiro.a" stays although it begins with "tempi", while
    // "sso" also counts in the middle of a key. The logout marker must survive the clearing, or
    // the logout it records would be forgotten.
    expectVerdicts(CorvanaLogoutContract::shouldClearBrowserStorageKey,
                   {"sb-x", "x-auth-token", "tempi.otp", " LERNIX_a", "a.sso.b", "corvana_sso1"},
                   {"", " Corvana.Explicit_Logout.v1", "auth.session_state.v1", "tempiro.a", "my.tempi.a"});
}

TEST(AgentRules, TheRouteKeepsOnlyTheAgentsKeys) {
    using namespace TempiAgentConnectContract;
    EXPECT_EQ(connectRouteFor(Uri::parse(u"/agent/login?token=1&x=2"_s)), u"/agent/connect"_s);
    // The mode passed in is trimmed and wins over "mode=a", and the blank value adds nothing. Keys
    // match in either case but keep their spelling, as DEVICE_ID shows.
    EXPECT_EQ(connectRouteFor(Uri::parse(u"/agent/login?mode=a&DEVICE_ID=d&invite=i"_s), {u" "_s, u" employee "_s}),
              u"/agent/connect?mode=employee&DEVICE_ID=d&invite=i"_s);

    // All three values are needed, and a state does not replace the nonce. The mere presence of
    // callback_url refuses, even when it is empty.
    expectVerdicts([](const QString& query) { return hasNativeHandoffParams(Uri::parse(query)); },
                   {"?loopback=a&device_id=d&nonce=n"},
                   {"?callback_url=&loopback=a&device_id=d&nonce=n", "?loopback=a&device_id=d&state=n"});
    // An empty invite is tolerated, but an empty STATE is not. The mode must occur once and in
    // exactly this case.
    expectVerdicts(
        [](const QString& query) { return usesExistingEmployeeAccountLogin(Uri::parse(u"/agent/login" + query)); },
        {"?mode=employee&invite=&x=1"},
        {"?mode=employee&mode=employee", "?mode=Employee", "?mode=employee&invite=i", "?mode=employee&STATE="});
}

TEST(AgentRules, AnInvitationIsFoundInWhateverIsPasted) {
    // "a%2520b" is decoded twice, first to "a%20b" and then to "a b". An invitation in the
    // fragment route wins over the path, so "no" is passed over, and the query serves when the
    // fragment holds none.
    expectResults(TempiAgentConnectContract::inviteFromHumanInput, {{" abc ", "abc"},
                                                                    {"https://x.test/I/a%2520b", "a b"},
                                                                    {"https://x.test/i/no#/invite/abc", "abc"},
                                                                    {"https://x.test/?invite=abc#/other", "abc"},
                                                                    {"Password", "none"},
                                                                    {" ", "none"}});
}

TEST(AgentRules, ATicketGoesBackOnlyToTheAgent) {
    using namespace TempiAgentLoginContract;
    const auto allowedFor = [](const QString& name) {
        // The platform is dereferenced at once, so only names that normalizePlatform knows may be
        // passed here.
        return [platform = *normalizePlatform(name)](const QString& text) {
            return isAllowedCallback(Uri::parse(text), platform);
        };
    };
    // Ports 43821 to 43828 pass, both ends included. "localhost" is refused although it usually
    // means the same machine, and so is an empty query.
    expectVerdicts(allowedFor(u" WINDOWS "_s), {"http://127.0.0.1:43821/callback", "http://127.0.0.1:43828/callback/"},
                   {"http://127.0.0.1:43820/callback", "http://127.0.0.1:43829/callback", "http://127.0.0.1/callback",
                    "http://localhost:43821/callback", "http://a@127.0.0.1:43821/callback",
                    "https://127.0.0.1:43821/callback", "http://127.0.0.1:43821/callback?"});
    expectVerdicts(allowedFor(u"android"_s), {"tempiro-android://auth/callback?a=1"},
                   {"http://127.0.0.1:43821/callback"});
    EXPECT_EQ(normalizePlatform(u"ios"_s), std::nullopt);
}

} // namespace
} // namespace tempi
