/*
 * Exercises the identity calls against a sandbox backend and the parsers that turn their answers
 * into accounts, directories and capabilities. The fixture is itself a test backend, signed in as
 * the owner of a company with 8 members, so tests switch accounts and set faults directly. Valid
 * answers are taken from the sandbox and then altered in one place to reach a given refusal. The
 * exact messages are compared, because they tell which check stopped the call.
 */
#include "access/identity/tempi_identity_api.h"
#include "access/identity/tempi_identity_protocol.h"
#include "core/process_wide.h"
#include "platform/deployment.h"
#include "sandbox/procedures/identity.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

struct Identity : testing::Test, TestBackend {
    Identity() : TestBackend(Account::owner, {.company = {.members = 8}}) {}

    TempiIdentityDirectory directory() { return TempiIdentityDirectory::fromResponse(wait(api->workspaces())); }

    // The base classes are built before this member, so client() is ready when the api is created
    // from it.
    const std::shared_ptr<TempiIdentityApi> api = TempiIdentityApi::supabase(client());
};

// Gives the message of a FormatError, or an empty text when the read succeeds. Other errors pass
// through and fail the test.
QString refusalOf(const std::function<void()>& read) {
    try {
        read();
        return {};
    } catch (const FormatError& error) {
        return error.message();
    }
}

// Builds a new object, so the original answer stays intact and can serve as the start of the next
// case.
Json changed(const Json& answer, const JsonObject& changes) {
    return JsonObject(answer.members()).setAll(changes);
}

TEST_F(Identity, ReadsTheAccountItsWorkspacesAndItsRights) {
    const auto account = TempiIdentityAccount::fromResponse(wait(api->context()), *api->currentUserId());
    EXPECT_EQ(account.membershipFor(workspaceId())->applications,
              QStringList{u"Tempiro : propriétaire (espace de travail)"_s});
    EXPECT_EQ(directory().items.first().choice().roleLabel, u"Propriétaire"_s);
    // The first page is asked for with an explicit null as its cursor and a limit of 50.
    EXPECT_EQ(lastParameters("cv_identity_workspaces_v2"), Json(JsonObject{{"p_after", nullptr}, {"p_limit", 50}}));
    EXPECT_TRUE(TempiWorkspaceCapabilities::fromResponse(wait(api->capabilities(workspaceId())), workspaceId())
                    .canManageEmployees);
}

TEST_F(Identity, ANewcomerCreatesOneWorkspaceForOneKey) {
    signInAs(Account::outsider);
    const TempiIdentityApi::NewOwner owner{u"Awa"_s, tempiIdentityRequestKey(), u" Atelier "_s};
    // Both calls carry the same request key, so the second must return the first one's answer
    // instead of creating again. The directory size of 2 after one more creation with a fresh key
    // confirms it.
    EXPECT_EQ(wait(api->bootstrap(owner)), wait(api->bootstrap(owner)));
    EXPECT_EQ(directory().items.first().name, u"Atelier"_s);
    wait(api->createWorkspace({tempiIdentityRequestKey(), u"Annexe"_s}));
    EXPECT_EQ(directory().items.size(), 2);
}

TEST_F(Identity, AnInvitedUserJoinsAndConsents) {
    signInAs(Account::outsider);
    const QString id = u"00000000-0000-0000-0000-000000000001"_s;
    // The invitation is planted straight into the sandbox state. It must carry the address of the
    // signed-in user, and it stays open for one hour.
    sandbox().state<sandbox::IdentityInvitations>().byId[id] = {workspaceId(), *api->currentUserEmail(), now() + 1h};
    EXPECT_EQ(wait(api->invitation(id))["invitation"]["status"], "pending");
    wait(api->acceptInvitation({u"Awa"_s, tempiIdentityRequestKey(), id}));

    const auto product = api->operational();
    wait(product->selectWorkspace(workspaceId()));
    // The consent sends back the revision that was just read, so the status has to be fetched
    // first.
    const QString revision = wait(product->consentStatus(workspaceId()))["revision"].asString();
    EXPECT_EQ(wait(product->setConsent({true, revision, tempiIdentityRequestKey(), workspaceId()}))["consented"], true);
}

