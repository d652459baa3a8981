// The member directory, teams with their applications, limited collaborators and targeted invitations.
#include "sandbox/procedures/member_management.h"

#include "core/text.h"
#include "sandbox/frame/registry.h"

namespace tempi::sandbox {

namespace {

// Both bounds are allowed, and `checkedName` measures the name after trimming it.
constexpr int kShortestName = 2;
constexpr int kLongestName = 120;

struct CatalogueEntry {
    const char* key;
    const char* name;
    const char* description;
    bool selectable;
    const char* accessNote;
};

// The order matters to clients: `applicationCatalogue` lists the rows in it, and `summaryOf` joins
// the names in it.
constexpr std::array<CatalogueEntry, 5> kCatalogue{{
    {"tempi", "Tempiro", "Suivi du temps de travail et de l’activité", true, ""},
    {"lernix", "Lernix", "Formulaires et inscriptions des collaborateurs", true, ""},
    {"shipora", "Shipora", "Livraisons, boutiques et encaissements", true, "Accès aux boutiques autorisées"},
    {"invoza", "Invoza", "Devis, factures et catalogue", true, ""},
    {"crewpod", "Crewpod", "Boîte de réception partagée", false, "Réservé aux espaces équipés"},
}};

// `systemKey` carries behaviour, unlike the other fields, which are for display. `newInvite` asks
// for a store when the key starts with "delivery", and `jobTitleFor` compares the whole key, so a
// new plan needs a look at both.
struct DeliveryPlan {
    const char* systemKey;
    const char* name;
    const char* iconKey;
    const char* colorHex;
};

constexpr std::array<DeliveryPlan, 3> kDeliveryTeams{{
    {"delivery", "Livreurs", "delivery", "#EF6C00"},
    {"delivery_manager", "Managers livraison", "manager", "#795548"},
    {"delivery_supervisor", "Superviseurs livraison", "supervisor", "#607D8B"},
}};

QStringList catalogueKeys() {
    QStringList keys;
    for (const CatalogueEntry& entry : kCatalogue) keys.append(QString::fromUtf8(entry.key));
    return keys;
}

MemberManagement& managementOf(const Call& call) {
    return call.state<MemberManagement>();
}

/// The caller must own the workspace that the invitation, collaborator or team belongs to.
void requireOwnerOf(const Call& call, const QString& workspaceId) {
    // The ownership check works on a call's `p_workspace_id`, but procedures that name just an
    // invitation or a request have no such parameter. A second call for the same user supplies the
    // workspace found on the record.
    Call(call.sandbox(), &call.user(), JsonObject{{"p_workspace_id", workspaceId}}).ownedWorkspace();
}

Team& teamOf(const Call& call, const Workspace& workspace, const QString& teamId) {
    Team* team = call.company().findTeam(teamId);
    // A team of another workspace is answered as if it didn't exist.
    if (!team || team->workspaceId != workspace.id) refuse("P0001", "team_not_found");
    return *team;
}

// Names follow the catalogue, not the given keys: "invoza" and "tempi" give "Tempiro, Invoza". A
// key outside the catalogue adds nothing.
QString summaryOf(const QStringList& keys) {
    QStringList names;
    for (const CatalogueEntry& entry : kCatalogue)
        if (keys.contains(QString::fromUtf8(entry.key))) names.append(QString::fromUtf8(entry.name));
    return names.join(u", "_s);
}

Json teamRow(const Call& call, const Team& team) {
    // `value` returns default facts for a team without an entry and doesn't create one. Such a
    // team has an empty `systemKey`, which the rest of this code treats as an ordinary team.
    const TeamFacts facts = managementOf(call).teams.value(team.id);
    return JsonObject{
        {"id", team.id},
        {"workspace_id", team.workspaceId},
        {"name", team.name},
        {"description", team.description.isEmpty() ? Json() : Json(team.description)},
        {"is_active", team.active},
        {"member_count", call.company().memberCount(team)},
        {"system_key", facts.systemKey.isEmpty() ? Json() : Json(facts.systemKey)},
        {"revision", facts.revision},
        {"icon_key", team.iconKey},
        {"color_hex", team.colorHex},
    };
}

Json applicationsRow(const Call& call, const Team& team) {
    const QStringList keys = managementOf(call).teams.value(team.id).allowedProducts;
    return JsonObject{{"team_id", team.id}, {"allowed_products", keys}, {"application_summary", summaryOf(keys)}};
}

Json directoryRow(const Call& call, const Member& member) {
    return memberRow(call.company(), member);
}

QList<const Team*> teamsIn(const Call& call, const Workspace& workspace) {
    QList<const Team*> teams;
    for (const Team& team : call.company().teams)
        if (team.workspaceId == workspace.id) teams.append(&team);
    return teams;
}

Json memberDirectory(Call& call) {
    const Workspace& workspace = call.workspace();
    // The result isn't needed, but the state must exist before the rows are read: its constructor
    // puts the owners' team into the `teamIds` of the owners.
    managementOf(call);
    JsonArray rows;
    for (const Member* member : call.members())
        if (member->workspaceId == workspace.id) rows.append(directoryRow(call, *member));
    return rows;
}

Json teamList(Call& call) {
    JsonArray rows;
    for (const Team* team : teamsIn(call, call.workspace())) rows.append(teamRow(call, *team));
    return rows;
}

Json teamApplications(Call& call) {
    JsonArray rows;
    for (const Team* team : teamsIn(call, call.workspace())) rows.append(applicationsRow(call, *team));
    return rows;
}

Json applicationCatalogue(Call&) {
    JsonArray rows;
    for (const CatalogueEntry& entry : kCatalogue) {
        const QString key = QString::fromUtf8(entry.key);
        rows.append(JsonObject{{"key", key},
                               {"name", QString::fromUtf8(entry.name)},
                               {"description", QString::fromUtf8(entry.description)},
                               {"logo", u"https://app.demo.test/assets/images/"_s + key + u".svg"_s},
                               {"selectable", entry.selectable},
                               {"access_note", QString::fromUtf8(entry.accessNote)},
                               {"status", entry.selectable ? "available" : "restricted"}});
    }
    return rows;
}

// Returns the trimmed name, which is the one to store. " A " counts as one character and is
// refused.
QString checkedName(const Call& call) {
    const QString name = call["p_name"].text().trimmed();
    if (name.size() < kShortestName || name.size() > kLongestName) refuse("22023", "team_name_invalid");
    return name;
}

Json saveTeam(Call& call) {
    Workspace& workspace = call.ownedWorkspace();
    MemberManagement& management = managementOf(call);
    // The products are checked before anything is written, so one unknown key refuses the whole
    // save and leaves the team as it was.
    const QStringList products = call["p_allowed_products"].texts();
    for (const QString& key : products)
        if (!catalogueKeys().contains(key)) refuse("22023", "unknown_application");

    // A null id means a new team. It starts active whatever `p_is_active` says, no expected
    // revision is compared, and its facts get no system key, so it is an ordinary team. The name
    // is checked while the team is being built, so a refused name adds nothing to the list.
    if (call["p_team_id"].isNull()) {
        Team& team = call.company().teams.emplace_back(Team{.id = management.dice.uuid(),
                                                            .workspaceId = workspace.id,
                                                            .name = checkedName(call),
                                                            .description = call["p_description"].text(),
                                                            .iconKey = call["p_icon_key"].text(),
                                                            .colorHex = call["p_color_hex"].text(),
                                                            .active = true});
        management.teams.insert(team.id, {.allowedProducts = products});
        return teamRow(call, team);
    }

    Team& team = teamOf(call, workspace, call["p_team_id"].text());
    TeamFacts& facts = management.teams[team.id];
    // Guards against overwriting someone else's change. If two clients both read revision 4, the
    // first save makes it 5 and the second, still sending 4, is refused. This has to come before
    // the assignments below.
    if (call["p_expected_revision"].integer() != facts.revision) refuse("40001", "team_revision_conflict");
    // A system team keeps its name: `p_name` is neither checked nor used for it.
    if (facts.systemKey.isEmpty()) team.name = checkedName(call);
    // The owners' team keeps the full catalogue given to it by the constructor; a different
    // product list is ignored without a refusal.
    if (facts.systemKey != u"owners") facts.allowedProducts = products;
    team.description = call["p_description"].text();
    // System teams stay active whatever is sent. Here a request to switch one off is overridden,
    // whereas `updateTeam` refuses it.
    team.active = call["p_is_active"].flag(true) || !facts.systemKey.isEmpty();
    team.iconKey = call["p_icon_key"].text(team.iconKey);
    team.colorHex = call["p_color_hex"].text(team.colorHex);
    ++facts.revision;
    return teamRow(call, team);
}

// Changes fewer fields than `saveTeam` and takes no expected revision, so the last caller wins. It
// still raises the revision, which makes a `saveTeam` based on the earlier state fail with a
// conflict.
Json updateTeam(Call& call) {
    Workspace& workspace = call.ownedWorkspace();
    Team& team = teamOf(call, workspace, call["p_team_id"].text());
    TeamFacts& facts = managementOf(call).teams[team.id];
    const bool active = call["p_is_active"].asBool();
    // Both refusals, this one and that of the name, come before the first assignment that they
    // could leave half done.
    if (!facts.systemKey.isEmpty() && !active) refuse("P0001", "system_team_locked");
    if (facts.systemKey.isEmpty()) team.name = checkedName(call);
    team.description = call["p_description"].text();
    team.active = active;
    ++facts.revision;
    return teamRow(call, team);
}

Member& directoryMember(const Call& call, const Workspace& workspace, JsonKey parameter) {
    Member& member = call.member(parameter);
    if (member.workspaceId != workspace.id) deny("member_access_denied");
    return member;
}

Json setMemberActive(Call& call) {
    Workspace& workspace = call.ownedWorkspace();
    Member& member = directoryMember(call, workspace, "p_agent_profile_id");
    // The caller states what it believes the current state to be. If another client has already
    // deactivated the member, a request that still expects `true` is refused instead of being
    // applied on top.
    if (member.active != call["p_expected_active"].asBool()) refuse("40001", "member_state_changed");
    member.active = call["p_active"].asBool();
    call.company().touch(member);
    return true;
}

// Takes the list by value, so the caller's order survives. `setMemberTeams` compares sets of teams
// this way, while the order of `teamIds` itself has a meaning: `collaboratorRow` shows the first
// one.
QStringList sortedTexts(QStringList texts) {
    texts.sort();
    return texts;
}

Json setMemberTeams(Call& call) {
    Workspace& workspace = call.ownedWorkspace();
    Member& member = directoryMember(call, workspace, "p_member_id");
    // The two identifiers must belong to the same person, so a stale or mixed-up pair can't change
    // the wrong member.
    if (member.userUid != call["p_user_uid"].text()) refuse("P0001", "identity_mismatch");
    MemberManagement& management = managementOf(call);
    const QStringList current = member.teamIds;
    if (sortedTexts(current) != sortedTexts(call["p_expected_team_ids"].texts()))
        refuse("40001", "member_teams_changed");

    QStringList chosen = cleanedList(call["p_team_ids"].texts());
    // Each chosen team must belong to the workspace and be active. The member is untouched until
    // all have passed, so one bad id refuses the whole change.
    for (const QString& id : chosen)
        if (!teamOf(call, workspace, id).active) refuse("P0001", "active_team_required");
    // Nobody joins or leaves the owners' team from here.
    for (const Team* team : teamsIn(call, workspace)) {
        // For an owner in teams O and S, where O is the owners' team, sending just S gives O, S.
        // For someone outside O, sending O, S gives S. The caller gets no refusal in either case.
        if (management.teams.value(team->id).systemKey != u"owners") continue;
        chosen.removeAll(team->id);
        if (current.contains(team->id)) chosen.prepend(team->id);
    }
    // The primary team stays while the member keeps it; else it is the first ordinary team chosen.
    const auto ordinary = [&](const QString& id) { return management.teams.value(id).systemKey.isEmpty(); };
    // Ordinary means without a system key. If the primary team A is dropped and the choice is a
    // delivery team and then B, B becomes primary. If just the delivery team is chosen, the
    // primary team becomes empty.
    if (!chosen.contains(member.teamId)) {
        const auto first = std::ranges::find_if(chosen, ordinary);
        member.teamId = first == chosen.end() ? QString() : *first;
    }
    member.teamIds = chosen;
    call.company().touch(member);
    return true;
}

// Invitations.

QString jobTitleFor(const MemberManagement& management, const Team& team) {
    // The owners' team and ordinary teams have no title of their own and fall through to the last
    // one.
    const QString key = management.teams.value(team.id).systemKey;
    if (key == u"delivery") return u"Livreur"_s;
    if (key == u"delivery_manager") return u"Manager livraison"_s;
    if (key == u"delivery_supervisor") return u"Superviseur livraison"_s;
    if (key == u"sales") return u"Agent commercial"_s;
    return u"Collaboratrice Tempiro"_s;
}

/// Expired once its time has passed, whatever it was.
QString statusOf(const Invite& invite) {
    // Expiry is worked out on reading and never written back, so code that needs the real state
    // must call this instead of reading `status`. It replaces "active" alone; a consumed or
    // revoked invitation keeps its status after its time. The expiry minute itself already counts
    // as expired.
    if (invite.status == u"active" && invite.expiresAt <= presentMinute()) return u"expired"_s;
    return invite.status;
}

// `withLink` decides whether the link leaves the server. `prepareLink` and `reissueInvite` pass
// true; the list and `createInvitation` answer null. An invitation whose team can't be found still
// gets a row, with an empty team name and job title.
Json inviteRow(const Call& call, const Invite& invite, bool withLink) {
    const Team* team = call.company().findTeam(invite.teamId);
    return JsonObject{
        {"invite_id", invite.id},
        {"team_id", invite.teamId},
        {"team_name", team ? team->name : QString()},
        {"invited_email", invite.email},
        {"job_title", team ? jobTitleFor(managementOf(call), *team) : QString()},
        {"status", statusOf(invite)},
        {"expires_at", timestampOf(invite.expiresAt)},
        {"access_profile", "tempi_tracking_only"},
        {"copyable_link", withLink ? Json(invite.link) : Json()},
    };
}

// Shared by `createInvitation` and `prepareLink`, which differ in `manual`. All checks run before
// the search and the insertion, so a refused call adds nothing, and even a repeated invitation
// must pass them again.
Invite& newInvite(Call& call, bool manual) {
    Workspace& workspace = call.ownedWorkspace();
    MemberManagement& management = managementOf(call);
    const Team& team = teamOf(call, workspace, call["p_team_id"].text());
    if (!team.active) refuse("P0001", "active_team_required");
    const QString email = call["p_invited_email"].text();
    static const QRegularExpression kEmail = anchoredPattern(u"[^\\s@]+@[^\\s@]+\\.[^\\s@]+"_s);
    if (!matches(kEmail, email) || email != email.trimmed().toLower()) refuse("22023", "invalid_email");
    const Epoch expiresAt = epochOf(call["p_expires_at"].asInstant());
    if (expiresAt <= presentMinute()) refuse("22023", "expiry_in_past");
    // The prefix covers the three delivery teams, whose invitations must name a store.
    const bool delivery = management.teams.value(team.id).systemKey.startsWith(u"delivery");
    if (delivery && isBlank(call["p_store_id"].optText())) refuse("P0001", "store_required");
    // Inviting the same address into the same team again gives back the invitation that is still valid.
    for (Invite& invite : management.invites) {
        // The existing invitation comes back unchanged: the expiry, store and cash setting of the
        // new call are not copied to it. A manual invitation and a mailed one never stand in for
        // each other, and an expired, revoked or hidden one leads to a new one.
        if (invite.workspaceId == workspace.id && invite.teamId == team.id && invite.email == email &&
            invite.manual == manual && !invite.hidden && statusOf(invite) == u"active")
            return invite;
    }
    return management.invites.emplace_back(Invite{.id = management.dice.uuid(),
                                                  .workspaceId = workspace.id,
                                                  .teamId = team.id,
                                                  .email = email,
                                                  .expiresAt = expiresAt,
                                                  .link = management.newLink(),
                                                  .storeId = call["p_store_id"].text(),
                                                  .receiveCash = call["p_receive_cash"].flag(),
                                                  .manual = manual});
}

Json createInvitation(Call& call) {
    return inviteRow(call, newInvite(call, false), false);
}

Json prepareLink(Call& call) {
    const Invite& invite = newInvite(call, true);
    return JsonObject(inviteRow(call, invite, true).members())
        .setAll({{"email_queued", false}, {"manual_share", true}});
}

Json listInvites(Call& call) {
    const Workspace& workspace = call.workspace();
    // The workspace is resolved without requiring ownership, so that a non-owner gets this
    // particular refusal.
    if (!call.user().isOwner()) refuse("42501", "owner_or_admin_required");
    JsonArray rows;
    // Expired, revoked and consumed invitations stay in the list until `cleanup` hides them.
    for (const Invite& invite : managementOf(call).invites)
        if (invite.workspaceId == workspace.id && !invite.hidden && invite.status != u"deleted")
            rows.append(inviteRow(call, invite, false));
    return rows;
}

// The invitation is looked up first, because it alone tells which workspace the caller must own.
Invite& ownedInvite(const Call& call) {
    Invite* invite = managementOf(call).findInvite(call["p_invite_id"].text());
    if (!invite) refuse("P0001", "invite_not_found");
    requireOwnerOf(call, invite->workspaceId);
    return *invite;
}

Json reissueInvite(Call& call) {
    Invite& invite = ownedInvite(call);
    // An expired or revoked invitation can be revived; one that was used or deleted can't.
    if (invite.status == u"consumed" || invite.status == u"deleted") refuse("P0001", "invite_not_reissuable");
    invite.link = managementOf(call).newLink();
    invite.status = u"active"_s;
    // Reissuing never shortens the validity. With two days left it becomes seven days from now;
    // with ten days left it stays at ten.
    invite.expiresAt = std::max(invite.expiresAt, presentMinute() + 7 * kDay);
    // The answer is a list holding a single row, unlike that of `createInvitation`, which is the
    // row itself.
    return JsonArray{inviteRow(call, invite, true)};
}

Json revokeInvite(Call& call) {
    Invite& invite = ownedInvite(call);
    // An expired invitation counts as no longer active too, so it answers false and keeps its
    // stored status.
    if (statusOf(invite) != u"active") return false;
    invite.status = u"revoked"_s;
    return true;
}

Json deleteInvite(Call& call) {
    Invite& invite = ownedInvite(call);
    // The record stays in `invites` and `findInvite` still returns it, so deleting twice answers
    // true both times. The list, `reissueInvite` and `cleanup` test for this status.
    invite.status = u"deleted"_s;
    return true;
}

Json deliveryState(Call& call) {
    call.ownedWorkspace();
    Invite& invite = ownedInvite(call);
    // A manual invitation is shared by its link, so it returns before the counter moves and no
    // mail is sent for it here.
    if (invite.manual) return "not_sent";
    // The mail leaves on the second look, and is taken once the mail log holds it.
    ++invite.deliveryReads;
    if (invite.deliveryReads == 1) return "queued";
    // The test is for exactly the second look, so later looks search the log without sending
    // another mail.
    if (invite.deliveryReads == 2) call.sandbox().send({.to = invite.email, .kind = u"invitation"_s});
    // The match is by address and kind, not by invitation. A mail put in the log by another
    // procedure for the same address counts as well.
    for (const Mail& mail : call.sandbox().mails())
        if (mail.to == invite.email && mail.kind == u"invitation") return "accepted";
    return "sending";
}

// Hides records and answers how many, without removing them. Records already hidden are skipped,
// so repeating a call answers 0.
Json cleanup(Call& call) {
    const Workspace& workspace = call.ownedWorkspace();
    MemberManagement& management = managementOf(call);
    const OptionalText entity = cleaned(call["p_entity_id"].optText());
    const QString kind = call["p_kind"].text();
    int hidden = 0;
    if (kind == u"invite") {
        for (Invite& invite : management.invites) {
            if (invite.workspaceId != workspace.id || invite.hidden || invite.status == u"deleted") continue;
            const bool old = statusOf(invite) != u"active";
            // Naming an invitation hides it even while it is active. Without a name, every
            // invitation of the workspace that is no longer active is hidden: of one active, one
            // revoked and one expired, the last two go and the answer is 2.
            if (entity ? invite.id == *entity : old) {
                invite.hidden = true;
                ++hidden;
            }
        }
        return hidden;
    }
    if (kind != u"member") refuse("22023", "unknown_kind");
    for (Collaborator& collaborator : management.collaborators) {
        const Member* member = call.company().findMember(collaborator.memberId);
        // Unlike invitations, a collaborator must be archived first, even when named.
        if (!member || member->workspaceId != workspace.id || collaborator.hidden || !collaborator.archived) continue;
        if (!entity || collaborator.requestId == *entity) {
            collaborator.hidden = true;
            ++hidden;
        }
    }
    return hidden;
}

Json stores(Call& call) {
    // This procedure calls its workspace parameter "w", so the value is passed on under the name
    // that the ownership check works with. The stores are the same for each workspace.
    Call(call.sandbox(), &call.user(), JsonObject{{"p_workspace_id", call["w"].text()}}).ownedWorkspace();
    return JsonArray{JsonObject{{"store_id", "store-akwa"}, {"name", "Boutique Akwa"}},
                     JsonObject{{"store_id", "store-bonapriso"}, {"name", "Boutique Bonapriso"}}};
}

Json inviteStatus(Call& call) {
    const Workspace& workspace = call.workspace();
    // A non-owner gets a normal answer with a status here, not a refusal, so a client has to read
    // `status`.
    if (!call.user().isOwner()) return JsonObject{{"status", "permission_denied"}, {"workspace_id", workspace.id}};
    return JsonObject{{"status", "ready"},
                      {"message", "Invitation Lernix prête"},
                      {"workspace_id", workspace.id},
                      {"workspace_label", workspace.name}};
}

// Limited collaborators.

Json collaboratorRow(const Call& call, const Collaborator& collaborator, const Member& member) {
    // The team shown is the first in `teamIds`, not the primary `teamId`. For a member without
    // teams, `value(0)` gives an empty id instead of failing, and both team columns are meant to
    // be null when no team is found.
    const Team* team = call.company().findTeam(member.teamIds.value(0));
    return JsonObject{
        {"request_id", collaborator.requestId},
        {"member_id", member.memberId},
        {"user_uid", member.userUid},
        {"employee_email", member.email},
        {"display_name", member.displayName()},
        {"job_title", collaborator.jobTitle},
        {"team_id", team ? Json(team->id) : Json()},
        {"team_name", team ? Json(team->name) : Json()},
        {"tempi_active", !collaborator.archived},
    };
}

Json limitedMembers(Call& call) {
    const Workspace& workspace = call.ownedWorkspace();
    JsonArray rows;
    for (const Collaborator& collaborator : managementOf(call).collaborators) {
        const Member* member = call.company().findMember(collaborator.memberId);
        // Archived collaborators stay listed, with `tempi_active` false, until `cleanup` hides
        // them.
        if (member && member->workspaceId == workspace.id && !collaborator.hidden)
            rows.append(collaboratorRow(call, collaborator, *member));
    }
    return rows;
}

std::pair<Collaborator*, Member*> ownedCollaborator(const Call& call) {
    for (Collaborator& collaborator : managementOf(call).collaborators) {
        if (collaborator.requestId != call["p_request_id"].text()) continue;
        Member* member = call.company().findMember(collaborator.memberId);
        // A request whose member no longer exists ends in the same refusal as an unknown request.
        // Both returned pointers are therefore set, and callers use them without a test.
        if (!member) break;
        requireOwnerOf(call, member->workspaceId);
        return {&collaborator, member};
    }
    refuse("P0001", "request_not_found");
}

Json setArchived(Call& call) {
    const auto [collaborator, member] = ownedCollaborator(call);
    // This flag belongs to the collaborator record; the member's own `active` is left alone.
    collaborator->archived = call["p_archived"].asBool();
    return true;
}

Json limitedTeam(Call& call) {
    const auto [collaborator, member] = ownedCollaborator(call);
    if (collaborator->archived) refuse("P0001", "collaborator_archived");
    Workspace* workspace = call.company().findWorkspace(member->workspaceId);
    const Team& team = teamOf(call, *workspace, call["p_team_id"].text());
    if (!team.active) refuse("P0001", "active_team_required");
    // The one team replaces all the member's teams, whereas `setMemberTeams` can keep several. The
    // primary team is set with it, so that it stays among `teamIds`.
    member->teamIds = {team.id};
    member->teamId = team.id;
    call.company().touch(*member);
    return true;
}

const Procedure kDirectory{"rpc_member_management_directory_v1", "p_workspace_id", memberDirectory};
const Procedure kTeamList{"rpc_team_management_list_v1", "p_workspace_id", teamList};
const Procedure kTeamApplications{"rpc_workspace_team_applications_v1", "p_workspace_id", teamApplications};
const Procedure kCatalogue_{"rpc_team_application_catalog_v1", "", applicationCatalogue};
const Procedure kSaveTeam{"rpc_save_workspace_team_applications_v2",
                          "p_workspace_id p_name p_description p_team_id p_is_active p_allowed_products p_icon_key "
                          "p_color_hex p_expected_revision",
                          saveTeam};
const Procedure kUpdateTeam{"rpc_update_workspace_team_r30a",
                            "p_workspace_id p_team_id p_name p_description p_is_active", updateTeam};
const Procedure kSetActive{"rpc_set_member_active_v1", "p_workspace_id p_agent_profile_id p_active p_expected_active",
                           setMemberActive};
const Procedure kSetTeams{"rpc_set_member_teams_v1",
                          "p_workspace_id p_member_id p_user_uid p_team_ids p_expected_team_ids", setMemberTeams};
const Procedure kCreateInvitation{"tempi_create_agent_invitation_v1",
                                  "p_workspace_id p_team_id p_invited_email p_expires_at p_store_id? p_receive_cash?",
                                  createInvitation};
const Procedure kPrepareLink{"tempi_prepare_agent_invitation_link_v1",
                             "p_workspace_id p_team_id p_invited_email p_expires_at p_store_id p_receive_cash",
                             prepareLink};
const Procedure kListInvites{"tempi_limited_invites_v4", "p_workspace_id", listInvites};
const Procedure kReissue{"lernix_tempi_reissue_scoped_invite_v3", "p_invite_id", reissueInvite};
const Procedure kRevoke{"lernix_tempi_revoke_scoped_invite_v2", "p_invite_id", revokeInvite};
const Procedure kDelete{"lernix_tempi_delete_scoped_invite_v3", "p_invite_id", deleteInvite};
const Procedure kDelivery{"tempi_invitation_delivery_state_v1", "p_workspace_id p_invite_id", deliveryState};
const Procedure kCleanup{"tempi_limited_cleanup_v4", "p_workspace_id p_kind p_entity_id", cleanup};
const Procedure kStores{"invoza.shipora_invitable_stores_v1", "w", stores};
const Procedure kInviteStatus{"lernix_tempi_invite_status", "p_workspace_id?", inviteStatus};
const Procedure kLimitedMembers{"tempi_limited_members_v4", "p_workspace_id", limitedMembers};
const Procedure kArchive{"lernix_tempi_set_scoped_archived_v2", "p_request_id p_archived", setArchived};
const Procedure kLimitedTeam{"tempi_limited_team_v4", "p_request_id p_team_id", limitedTeam};
// Asking for the state is enough, because its constructor adds the system teams to the company and
// changes the members.
const Founding kSystemTeams{[](Sandbox& sandbox) { sandbox.state<MemberManagement>(); }};

} // namespace

// The order of the steps matters: the owners' and delivery teams get their facts first, so that
// the search for the sales team can skip them. The company must have at least one workspace and
// one member, since the first of each is used without a test.
MemberManagement::MemberManagement(Company& company) {
    for (Workspace& workspace : company.workspaces) {
        Team& owners = company.teams.emplace_back(Team{.id = dice.uuid(),
                                                       .workspaceId = workspace.id,
                                                       .name = u"Propriétaires"_s,
                                                       .description = u"Les propriétaires de l’espace"_s,
                                                       .iconKey = u"security"_s,
                                                       .colorHex = u"#3F51B5"_s});
        teams.insert(owners.id, {.systemKey = u"owners"_s, .allowedProducts = catalogueKeys()});
        for (Member& member : company.members) {
            // The owners' team goes to the front of `teamIds`, but `teamId` is left as it was, so
            // it doesn't become the primary team.
            if (member.workspaceId == workspace.id && member.userUid == workspace.ownerUid)
                member.teamIds.prepend(owners.id);
        }
    }
    const Workspace& first = company.workspaces.front();
    for (const DeliveryPlan& plan : kDeliveryTeams) {
        Team& team = company.teams.emplace_back(Team{.id = dice.uuid(),
                                                     .workspaceId = first.id,
                                                     .name = QString::fromUtf8(plan.name),
                                                     .iconKey = QString::fromUtf8(plan.iconKey),
                                                     .colorHex = QString::fromUtf8(plan.colorHex)});
        teams.insert(team.id,
                     {.systemKey = QString::fromUtf8(plan.systemKey), .allowedProducts = {u"shipora"_s, u"tempi"_s}});
    }
    // The first team sells; its members are invited as sales agents.
    for (const Team& team : company.teams) {
        // A team without facts is one that the company had before this constructor ran. The first
        // such team in the first workspace gets the sales key; those after it stay ordinary.
        if (team.workspaceId == first.id && !teams.contains(team.id)) {
            teams.insert(team.id, {.systemKey = u"sales"_s, .allowedProducts = {u"invoza"_s, u"tempi"_s}});
            break;
        }
    }

    const Epoch present = presentMinute();
    const QString teamId = company.members.front().teamId;
    const auto invite = [&](QString email, QString status, Epoch expiresAt) {
        invites.append({.id = dice.uuid(),
                        .workspaceId = first.id,
                        .teamId = teamId,
                        .email = std::move(email),
                        .status = std::move(status),
                        .expiresAt = expiresAt,
                        .link = newLink()});
    };
    // One invitation for each stored status. All three expire in the future, so the first reads as
    // active at the start, and the other two show that their status doesn't depend on time.
    invite(u"nouvelle.recrue@demo.test"_s, u"active"_s, present + 5 * kDay);
    invite(u"ancienne.recrue@demo.test"_s, u"consumed"_s, present + 2 * kDay);
    invite(u"candidat.parti@demo.test"_s, u"revoked"_s, present + 3 * kDay);

    QList<const Member*> staff;
    for (const Member& member : company.members)
        if (member.workspaceId == first.id && member.userUid != first.ownerUid) staff.append(&member);
    // Takes up to three people from the end of the list: with five, those at positions 4, 3 and 2.
    // The third is archived, so a workspace with fewer than three such members starts without an
    // archived collaborator.
    for (int index = 0; index < std::min<qsizetype>(3, staff.size()); ++index) {
        collaborators.append({.requestId = dice.uuid(),
                              .memberId = staff[staff.size() - 1 - index]->memberId,
                              .jobTitle = u"Collaboratrice Tempiro"_s,
                              .archived = index == 2});
    }
}

// Hidden and deleted invitations are found too, so callers must test for those states themselves.
// The pointer leads into `invites`; don't keep it while invitations are added.
Invite* MemberManagement::findInvite(const QString& id) {
    const auto found = std::ranges::find(invites, id, &Invite::id);
    return found == invites.end() ? nullptr : &*found;
}

// Draws a new identifier each time, so a link doesn't contain the invitation's id, and reissuing
// gives a different link.
QString MemberManagement::newLink() {
    return u"https://lernix.demo.test/invitation/"_s + dice.uuid();
}

} // namespace tempi::sandbox
