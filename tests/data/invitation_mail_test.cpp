/*
 * Sends invitations through the mail queue and, when the queue does not take one, through a server
 * function. The tests check that both routes share one send id, that a sending without
 * confirmation fails, and that the access cache revision moves only on success.
 */
#include "data/api/tempi_invitation_mail.h"

#include "access/tempi_access_caches.h"
#include "support/backend/scripted_transport.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

using TempiLimitedManagementSupabaseService::sendInvitation;

TEST(InvitationMail, FallsBackOnTheFunctionUnderTheSameSendId) {
    TestBackend backend(Account::owner);
    wait(sendInvitation(backend.client(), {backend.workspaceId(), u"invite"_s, u"i-1"_s}));
    EXPECT_EQ(backend.count("tempi-limited-invitation"), 0);
    EXPECT_GT(TempiScopedAccessCacheRevision::currentFor(backend.workspaceId()), 0);

    wait(sendInvitation(backend.client(), {backend.workspaceId(), u"member"_s, u"m-1"_s, true}));
    EXPECT_EQ(backend.lastParameters("tempi-limited-invitation")["send_id"],
              backend.lastParameters("tempi_queue_agent_invitation_mail_v1")["p_send_id"]);
    // Two invitations give two mails, although the second took two requests.
    ASSERT_EQ(backend.sandbox().mails().size(), 2);
    EXPECT_EQ(backend.sandbox().mails().last().kind, u"guide"_s);
}

TEST(InvitationMail, FailsWithoutAConfirmation) {
    TestBackend backend(Account::owner);
    const auto transport = ScriptedTransport::install();
    const auto refusal = [&] { return failureOf(sendInvitation(backend.client(), {u"w"_s})).message(); };

    transport->reply("true");
    EXPECT_EQ(refusal(), u"Invitation queue not confirmed"_s);
    // For each pair the queue first declines with false, then the function answers. An acceptance
    // with status 202 is refused just like one with 500.
    for (const auto& [accepted, status] : {std::pair{false, 200}, {true, 202}, {true, 500}}) {
        transport->reply(false);
        transport->reply(JsonObject{{"accepted", accepted}}, status);
        EXPECT_EQ(refusal(), u"Invitation email not confirmed"_s);
    }
    // Failed sendings leave the revision at zero.
    EXPECT_EQ(TempiScopedAccessCacheRevision::currentFor(u"w"_s), 0);
}

} // namespace
} // namespace tempi
