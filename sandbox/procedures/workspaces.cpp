// The workspaces that the caller may open, and their teams as groups.

#include "sandbox/company/dice.h"
#include "sandbox/frame/registry.h"

namespace tempi::sandbox {
namespace {

// Lists only the workspaces that mayOpen lets this user into. The role and can_manage come from
// the user and not from the workspace, so they are the same in each row; what differs is the id,
// the name and is_current.
Json accessibleWorkspaces(Call& call) {
    const User& user = call.user();
    const bool support = user.account == Account::internalOwner;
    JsonArray rows;
    for (const Workspace& workspace : call.company().workspaces) {
        if (!call.company().mayOpen(user, workspace)) continue;
        rows.append(JsonObject{{"workspace_id", workspace.id},
                               {"display_name", workspace.name},
                               {"role", user.role},
                               {"can_view", true},
                               {"can_manage", user.isOwner()},
                               {"is_current", workspace.id == user.workspaceId},
                               {"access_mode", support ? "app_owner_support" : "workspace_access"},
                               {"is_app_owner_support", support}});
    }
    return rows;
}

// The answer is whether the caller's account is internalOwner, the same test that marks support
// rows in accessibleWorkspaces.
Json logSwitch(Call& call) {
    call.workspace();
    return call.user().account == Account::internalOwner;
}

Json groupOf(const Call& call, const Team& team) {
    return JsonObject{{"id", team.id}, {"name", team.name}, {"member_count", call.company().memberCount(team)}};
}

Json groupDirectory(Call& call) {
    const User& user = call.user();
    JsonArray rows;
    for (const Team& team : call.company().teams) {
        // A user whose visibility is not "all" sees at most one group, the team they belong to.
        const bool visible = user.visibility == Visibility::all || team.id == user.teamId;
        if (team.workspaceId == call.workspace().id && team.active && visible) rows.append(groupOf(call, team));
    }
    return rows;
}

// Creates a team when the payload's id is null, and otherwise renames the team with that id.
Json saveGroup(Call& call) {
    const Workspace& workspace = call.ownedWorkspace();
    const Json& payload = call["p_payload"];
    // Checked before the list of teams is touched, so that a request without a name leaves no
    // nameless team behind.
    const auto name = payload["name"].optText();
    if (!name) refuse("22023", "group_name_required");

    auto& teams = call.company().teams;
    // The count is read before the team is added: with 4 teams in the list, the new id is drawn
    // from Dice(4).
    Team* team = payload["id"].isNull()
                     ? &teams.emplace_back(Team{.id = Dice(teams.size()).uuid(), .workspaceId = workspace.id})
                     : call.company().findTeam(payload["id"].text());
    // Only the lookup can give null here, for an id that no team has.
    if (!team) deny("group_access_denied");
    team->name = *name;
    return JsonArray{groupOf(call, *team)};
}

const Procedure kWorkspaces{"rpc_list_accessible_workspaces", "", accessibleWorkspaces};
const Procedure kLogSwitch{"rpc_log_app_owner_workspace_switch", "p_workspace_id p_source", logSwitch};
const Procedure kGroups{"rpc_group_directory", "", groupDirectory};
const Procedure kSaveGroup{"rpc_upsert_group_profile", "p_payload", saveGroup};

} // namespace
} // namespace tempi::sandbox
