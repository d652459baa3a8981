/*
 * Turns a caller and the parameters sent into company objects that this caller may use. The
 * getters look an object up, ask the company about access, and refuse by throwing, so a procedure
 * can use what they return without checks of its own.
 */
#include "sandbox/frame/call.h"

namespace tempi::sandbox {

const User& Call::user() const {
    // The 401 is explicit because this code alone would become 403 in statusOf.
    if (!user_) throw Refusal(u"42501"_s, u"permission denied"_s, 401);
    return *user_;
}

void Call::requireOwner() const {
    if (!user().isOwner()) deny();
}

Workspace& Call::workspace() const {
    Workspace* found = company().findWorkspace(parameters_["p_workspace_id"].text(user().workspaceId));
    // A workspace that does not exist and one that is barred get the same refusal.
    if (!found || !company().mayOpen(user(), *found)) deny("workspace_access_denied");
    return *found;
}

Workspace& Call::ownedWorkspace() const {
    requireOwner();
    return workspace();
}

Member& Call::member(JsonKey parameter) const {
    Member* found = company().findMember(parameters_[parameter].text());
    if (!found || !company().maySee(user(), *found)) deny("member_access_denied");
    return *found;
}

const Member* Call::memberOrUntrackedCaller(JsonKey parameter) const {
    if (parameters_[parameter].text() == user().uid && !company().findMember(user().uid)) return nullptr;
    return &member(parameter);
}

QList<const Member*> Call::members() const {
    const auto uid = parameters_["p_user_uid"].optText();
    const auto teamId = parameters_["p_group_id"].optText();
    // An empty list still counts as sent and leaves nobody, while a missing one does not narrow.
    const bool listed = !parameters_["p_user_uids"].isNull();
    const QStringList uids = parameters_["p_user_uids"].texts();

    QList<const Member*> found = company().visibleMembers(user(), workspace());
    found.removeIf([&](const Member* member) {
        return (uid && member->userUid != *uid) || (teamId && !member->belongsTo(*teamId)) ||
               (listed && !uids.contains(member->userUid));
    });
    return found;
}

} // namespace tempi::sandbox
