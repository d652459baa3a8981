/*
 * Reads the agent roster of a workspace and writes profiles, public names and avatars. A roster
 * read passes a guard first, is checked for shape, and on request is extended with the archived
 * agents. Setting a new picture takes two calls: uploadAgentAvatar stores the file and returns its
 * URL, then setAgentAvatarUrl records that URL on the profile. Saving a profile also invalidates
 * the expected-work cache.
 */
#include "data/api/tempi_agent_profiles_api.h"

#include "core/clock.h"
#include "core/errors.h"
#include "data/api/tempi_api_json.h"
#include "data/api/tempi_rpc.h"
#include "data/tempi_expected_work_cache.h"
#include "data/tempi_limited_team_read_guard.h"

namespace tempi::TempiAgentProfilesApi {
namespace {

// Appends the archived agents after the current ones, whose order is kept. An agent present in
// both lists keeps its current entry. With A and B current, and B, C, C and one without an id
// archived, the result is A, B, C.
QList<TempiAgentProfile> mergeOwnerArchivedAgents(QList<TempiAgentProfile> agents, const Json& archived) {
    QSet<QString> known;
    for (const TempiAgentProfile& agent : std::as_const(agents)) known.insert(agent.agentProfileId);
    for (const TempiAgentProfile& agent : archived.rows(TempiAgentProfile::fromMap)) {
        if (agent.agentProfileId.isEmpty() || known.contains(agent.agentProfileId)) continue;
        // Registers the archived id too, so that a repeat within the archive is skipped.
        known.insert(agent.agentProfileId);
        agents.append(agent);
    }
    return agents;
}

/// Only owners are given the archive, so a failure is nothing to report.
Future<TempiAgentProfilesResult> withOwnerArchivedAgents(std::shared_ptr<TempiApi> api, QString workspaceId,
                                                         TempiAgentProfilesResult result) {
    // Settled, not awaited directly, so that a refusal here cannot fail the roster that has
    // already been read.
    const auto archived =
        co_await settle(TempiRpc::call(api, u"rpc_owner_archived_agents_v1"_s, {{"p_workspace_id", workspaceId}}));
    if (archived.ok()) result.agents = mergeOwnerArchivedAgents(result.agents, archived.value());
    co_return result;
}

/// A one-row list is taken as its row, as every object answer is; what is then not a roster fails the read.
TempiAgentProfilesResult rosterOf(const Json& answer) {
    const Json roster = TempiApiJson::ensureMap(answer);
    if (!TempiAgentProfilesResult::isRoster(roster)) throw FormatError(u"Invalid agent roster."_s);
    return TempiAgentProfilesResult::fromMap(roster);
}

// None means that the guard skipped the read, which is different from a roster without agents.
Future<std::optional<TempiAgentProfilesResult>> readProfiles(std::shared_ptr<TempiApi> api, Query query) {
    const TempiTeamRead read{.workspaceId = query.workspaceId, .allowPersonalDirectory = true};
    // Awaited before the call is made, so a skipped read sends nothing to the backend.
    if (co_await tempiSkipLimitedTeamRead(api->client, read)) co_return std::nullopt;

    const OptionalText workspaceId = cleaned(query.workspaceId);
    const auto answer = TempiRpc::call(api, u"rpc_get_agent_profiles"_s, {{"p_workspace_id", workspaceId}});
    const auto result = co_await TempiRpc::read(answer, rosterOf);
    // The roster can be asked for without a workspace, but the archive cannot.
    if (!query.includeOwnerArchived || !workspaceId) co_return result;
    co_return co_await withOwnerArchivedAgents(api, *workspaceId, result);
}

// Puts the file under the account's own id, then the workspace and the agent. Any extension other
// than png or webp is stored as jpg, while the content type is passed on as given.
Future<QString> store(std::shared_ptr<TempiApi> api, QString userId, AvatarUpload upload) {
    const QString extension = isOneOf(upload.extension, {u"png", u"webp"}) ? upload.extension : u"jpg"_s;
    // The time in microseconds gives each upload its own path, so a new picture gets a new URL
    // instead of taking the place of an old file. For account u1, workspace w1 and agent a1 the
    // path looks like u1/tempi-agents/w1/a1/1700000000000000.png. Passing all values to one arg
    // call keeps a percent sign inside an id from being read as a placeholder.
    const QString path = u"%1/tempi-agents/%2/%3/%4.%5"_s.arg(
        userId, upload.workspaceId, upload.agentProfileId, QString::number(now().time_since_epoch() / 1us), extension);
    const StorageBucket avatars = api->client->storage(u"avatars"_s);
    // The URL is built after the upload has ended, so a failed upload returns none.
    co_await avatars.upload({.path = path, .bytes = upload.bytes, .contentType = upload.contentType});
    co_return avatars.publicUrl(path);
}

} // namespace

Future<std::optional<TempiAgentProfilesResult>> fetchAgentProfiles(std::shared_ptr<TempiApi> api, Query query) {
    return TempiRpc::orEmpty(u"fetchAgentProfiles"_s, readProfiles(api, query));
}

// Sends the whole profile at once, not just the changed fields, so the caller must fill in the
// ones it wants to keep. The salary currency is fixed.
Future<> upsertAgentProfile(std::shared_ptr<TempiApi> api, Profile profile) {
    const auto answer = TempiRpc::call(api, u"rpc_upsert_agent_profile"_s,
                                       {{"p_workspace_id", profile.workspaceId},
                                        {"p_agent_profile_id", cleaned(profile.agentProfileId)},
                                        {"p_civility", cleaned(profile.civility)},
                                        {"p_display_first_name", cleaned(profile.displayFirstName)},
                                        {"p_agent_code", cleaned(profile.agentCode)},
                                        {"p_role_code", cleaned(profile.roleCode)},
                                        {"p_salary_fcfa", profile.salaryFcfa},
                                        {"p_salary_currency", "XAF"},
                                        {"p_salary_threshold_note", profile.salaryThresholdNote},
                                        {"p_bill_ref", cleaned(profile.billRef)},
                                        {"p_add_order", profile.addOrder},
                                        {"p_is_active", profile.isActive}});
    co_await TempiRpc::logged(u"upsertAgentProfile"_s, answer);
    // Comes after the awaited write: done earlier, a read in between could fill the cache again
    // with the values from before it.
    TempiExpectedWorkCache::invalidate();
}

Future<> upsertAgentCodeAlias(std::shared_ptr<TempiApi> api, PublicName name) {
    co_await TempiRpc::logged(u"upsertAgentCodeAlias"_s,
                              TempiRpc::call(api, u"rpc_save_agent_public_name_v1"_s,
                                             {{"p_workspace_id", name.workspaceId},
                                              {"p_agent_profile_id", name.agentProfileId},
                                              {"p_public_display_name", cleaned(name.publicDisplayName)},
                                              {"p_expected_revision", name.expectedRevision}}));
}

// The account id is needed for the path, so a signed-out caller fails before anything is uploaded.
// The id is read once and passed on, so a change of account during the upload does not alter the
// path.
Future<QString> uploadAgentAvatar(std::shared_ptr<TempiApi> api, AvatarUpload upload) {
    const OptionalText userId = api->client->userId();
    if (!userId) throw BackendError(u"401"_s, u"not_signed_in"_s);
    co_return co_await TempiRpc::logged(u"uploadAgentAvatar"_s, store(api, *userId, upload));
}

Future<> setAgentAvatarUrl(std::shared_ptr<TempiApi> api, Avatar avatar) {
    co_await TempiRpc::logged(u"setAgentAvatarUrl"_s, TempiRpc::call(api, u"rpc_set_agent_avatar"_s,
                                                                     {{"p_workspace_id", avatar.workspaceId},
                                                                      {"p_agent_profile_id", avatar.agentProfileId},
                                                                      {"p_avatar_url", avatar.avatarUrl}}));
}

} // namespace tempi::TempiAgentProfilesApi
