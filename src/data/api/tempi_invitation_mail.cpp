/*
 * Offers the mail to the backend's queue first and calls the mail function itself only when the
 * queue answers false. Both ways carry the same send id. The workspace's access caches are dropped
 * last, once one of the two has confirmed.
 */
#include "data/api/tempi_invitation_mail.h"

#include "access/tempi_access_caches.h"
#include "platform/crypto.h"

namespace tempi {

namespace {

constexpr int kStatusOk = 200;

// For the mails that the queue does not handle.
Future<void> sendDirectly(std::shared_ptr<BackendClient> client, TempiInvitationMail mail, QString sendId) {
    const JsonObject body{
        {"workspace_id", mail.workspaceId},
        {"kind", mail.kind},
        {"entity_id", mail.entityId},
        {"send_id", sendId},
        {"purpose", mail.includeGuide ? "guide" : "invitation"},
    };
    const auto sent = co_await settle(client->invokeFunction(u"tempi-limited-invitation"_s, body));
    // A FunctionError ends in the same StateError as a refused mail; other failures reach the
    // caller with their own type.
    if (!sent.ok() && !sent.failure().is<FunctionError>()) sent.failure().rethrow();
    if (!sent.ok() || sent.value().status != kStatusOk || !sent.value().data["accepted"].isTrue())
        throw StateError(u"Invitation email not confirmed"_s);
}

} // namespace

Future<void> TempiLimitedManagementSupabaseService::sendInvitation(std::shared_ptr<BackendClient> client,
                                                                   TempiInvitationMail mail) {
    const QString sendId = randomUuid();
    const JsonObject parameters{
        {"p_workspace_id", mail.workspaceId},   {"p_kind", mail.kind},
        {"p_entity_id", mail.entityId},         {"p_send_id", sendId},
        {"p_include_guide", mail.includeGuide},
    };
    const Json queued = co_await client->rpc(u"tempi_queue_agent_invitation_mail_v1"_s, parameters);
    // Anything but true or false leaves open whether the mail was queued, so it fails here:
    // sending directly as well could mail it twice.
    if (!queued.isBool()) throw StateError(u"Invitation queue not confirmed"_s);
    if (queued.isFalse()) co_await sendDirectly(client, mail, sendId);
    tempiScopedInvalidateAccessCaches(mail.workspaceId);
}

} // namespace tempi
