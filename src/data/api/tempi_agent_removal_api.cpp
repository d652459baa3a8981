/*
 * Takes an agent out of a workspace in two backend calls: a preview yields a revision, and the
 * removal sends that revision back. Both answers count only if they repeat the workspace and agent
 * ids that were sent, otherwise a FormatError is thrown. When the outcome of a removal is in
 * doubt, the preview is asked again and its success or failure is the evidence. Failures become
 * French text through one table of refusals, matched by the backend's message.
 */
#include "data/api/tempi_agent_removal_api.h"

#include "data/api/tempi_rpc.h"
#include "data/tempi_expected_work_cache.h"

namespace tempi::TempiAgentRemovalApi {
namespace {

// The object test comes first, so the two lookups only run on an object. Both ids must match, as
// an answer about another agent of the same workspace proves nothing.
bool echoes(const Json& answer, const QString& workspaceId, const QString& agentProfileId) {
    return answer.isObject() && answer["workspace_id"] == Json(workspaceId) &&
           answer["agent_profile_id"] == Json(agentProfileId);
}

} // namespace

Future<TempiAgentRemovalPreview> preview(std::shared_ptr<BackendClient> client, Agent agent) {
    const Json answer =
        co_await TempiRpc::call(client, u"rpc_preview_workspace_agent_removal_v1"_s,
                                {{"p_workspace_id", agent.workspaceId}, {"p_agent_profile_id", agent.agentProfileId}});
    if (!echoes(answer, agent.workspaceId, agent.agentProfileId) || !answer["revision"].isString() ||
        !answer["workspace_name"].isString() || !answer["history_preserved"].isTrue())
        throw FormatError(u"Invalid removal preview"_s);
    co_return TempiAgentRemovalPreview{agent.workspaceId, agent.agentProfileId, answer["revision"].asString(),
                                       answer["workspace_name"].asString()};
}

Future<> remove(std::shared_ptr<BackendClient> client, Removal removal) {
    const Json receipt = co_await TempiRpc::call(client, u"rpc_remove_workspace_agent_v1"_s,
                                                 {{"p_workspace_id", removal.workspaceId},
                                                  {"p_agent_profile_id", removal.agentProfileId},
                                                  {"p_expected_revision", removal.expectedRevision},
                                                  {"p_reason", removal.reason}});
    if (!receipt.isObject() || !receipt["accepted"].isTrue() ||
        !echoes(receipt, removal.workspaceId, removal.agentProfileId))
        throw FormatError(u"Invalid removal receipt"_s);
    // Reached only with a confirmed receipt: a failed call or a rejected receipt throws earlier
    // and leaves the cache as it was.
    TempiExpectedWorkCache::invalidate();
}

Future<bool> removed(std::shared_ptr<BackendClient> client, Agent agent) {
    // settle holds the failure as a value, so that one backend code can be told from all other
    // failures.
    const auto read = co_await settle(preview(client, agent));
    if (read.ok()) co_return false;
    // P0002 is PostgreSQL's no_data_found, here read as the agent being gone.
    if (read.failure().backendCode() == u"P0002") co_return true;
    // Everything else, including the FormatError of an unreadable preview, answers neither yes nor
    // no and goes on to the caller.
    read.failure().rethrow();
}

namespace {

/// The backend's own rules against a removal: the sentence that tells it alone, and the cause within a sentence.
struct RemovalRefusal {
    QString code;
    QString sentence;
    QString cause;
};

const RemovalRefusal* refusalOf(const Failure& failure) {
    // Static, so the pointer that refusalOf returns into this list stays valid after the call.
    static const QList<RemovalRefusal> kRefusals{
        {u"workspace_owner_protected"_s, u"Ce propriétaire ou votre propre compte ne peut pas être retiré ici."_s,
         u"ce propriétaire ou votre propre compte ne peut pas être retiré ici"_s},
        {u"workspace_member_changed"_s, u"Cet agent a changé. Rechargez sa fiche avant de réessayer."_s,
         u"cet agent a changé, rechargez sa fiche avant de réessayer"_s},
        {u"workspace_identity_conflict"_s, u"Les identités liées sont incohérentes. Aucun retrait effectué."_s,
         u"les identités liées sont incohérentes"_s}};
    if (!failure.is<BackendError>()) return nullptr;
    // The whole message must equal the code; a longer text that merely contains it is no match.
    const auto found = std::ranges::find(kRefusals, failure.message(), &RemovalRefusal::code);
    return found == kRefusals.end() ? nullptr : &*found;
}

} // namespace

QString removalRefusalCause(const Failure& failure) {
    const RemovalRefusal* refusal = refusalOf(failure);
    return refusal ? refusal->cause : QString();
}

// The fallback says "not confirmed" rather than "failed", since a lost answer or a bad receipt
// does not tell whether the agent was removed.
QString removalError(const Failure& failure) {
    const RemovalRefusal* refusal = refusalOf(failure);
    return refusal ? refusal->sentence : u"Retrait non confirmé. Rechargez la liste avant de réessayer."_s;
}

} // namespace tempi::TempiAgentRemovalApi
