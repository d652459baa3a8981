// The same people twice: as members with tracking settings, and as agents on the payroll.

#include "core/numbers.h"
#include "core/text.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/agent_records.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/media.h"

namespace tempi::sandbox {
namespace {

/// What was saved that the company has no field for, by user uid.
struct SavedProfiles {
    // The last payload of saveMemberProfile without its timezone. memberOf lays it over the
    // defaults but under the company's own fields.
    QHash<QString, JsonObject> members;
    // Holds only the zones that were set for a member; timezoneOf falls back to the workspace's
    // zone for everyone else.
    QHash<QString, QString> timezones;
    // Laid on last in agentOf, so a key saved here wins over the value worked out from the member.
    QHash<QString, JsonObject> agents;
    /// Taken out of their workspace by its owner, by user uid.
    QSet<QString> removed;
};

// The part that the member rows and the agent rows share. Presence comes from the Windows sighting
// alone: someone seen only on Android is offline here, with a null last_seen_at.
JsonObject personOf(const Call& call, const Member& member) {
    const auto sighting = sightingOf(call.company(), member, Platform::windows);
    const bool online = sighting && sighting->online;
    return {{"workspace_id", member.workspaceId},
            {"user_uid", member.userUid},
            {"member_id", member.memberId},
            {"agent_profile_id", member.agentProfileId},
            {"display_name", member.displayName()},
            {"email", member.email},
            {"avatar_url", avatarUrlOf(call.sandbox(), member)},
            {"is_archived", member.archived},
            {"is_online", online},
            {"online_status", online ? "online" : "offline"},
            {"last_seen_at", sighting ? Json(timestampOf(sighting->lastSeen)) : Json()}};
}

// Keeps either the archived members or the others, never both, out of those that the call covers.
QList<const Member*> membersOf(const Call& call, bool archived) {
    QList<const Member*> members = call.members();
    members.removeIf([&](const Member* member) { return member->archived != archived; });
    return members;
}

// The order of the setAll calls decides who wins. A saved payload may change the first four
// fields, such as workdays or tracking_enabled, but the identity, team and eligibility fields come
// after it and cannot be overridden by what a client once sent.
Json memberOf(const Call& call, const Member& member) {
    const Team* team = call.company().findTeam(member.teamId);
    const Json teamName = team ? Json(team->name) : Json();
    QList<int> workdays;
    // Takes the first week of the rotation and numbers its days from 1 to 7. With rest at indexes
    // 5 and 6 the list is 1, 2, 3, 4, 5.
    for (int day = 0; day < 7; ++day) {
        if (member.rotation[0][day].kind != ShiftKind::rest) workdays.append(day + 1);
    }
    return JsonObject{{"tempi_eligible", true},
                      {"tracking_enabled", member.active},
                      {"workdays", workdays},
                      {"tracking_days", workdays}}
        .setAll(call.state<SavedProfiles>().members.value(member.userUid))
        .setAll(personOf(call, member))
        .setAll({{"primary_group_id", nonEmpty(member.teamId)},
                 {"group_name", teamName},
                 {"team_id", nonEmpty(member.teamId)},
                 {"team_name", teamName},
                 {"role_in_team", member.roleCode == u"manager" ? "manager" : "member"},
                 {"role_eligible", true},
                 {"effective_eligible", member.active && !member.archived}});
}

Json memberDirectory(Call& call) {
    JsonArray rows;
    for (const Member* member : membersOf(call, false)) rows.append(memberOf(call, *member));
    return rows;
}

/// No row for someone who is not tracked, as the owners are not.
Json memberProfile(Call& call) {
    // Without p_user_uid the caller asks about himself.
    const Member* member = call.company().findMember(call["p_user_uid"].text(call.user().uid));
    // Only a member who exists but is hidden is denied. An unknown uid falls through to the empty
    // array.
    if (member && !call.company().maySee(call.user(), *member)) deny("member_access_denied");
    return member ? JsonArray{memberOf(call, *member)} : JsonArray();
}

Json saveMemberProfile(Call& call) {
    call.requireOwner();
    JsonObject payload = call["p_payload"].asObject();
    // The member's uid sits inside the payload and not among the call's own parameters. A second
    // Call over the payload, with the same sandbox and user, lets the usual member lookup read it
    // from there.
    Member& member = Call(call.sandbox(), &call.user(), payload).member("user_uid");
    // The first word becomes the first name and the rest the last name: "Ada Marie Lovelace" is
    // split into "Ada" and "Marie Lovelace", and a single word leaves the last name empty. An
    // unchanged name is not split again, as that could move a second given name into the last
    // name.
    if (const auto name = payload["display_name"].optText(); name && name != member.displayName()) {
        member.firstName = name->section(u' ', 0, 0);
        member.lastName = name->section(u' ', 1);
    }
    member.setPrimaryTeam(payload["primary_group_id"].text());
    // Replaces the earlier payload as a whole, so a field missing from this one is forgotten. The
    // timezone is left out because timezoneOf reads zones from their own map, which
    // saveMemberTimezone fills.
    call.state<SavedProfiles>().members[member.userUid] = payload.remove("timezone");
    return JsonArray{memberOf(call, member)};
}

Json timezoneOf(const Call& call, const Member& member) {
    const QString usual = call.company().workspaceOf(member).timezone;
    return JsonObject{{"user_uid", member.userUid},
                      {"timezone", call.state<SavedProfiles>().timezones.value(member.userUid, usual)}};
}

Json memberTimezones(Call& call) {
    JsonArray rows;
    for (const QString& userUid : call["p_user_uids"].texts()) {
        const Member* member = call.company().findMember(userUid);
        // Unknown and hidden members are passed over in silence, unlike in memberProfile, so the
        // answer can be shorter than the list asked for. Match rows by user_uid and not by
        // position.
        if (member && call.company().maySee(call.user(), *member)) rows.append(timezoneOf(call, *member));
    }
    return rows;
}

Json saveMemberTimezone(Call& call) {
    call.requireOwner();
    const Member& member = call.member("p_user_uid");
    call.state<SavedProfiles>().timezones[member.userUid] = call["p_timezone"].asString();
    return JsonArray{timezoneOf(call, member)};
}

// Builds the payroll view on top of personOf. What was saved for the agent goes on last, which is
// how a saved display_first_name or public_name_revision replaces the defaults given here.
Json agentOf(const Call& call, const Member& member) {
    // A fixed rate: 500000 FCFA are shown as 762.25 euros.
    constexpr double kFcfaPerEuro = 655.957;
    // Whoever may not see the pay gets null for both salary fields, which differs from a salary of
    // 0.
    const bool seesPay = call.company().maySeePay(call.user(), member);
    // Follows the order of the member's devices, and the first one also fills device_platform. For
    // a member without devices value(0) yields an empty string, where plain indexing would be out
    // of range.
    QStringList platforms;
    for (const Device& device : member.devices) platforms.append(nameOf(device.platform));
    return personOf(call, member)
        .setAll({{"display_label", member.displayName()},
                 {"display_first_name", member.firstName},
                 {"civility", member.civility},
                 {"agent_code", member.agentCode},
                 {"role_code", member.roleCode},
                 {"salary_fcfa", seesPay ? Json(member.salaryFcfa) : Json()},
                 {"salary_eur_estimate", seesPay ? Json(roundTo(member.salaryFcfa / kFcfaPerEuro, 2)) : Json()},
                 {"public_name_revision", 0},
                 {"device_platform", nonEmpty(platforms.value(0))},
                 {"device_platforms", platforms},
                 {"tracking_active", member.active},
                 {"is_active", member.active}})
        .setAll(call.state<SavedProfiles>().agents.value(member.userUid));
}

JsonArray agentsOf(const Call& call, bool archived) {
    JsonArray rows;
    for (const Member* member : membersOf(call, archived)) {
        // Removed agents are left out of both lists, the current and the archived one.
        if (!call.state<SavedProfiles>().removed.contains(member->userUid)) rows.append(agentOf(call, *member));
    }
    return rows;
}

Json agentProfiles(Call& call) {
    return JsonObject{{"workspace_id", call.workspace().id},
                      {"workspace_name", call.workspace().name},
                      {"can_edit", call.user().isOwner()},
                      {"agents", agentsOf(call, false)}};
}

Json archivedAgents(Call& call) {
    call.requireOwner();
    return agentsOf(call, true);
}

// The gate for every change to an agent in this file. Finding the member is not enough: they must
// also belong to the workspace that the caller owns.
Member& editedAgent(const Call& call) {
    Member& member = call.member("p_agent_profile_id");
    if (member.workspaceId != call.ownedWorkspace().id) deny("member_access_denied");
    return member;
}

Json saveAgentProfile(Call& call) {
    // The permission and both limits are checked before the first write, so a refused call leaves
    // the member as they were.
    Member& member = editedAgent(call);
    // As the contract bounds it: a salary from 0 to 999 999 999 FCFA, and an agent code of at most 12 characters.
    if (const auto salary = call["p_salary_fcfa"].optReal(); salary && !(*salary >= 0 && *salary <= 999'999'999))
        refuse("22023", "salary_out_of_range");
    if (call["p_agent_code"].text().size() > 12) refuse("22023", "agent_code_too_long");
    // Here and in the next three lines the member's present value is the fallback, so a parameter
    // left out changes nothing. p_is_active has no such fallback and has to come with each save.
    member.civility = call["p_civility"].text(member.civility);
    member.agentCode = call["p_agent_code"].text(member.agentCode);
    member.roleCode = call["p_role_code"].text(member.roleCode);
    member.salaryFcfa = call["p_salary_fcfa"].real(member.salaryFcfa);
    member.active = call["p_is_active"].asBool();
    // The index operator creates an empty record on the first save. It is a reference into the
    // hash, so nothing may be inserted into agents while it is in use.
    JsonObject& saved = call.state<SavedProfiles>().agents[member.userUid];
    // The name shown in the products, which is not the member's own first name.
    if (!call["p_display_first_name"].isNull()) saved.set("display_first_name", call["p_display_first_name"]);
    // Unlike the name above, these three are written on every save, without a test for null and
    // without falling back to what was saved before.
    saved.setAll({{"salary_threshold_note", call["p_salary_threshold_note"]},
                  {"bill_ref", call["p_bill_ref"]},
                  {"add_order", call["p_add_order"]}});
    call.company().touch(member);
    return agentOf(call, member);
}

// Guards against two editors overwriting each other. agentOf shows revision 0 until a name is
// saved; a save that expects 0 stores 1, and a second one that still expects 0 is refused with
// revision_conflict.
Json savePublicName(Call& call) {
    JsonObject& saved = call.state<SavedProfiles>().agents[editedAgent(call).userUid];
    const int revision = saved["public_name_revision"].integer();
    if (call["p_expected_revision"] != revision) refuse("40001", "revision_conflict");
    // The name and its new revision go into the same record, and that whole record is the answer,
    // including fields from saveAgentProfile.
    return saved.set("auteur_invoza_alias", call["p_public_display_name"]).set("public_name_revision", revision + 1);
}

Json setAvatar(Call& call) {
    Member& member = editedAgent(call);
    // Keeps only what follows the marker: a URL ending in "/object/public/avatars/u1/a.png" gives
    // "u1/a.png". Without the marker the section is empty, and the URL is refused.
    const QString path = call["p_avatar_url"].asString().section(u"/object/public/avatars/"_s, 1);
    if (path.isEmpty()) refuse("22023", "invalid_avatar_url");
    member.avatarPath = path;
    return {};
}

// Preview and removal share these checks, so a preview fails for the same agents as the removal
// would. Someone already removed counts as not found, and callers cannot remove themselves.
Member& removableAgent(const Call& call) {
    Member& member = editedAgent(call);
    if (call.state<SavedProfiles>().removed.contains(member.userUid)) refuse("P0002", "agent_profile_not_found");
    if (member.userUid == call.user().uid) refuse("42501", "workspace_owner_protected");
    return member;
}

JsonObject removalOf(const Member& member) {
    return {{"workspace_id", member.workspaceId}, {"agent_profile_id", member.agentProfileId}};
}

// Changes nothing. The revision it returns is the one that removeAgent expects back as
// p_expected_revision.
Json previewRemoval(Call& call) {
    const Member& member = removableAgent(call);
    return removalOf(member).setAll({{"revision", QString::number(call.company().revisionOf(member))},
                                     {"workspace_name", call.company().workspaceOf(member).name},
                                     {"history_preserved", true}});
}

Json removeAgent(Call& call) {
    Member& member = removableAgent(call);
    // Both sides are text in the form that the preview sent. If the member's revision has moved on
    // since then, the removal is refused and needs a new preview.
    if (call["p_expected_revision"].text() != QString::number(call.company().revisionOf(member)))
        refuse("40001", "workspace_member_changed");
    // Blanks at either end do not count: " ab " has two characters and is refused, "abc" is
    // enough.
    if (call["p_reason"].text().trimmed().size() < 3) refuse("22023", "removal_reason_required");
    // Only the uid is noted. The member stays in the company with their figures, in line with the
    // history_preserved of the preview.
    call.state<SavedProfiles>().removed.insert(member.userUid);
    call.company().touch(member);
    return removalOf(member).set("accepted", true);
}

const Procedure kDirectory{"rpc_workspace_member_directory_r30a", "p_workspace_id", memberDirectory};
const Procedure kProfile{"rpc_member_profile_12d", "p_user_uid?", memberProfile};
// The older name runs the same function, so a change to memberProfile shows in both.
const Procedure kOlderProfile{"rpc_member_profile", "p_user_uid?", memberProfile};
const Procedure kSaveProfile{"rpc_upsert_member_profile", "p_payload", saveMemberProfile};
const Procedure kTimezones{"rpc_member_timezones_09d", "p_user_uids", memberTimezones};
const Procedure kSaveTimezone{"rpc_upsert_member_timezone_09d", "p_user_uid p_timezone", saveMemberTimezone};
const Procedure kAgents{"rpc_get_agent_profiles", "p_workspace_id?", agentProfiles};
const Procedure kArchivedAgents{"rpc_owner_archived_agents_v1", "p_workspace_id", archivedAgents};
const Procedure kSaveAgent{"rpc_upsert_agent_profile",
                           "p_workspace_id p_agent_profile_id? p_civility? p_display_first_name? p_agent_code? "
                           "p_role_code? p_salary_fcfa? p_salary_currency p_salary_threshold_note? p_bill_ref? "
                           "p_add_order? p_is_active",
                           saveAgentProfile};
const Procedure kSavePublicName{"rpc_save_agent_public_name_v1",
                                "p_workspace_id p_agent_profile_id p_public_display_name? p_expected_revision?",
                                savePublicName};
const Procedure kSetAvatar{"rpc_set_agent_avatar", "p_workspace_id p_agent_profile_id p_avatar_url", setAvatar};
const Procedure kPreviewRemoval{"rpc_preview_workspace_agent_removal_v1", "p_workspace_id p_agent_profile_id",
                                previewRemoval};
const Procedure kRemoveAgent{"rpc_remove_workspace_agent_v1",
                             "p_workspace_id p_agent_profile_id p_expected_revision p_reason", removeAgent};

} // namespace
// SavedProfiles is private to this file, so code elsewhere has to ask through this function. It
// takes the Sandbox and needs no Call.
bool isRemovedFromWorkspace(Sandbox& sandbox, const QString& userUid) {
    return sandbox.state<SavedProfiles>().removed.contains(userUid);
}

} // namespace tempi::sandbox