TEST_F(Identity, SendsNothingForBadArgumentsOrWithoutASession) {
    signOut();
    // Requests made up to here, such as those of signing in and out, are forgotten, so the empty
    // list at the end speaks for the calls below.
    sandbox().forgetRequests();
    const QString key = tempiIdentityRequestKey();
    // The calls run while the array is built, and their errors arrive through the futures. Nobody
    // is signed in, yet bad arguments are reported as such, which shows that they are checked
    // before the session.
    const std::pair<Future<Json>, const char*> cases[]{
        {api->context(), "Identity session required"},
        {api->createWorkspace({key, u" 😀 "_s}), "Invalid identity name"},
        {api->createWorkspace({key.left(7), u"Atelier"_s}), "Invalid idempotency key"},
        {api->workspaces(u"1"_s), "Invalid identity reference"},
        {api->operational()->setConsent({true, u"007"_s, key, workspaceId()}), "Invalid consent intent"}};
    for (const auto& [call, message] : cases) EXPECT_EQ(failureOf(call).message(), QString::fromUtf8(message));
    EXPECT_TRUE(sandbox().requests().isEmpty());
}

TEST_F(Identity, DropsAnAnswerMeantForSomeoneElse) {
    faults().tamper("rpc_identity_consent_status_v2",
                    [](const Json& answer) { return changed(answer, {{"user_uid", "x"}}); });
    EXPECT_EQ(failureOf(api->operational()->consentStatus(workspaceId())).message(),
              u"Invalid operational identity scope"_s);

    // The delay keeps the answer under way while the account changes. Without it the page would
    // arrive under the user who asked for it.
    faults().delay("cv_identity_workspaces_v2", 5s);
    const auto page = api->workspaces();
    signInAs(Account::employee);
    EXPECT_EQ(failureOf(page).message(), u"Identity session changed"_s);
}

TEST_F(Identity, RefusesADamagedDirectoryWhole) {
    const Json page = wait(api->workspaces());
    const Json item = page["items"].at(0);
    // A single bad item or field refuses the whole page; no shortened directory is returned.
    const std::pair<JsonObject, const char*> cases[]{
        {{{"contract_version", "2"}}, "Unsupported identity contract"},
        {{{"has_more", true}}, "Invalid identity reference"},
        {{{"items", JsonArray{item, item}}}, "Duplicate workspace"},
        {{{"items", JsonArray{changed(item, {{"name", " "}})}}}, "Invalid identity text"}};
    for (const auto& [changes, message] : cases)
        EXPECT_EQ(refusalOf([&] { TempiIdentityDirectory::fromResponse(changed(page, changes)); }),
                  QString::fromUtf8(message));
}

TEST_F(Identity, NamesOnlyThePermissionsThatItKnows) {
    const auto linesOf = [](const char* product, const char* role) {
        return identityApplications(
            JsonArray{Json(JsonObject{{"product_key", product}, {"role", role}, {"visibility", "workspace"}})});
    };
    EXPECT_EQ(linesOf("zvk", "operator"), QStringList{u"ZVK : utilisation (espace de travail)"_s});
    // A role is judged together with its product: "viewer" is refused for "tempi", and "owner" for
    // "crewpod". An unknown pair raises an error rather than showing its raw codes.
    for (const auto& [product, role] : {std::pair{"tempi", "viewer"}, {"crewpod", "owner"}, {"other", "viewer"}})
        EXPECT_EQ(refusalOf([&] { linesOf(product, role); }), u"Unsupported application permission"_s) << product;
}

TEST_F(Identity, TheAuthenticationContractMustNameOurDashboard) {
    // The contract must be readable without a session. The first call passes; then our own host
    // changes, not the answer, and the same contract is refused.
    signOut();
    wait(api->authContract());
    processWide<Deployment>().dashboardHost = u"other.test"_s;
    EXPECT_EQ(failureOf(api->authContract()).message(), u"Unsupported identity authentication"_s);
}

} // namespace
} // namespace tempi
