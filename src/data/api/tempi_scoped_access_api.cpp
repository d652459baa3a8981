/*
 * Lists and changes the teams, members, limited collaborators and invitations of a workspace
 * through remote procedures, and keeps the cached access in step. Team and invitation calls go
 * through `scopedCall`, which looks at a refusal before passing it on and can empty the caches on
 * either outcome. Changes to a member go through `confirmedWrite`, which empties them only after
 * success. The answers are then checked for shape and turned into domain objects. The lists of
 * teams and of collaborators each join two answers by identity.
 */
#include "data/api/tempi_scoped_access_api.h"

#include "access/tempi_access_caches.h"
#include "data/api/tempi_rpc.h"
#include "data/tempi_limited_team_read_guard.h"

namespace tempi {

namespace {

/// What a scoped call does after it is answered or refused.
struct Scoped {
    // Set by the writes; a list leaves the caches alone when it succeeds.
    bool invalidatesOnSuccess = false;
    /// A refusal for want of rights gives an empty answer rather than fail.
    bool emptyWhenForbidden = false;
    // The event handed to the caches when the backend refuses; a success doesn't use it.
    TempiAccessEvent refusal = TempiAccessEvent::refresh;
};

/// Reads a refusal for what it says about access before it passes it on.
Future<Json> scopedCall(DatabaseSchema schema, QString procedure, JsonObject parameters, QString workspaceId,
                        Scoped scoped) {
    // Settled so that a failure can be examined before it leaves this coroutine.
    const auto answer = co_await settle(schema.rpc(procedure, parameters));
    if (!answer.ok()) {
        const Failure failure = answer.failure();
        // Only a refusal for want of rights says something about access. Any other failure goes on
        // at once and leaves the caches as they were.
        if (!tempiScopedIsForbidden(failure)) failure.rethrow();
        // Done before the two ways out below, so the caches are emptied even when the caller is
        // given an empty answer and sees no failure.
        tempiScopedInvalidateAccessCaches(workspaceId, scoped.refusal);
        if (scoped.emptyWhenForbidden) co_return Json();
        failure.rethrow();
    }
    // Runs before the caller reads the answer, so the caches are emptied even if that answer then
    // proves malformed.
    if (scoped.invalidatesOnSuccess) tempiScopedInvalidateAccessCaches(workspaceId);
    co_return answer.value();
}

DatabaseSchema tempiApi(const std::shared_ptr<BackendClient>& client) {
    return client->schema(u"tempi_api"_s);
}

DatabaseSchema publicSchema(const std::shared_ptr<BackendClient>& client) {
    return client->schema(u"public"_s);
}

/// A map, or the first of a list of maps; anything else reads as an empty map.
Json answerMap(const Json& answer) {
    return TempiApiJson::ensureMap(answer);
}

// Takes a JSON true or the text "true" in any case, so "TRUE" confirms while another text such as
// "ok" does not.
bool confirmed(const Json& answer) {
    return answer.isTrue() || (answer.isString() && answer.asString().compare(u"true", Qt::CaseInsensitive) == 0);
}

// `answerMap` turns an unexpected shape into an empty map, so the size check catches a malformed
// answer as well as an empty one. By then the write has been answered: the error doesn't mean that
// nothing was saved.
TempiWorkspaceTeam teamFrom(const Json& answer) {
    const Json row = answerMap(answer);
    if (row.size() == 0) throw FormatError(u"Invalid team response."_s);
    return TempiWorkspaceTeam::fromMap(row);
}

// Exactly one row is accepted. With none there is nothing to return, and with two there would be
// no telling which invitation the call was about.
TempiScopedInvite inviteFrom(const Json& answer) {
    const JsonArray rows = TempiApiJson::ensureList(answer);
    if (rows.size() != 1) throw FormatError(u"Invalid invitation response."_s);
    return TempiScopedInvite::fromMap(rows.first());
}

/// The first entry that names the same person: by member, by user, then by address. Empty values never match.
Json directoryEntryOf(const Json& row, const QList<Json>& directory) {
    const auto same = [](const QString& a, const QString& b) { return !a.isEmpty() && a == b; };
    const QString memberId = row["member_id"].text();
    const QString userUid = row["user_uid"].text();
    // Trimmed and lowered on both sides, so spaces around an address or a difference in case don't
    // prevent a match.
    const QString email = row["employee_email"].text().trimmed().toLower();
    // The order of the directory decides, not the kind of match: if entry 0 matches by address and
    // entry 1 by member id, entry 0 is returned.
    for (const Json& entry : directory) {
        if (same(memberId, entry["member_id"].text()) || same(userUid, entry["user_uid"].text()) ||
            same(email, entry["email"].text().trimmed().toLower()))
            return entry;
    }
    // An empty object rather than a null, so a row without a match still has something to be read
    // against.
    return JsonObject();
}

// Feeds both the member list and the collaborator list. The call doesn't go through `scopedCall`,
// so a refusal reaches the caller and leaves the access caches untouched.
Future<QList<Json>> directoryRows(std::shared_ptr<BackendClient> client, QString workspaceId) {
    if (co_await tempiSkipLimitedTeamRead(client, {.workspaceId = workspaceId})) co_return {};
    const Json answer =
        co_await tempiApi(client).rpc(u"rpc_member_management_directory_v1"_s, {{"p_workspace_id", workspaceId}});
    QList<Json> rows;
    for (const Json& row : TempiApiJson::ensureList(answer)) rows.append(row);
    co_return rows;
}

// A failure leaves at the `co_await`, so the caches are emptied only once the backend has accepted
// the change.
Future<> confirmedWrite(DatabaseSchema schema, QString procedure, JsonObject parameters, QString workspaceId) {
    co_await schema.rpc(procedure, parameters);
    tempiScopedInvalidateAccessCaches(workspaceId);
}

} // namespace

namespace TempiScopedAccessSupabaseService {

// An empty list can mean that the read was skipped for this user; a failed read throws instead.
Future<QList<TempiWorkspaceMember>> listWorkspaceMembers(std::shared_ptr<BackendClient> client, QString workspaceId) {
    QList<TempiWorkspaceMember> members;
    for (const Json& row : co_await directoryRows(client, workspaceId))
        members.append(TempiWorkspaceMember::fromMap(row));
    co_return members;
}

// Joins two answers by team id: the teams give the rows and their order, the applications complete
// them.
Future<QList<TempiWorkspaceTeam>> listWorkspaceTeams(std::shared_ptr<BackendClient> client, QString workspaceId) {
    if (co_await tempiSkipLimitedTeamRead(client, {.workspaceId = workspaceId})) co_return {};
    const JsonObject parameters{{"p_workspace_id", workspaceId}};
    // Applies to each call separately. If only the applications are refused, the teams are still
    // listed without them; if the teams are refused, the list is empty whatever the other call
    // gave.
    const Scoped scoped{.emptyWhenForbidden = true};
    const auto teams = scopedCall(tempiApi(client), u"rpc_team_management_list_v1"_s, parameters, workspaceId, scoped);
    const auto applications =
        scopedCall(tempiApi(client), u"rpc_workspace_team_applications_v1"_s, parameters, workspaceId, scoped);
    // Both calls are made before this wait, and `result()` is read only after it, when both have
    // been answered.
    co_await all(teams, applications);

    QHash<QString, JsonObject> applicationsById;
    for (const Json& row : TempiApiJson::ensureList(applications.result())) {
        const QString id = row.firstOf({"id", "team_id"}).text();
        // The first row for an id wins and later duplicates are dropped. Rows without an id are
        // left out, so a team that lacks one can't pick up their values below.
        if (!id.isEmpty() && !applicationsById.contains(id)) applicationsById.insert(id, row.asObject());
    }
    QList<TempiWorkspaceTeam> list;
    for (const Json& row : TempiApiJson::ensureList(teams.result())) {
        JsonObject completed = row.asObject();
        const auto extra = applicationsById.constFind(row.firstOf({"id", "team_id"}).text());
        // The values are set over the team's own: if both rows hold the same key, the one from the
        // applications is kept. Application rows that match no team are ignored.
        if (extra != applicationsById.constEnd())
            for (const JsonMember& member : *extra) completed.set(member.key, member.value);
        list.append(TempiWorkspaceTeam::fromMap(completed));
    }
    co_return list;
}

Future<TempiWorkspaceTeam> createWorkspaceTeam(std::shared_ptr<BackendClient> client, TempiTeamWrite team) {
    // A null team id and an expected revision of 0 mark a team that doesn't exist yet. The
    // procedure is the one that `updateWorkspaceTeam` uses when it also saves applications.
    const JsonObject parameters{
        {"p_workspace_id", team.workspaceId},
        {"p_name", team.name.trimmed()},
        {"p_description", cleaned(team.description)},
        {"p_team_id", nullptr},
        {"p_is_active", true},
        {"p_allowed_products", team.applicationKeys},
        {"p_icon_key", team.iconKey},
        {"p_color_hex", team.colorHex},
        {"p_expected_revision", 0},
    };
    const Json answer = co_await scopedCall(tempiApi(client), u"rpc_save_workspace_team_applications_v2"_s, parameters,
                                            team.workspaceId, {.invalidatesOnSuccess = true});
    co_return teamFrom(answer);
}

Future<TempiWorkspaceTeam> updateWorkspaceTeam(std::shared_ptr<BackendClient> client, TempiTeamUpdate team) {
    JsonObject parameters{
        {"p_workspace_id", team.workspaceId},         {"p_team_id", team.teamId},     {"p_name", team.name.trimmed()},
        {"p_description", cleaned(team.description)}, {"p_is_active", team.isActive},
    };
    // The narrower procedure, used with the five parameters above when the applications are not
    // part of the change.
    QString procedure = u"rpc_update_workspace_team_r30a"_s;
    // Tests whether a list was given, not whether it holds anything: an empty list still takes
    // this branch and is sent as the new set. The call then has nine parameters, and only then do
    // the icon, the color and the expected revision count.
    if (team.allowedProducts) {
        procedure = u"rpc_save_workspace_team_applications_v2"_s;
        parameters.setAll({{"p_allowed_products", *team.allowedProducts},
                           {"p_icon_key", team.iconKey},
                           {"p_color_hex", team.colorHex},
                           {"p_expected_revision", team.expectedRevision}});
    }
    const Json answer =
        co_await scopedCall(tempiApi(client), procedure, parameters, team.workspaceId, {.invalidatesOnSuccess = true});
    co_return teamFrom(answer);
}

// Pairs each limited member with a directory entry. When the directory read is skipped its list is
// empty, so the rows are still returned, each built with an empty entry. A failure of either read
// fails the whole list.
Future<QList<TempiScopedCollaborator>> listScopedCollaborators(std::shared_ptr<BackendClient> client,
                                                               QString workspaceId) {
    const auto requests = client->rpc(u"tempi_limited_members_v4"_s, {{"p_workspace_id", workspaceId}});
    const auto directory = directoryRows(client, workspaceId);
    co_await all(requests, directory);
    QList<TempiScopedCollaborator> collaborators;
    for (const Json& row : TempiApiJson::ensureList(requests.result()))
        collaborators.append(TempiScopedCollaborator::fromMap(row, directoryEntryOf(row, directory.result())));
    co_return collaborators;
}

Future<> setScopedCollaboratorArchived(std::shared_ptr<BackendClient> client, QString requestId, bool archived) {
    co_await client->rpc(u"lernix_tempi_set_scoped_archived_v2"_s,
                         {{"p_request_id", requestId}, {"p_archived", archived}});
    // Only the request id is known here, so the invalidation gets an empty workspace id. It isn't
    // reached if the call fails.
    tempiScopedInvalidateAccessCaches({});
}

Future<QList<TempiScopedInvite>> listScopedInvites(std::shared_ptr<BackendClient> client, QString workspaceId) {
    // The default `Scoped` means that success leaves the caches alone, while a refusal empties
    // them and is passed on.
    const Json answer = co_await scopedCall(publicSchema(client), u"tempi_limited_invites_v4"_s,
                                            {{"p_workspace_id", workspaceId}}, workspaceId, {});
    QList<TempiScopedInvite> invites;
    for (const Json& row : TempiApiJson::ensureList(answer)) invites.append(TempiScopedInvite::fromMap(row));
    co_return invites;
}

Future<TempiScopedInvite> createScopedInvite(std::shared_ptr<BackendClient> client, TempiScopedInviteRequest request) {
    // Checked before anything is sent. Thrown inside the coroutine, so it arrives through the
    // future like a backend failure.
    if (const auto refusal = request.validate()) throw ArgumentError(*refusal);
    const JsonObject parameters{
        {"p_workspace_id", request.workspaceId},
        {"p_team_id", request.teamId},
        {"p_invited_email", request.normalizedEmail()},
        {"p_expires_at", request.expiresAt},
    };
    const Json answer = co_await scopedCall(publicSchema(client), u"tempi_create_agent_invitation_v1"_s, parameters,
                                            request.workspaceId, {.invalidatesOnSuccess = true});
    co_return inviteFrom(answer);
}

Future<TempiScopedInvite> reissueScopedInvite(std::shared_ptr<BackendClient> client, QString inviteId) {
    // The workspace is not known from an invitation id, so an empty one is passed. A refusal is
    // reported as `revoked` here and when deleting, not as the default `refresh`.
    const Json answer = co_await scopedCall(publicSchema(client), u"lernix_tempi_reissue_scoped_invite_v3"_s,
                                            {{"p_invite_id", inviteId}}, {},
                                            {.invalidatesOnSuccess = true, .refusal = TempiAccessEvent::revoked});
    co_return inviteFrom(answer);
}

Future<bool> revokeScopedInvite(std::shared_ptr<BackendClient> client, QString inviteId) {
    // Keeps the default `refresh` event for a refusal, unlike reissuing and deleting.
    const Json answer = co_await scopedCall(publicSchema(client), u"lernix_tempi_revoke_scoped_invite_v2"_s,
                                            {{"p_invite_id", inviteId}}, {}, {.invalidatesOnSuccess = true});
    // False means that the backend answered without confirming; a failure throws. The caches have
    // been emptied in both of the answered cases.
    co_return confirmed(answer);
}

Future<bool> deleteScopedInvite(std::shared_ptr<BackendClient> client, QString inviteId) {
    const Json answer = co_await scopedCall(publicSchema(client), u"lernix_tempi_delete_scoped_invite_v3"_s,
                                            {{"p_invite_id", inviteId}}, {},
                                            {.invalidatesOnSuccess = true, .refusal = TempiAccessEvent::revoked});
    co_return confirmed(answer);
}

} // namespace TempiScopedAccessSupabaseService

namespace TempiMemberTeamsApi {

// Not a coroutine itself: `confirmedWrite` takes its arguments by value, so they outlive `change`,
// which ends when this returns.
Future<> setMemberActive(std::shared_ptr<BackendClient> client, ActiveChange change) {
    return confirmedWrite(tempiApi(client), u"rpc_set_member_active_v1"_s,
                          {{"p_workspace_id", change.workspaceId},
                           {"p_agent_profile_id", change.agentProfileId},
                           {"p_active", change.active},
                           {"p_expected_active", change.expectedActive}},
                          change.workspaceId);
}

// Sends the new team ids together with those the caller last saw, as `setMemberActive` does with
// the active flag. The member is named both by member id and by user id.
Future<> setMemberTeams(std::shared_ptr<BackendClient> client, TeamsChange change) {
    return confirmedWrite(tempiApi(client), u"rpc_set_member_teams_v1"_s,
                          {{"p_workspace_id", change.workspaceId},
                           {"p_member_id", change.memberId},
                           {"p_user_uid", change.userUid},
                           {"p_team_ids", change.teamIds},
                           {"p_expected_team_ids", change.expectedTeamIds}},
                          change.workspaceId);
}

} // namespace TempiMemberTeamsApi

} // namespace tempi
