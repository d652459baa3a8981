// The teams and members that the caller may see.
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/member_management.h"

#include <QCryptographicHash>

namespace tempi::sandbox {

JsonObject memberRow(const Company& company, const Member& member) {
    QStringList names;
    for (const QString& id : member.teamIds) {
        const Team* team = company.findTeam(id);
        names.append(team ? team->name : QString());
    }
    return JsonObject{
        {"workspace_id", member.workspaceId},
        {"member_id", member.memberId},
        {"user_uid", member.userUid},
        {"agent_profile_id", member.agentProfileId},
        {"display_name", member.displayName()},
        {"email", member.email},
        {"team_id", member.teamId},
        {"team_ids", member.teamIds},
        {"team_names", names},
        {"is_active", member.active},
        {"is_archived", member.archived},
        {"effective_eligible", true},
    };
}

namespace {

Json teamRow(const Team& team, qsizetype memberCount) {
    return JsonObject{
        {"id", team.id},
        {"workspace_id", team.workspaceId},
        {"name", team.name},
        {"description", team.description},
        {"is_active", team.active},
        {"member_count", memberCount},
        {"icon_key", team.iconKey},
        {"color_hex", team.colorHex},
    };
}

Json visibleTeamDirectory(Call& call) {
    const Workspace& workspace = call.workspace();
    const Visibility visibility = call.user().visibility;
    if (visibility == Visibility::none) deny();

    JsonArray members;
    QSet<QString> joined;
    for (const Member* member : call.members()) {
        members.append(memberRow(call.company(), *member));
        if (member->active && !member->archived)
            for (const QString& id : member->teamIds) joined.insert(id);
    }
    JsonArray teams;
    for (const Team& team : call.company().teams) {
        const bool visible = visibility == Visibility::all || joined.contains(team.id);
        if (team.workspaceId == workspace.id && team.active && visible)
            teams.append(teamRow(team, call.company().memberCount(team)));
    }

    const QByteArray content = Json(teams).toUtf8() + Json(members).toUtf8();
    return JsonObject{
        {"actor_user_uid", call.user().uid},
        {"workspace_id", workspace.id},
        {"scope_revision", QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex())},
        {"mode", nameOf(visibility)},
        {"teams", teams},
        {"members", members},
    };
}

const Procedure kVisibleTeamDirectory{"rpc_visible_team_directory_v1", "p_workspace_id", visibleTeamDirectory};

} // namespace

} // namespace tempi::sandbox
