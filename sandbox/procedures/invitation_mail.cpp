// Invitation mails: the queue takes those of invitations, the edge function those of members.
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/member_management.h"

namespace tempi::sandbox {

namespace {

// An invitation, a limited collaborator's request or a member; anything else stands for its own address.
QString addressOf(Call& call, const QString& entityId) {
    if (const Member* member = call.company().findMember(entityId)) return member->email;
    MemberManagement& management = call.state<MemberManagement>();
    if (const Invite* invite = management.findInvite(entityId)) return invite->email;
    for (const Collaborator& collaborator : management.collaborators)
        if (collaborator.requestId == entityId) return addressOf(call, collaborator.memberId);
    return entityId;
}

void mail(Call& call, const QString& entityId, const QString& purpose) {
    call.sandbox().send({.to = addressOf(call, entityId), .kind = purpose});
}

Json queueMail(Call& call) {
    call.ownedWorkspace();
    if (call["p_kind"].asString() != u"invite") return false;
    mail(call, call["p_entity_id"].asString(), call["p_include_guide"].asBool() ? u"guide"_s : u"invitation"_s);
    return true;
}

Json sendMail(Call& call) {
    Call(call.sandbox(), &call.user(), JsonObject{{"p_workspace_id", call["workspace_id"].asString()}})
        .ownedWorkspace();
    mail(call, call["entity_id"].asString(), call["purpose"].asString());
    return JsonObject{{"accepted", true}};
}

const Procedure kQueueMail{"tempi_queue_agent_invitation_mail_v1",
                           "p_workspace_id p_kind p_entity_id p_send_id p_include_guide", queueMail};
const Function kSendMail{"tempi-limited-invitation", sendMail};

} // namespace

} // namespace tempi::sandbox
