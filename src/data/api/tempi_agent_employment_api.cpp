/*
 * Reads employment facts once for each account and workspace, and reads or writes an agent's
 * accompaniment code. The facts are cached as futures, so callers who arrive during a read share
 * it, and a failed one is replaced at the next call. Accompaniment codes are not cached. Their
 * refusals are worded twice, as full sentences for setAgentAccompanimentCode and as clauses for
 * accompanimentCodeRefusalCause.
 */
#include "data/api/tempi_agent_employment_api.h"

#include "core/process_wide.h"
#include "data/api/tempi_rpc.h"

#include <map>

namespace tempi {

namespace TempiAgentEmploymentApi {
namespace {

/// By user and workspace: these are salaries, and the next account to sign in may have no right to them.
struct Reads {
    std::map<std::pair<OptionalText, QString>, Future<FactsByAgent>> started;
};

Future<FactsByAgent> load(std::shared_ptr<TempiApi> api, QString workspaceId) {
    // Noted before the wait, to be compared after it.
    const OptionalText actor = api->client->userId();
    const Json answer =
        co_await TempiRpc::call(api, u"rpc_get_agent_employment_facts_v1"_s, {{"p_workspace_id", workspaceId}});
    // The facts were asked for under one account and must not be handed over under another. The
    // throw leaves a failed future in the cache, so the next call for that key reads again.
    if (api->client->userId() != actor) throw StateError(u"employment_facts_actor_changed"_s);

    FactsByAgent facts;
    // Rows without a profile id are skipped. If an id comes twice, the later row replaces the
    // earlier one.
    for (const Json& row : answer["facts"].rows()) {
        if (const auto id = row["agent_profile_id"].optText())
            facts.insert(*id, TempiAgentEmploymentFacts::fromMap(row));
    }
    co_return facts;
}

} // namespace

Future<FactsByAgent> fetchAgentEmploymentFacts(const std::shared_ptr<TempiApi>& api, const QString& workspaceId) {
    auto& started = processWide<Reads>().started;
    const std::pair key{api->client->userId(), workspaceId};
    // A read still under way has no failure yet, so it counts as known and its future is shared.
    if (const auto known = started.find(key); known != started.end() && !known->second.failure()) return known->second;
    // insert_or_assign is needed because a failed future may already sit under this key, and a
    // plain insert would leave it there.
    return started.insert_or_assign(key, load(api, workspaceId)).first->second;
}

} // namespace TempiAgentEmploymentApi

namespace TempiAgentAccompanimentCodeApi {
namespace {

// The codes appear again in kCauses below, so a new refusal has to be added to both tables.
constexpr std::pair<QStringView, QStringView> kRefusals[] = {
    {u"accompaniment_code_taken", u"Ce code d’accompagnement est déjà utilisé par un autre agent."},
    {u"accompaniment_code_invalid", u"Code d’accompagnement : 4 à 12 lettres ou chiffres."},
    {u"workspace_owner_required", u"Seul le propriétaire peut modifier le code d’accompagnement."},
};

JsonObject paramsOf(const Agent& agent) {
    return {{"p_workspace_id", agent.workspaceId}, {"p_agent_profile_id", agent.agentProfileId}};
}

} // namespace

Future<std::optional<TempiAccompanimentCode>> fetchAgentAccompanimentCode(const std::shared_ptr<TempiApi>& api,
                                                                          const Agent& agent) {
    const auto answer = TempiRpc::call(api, u"rpc_get_agent_accompaniment_code_v1"_s, paramsOf(agent));
    return TempiRpc::orNone(u"fetchAgentAccompanimentCode"_s,
                            TempiRpc::object(answer, TempiAccompanimentCode::fromMap));
}

// An empty code becomes a null, which is what clears the stored one; hence callWithNulls.
Future<> saveAgentAccompanimentCode(std::shared_ptr<TempiApi> api, Agent agent, QString code) {
    co_await TempiRpc::callWithNulls(api, u"rpc_set_agent_accompaniment_code_v1"_s,
                                     paramsOf(agent).set("p_code", nonEmpty(code)));
}

// The clauses are written to end a sentence, with no capital or full stop, so they are returned as
// they stand. A failure that is not a BackendError gives an empty text even if its message holds
// one of the codes.
QString accompanimentCodeRefusalCause(const Failure& failure) {
    constexpr std::pair<QStringView, QStringView> kCauses[] = {
        {u"accompaniment_code_taken", u"ce code d’accompagnement est déjà utilisé par un autre agent"},
        {u"accompaniment_code_invalid", u"le code d’accompagnement doit compter 4 à 12 lettres ou chiffres"},
        {u"workspace_owner_required", u"seul le propriétaire peut modifier le code d’accompagnement"},
    };
    for (const auto& [reason, cause] : kCauses)
        if (failure.is<BackendError>() && failure.message().contains(reason)) return cause.toString();
    return {};
}

// Settling the save turns its failure into a value that can be worded. A known refusal returns
// from the loop, so the log gets just the failures that the user sees as the general sentence.
Future<OptionalText> setAgentAccompanimentCode(std::shared_ptr<TempiApi> api, Agent agent, QString code) {
    const auto outcome = co_await settle(saveAgentAccompanimentCode(api, agent, code));
    if (outcome.ok()) co_return std::nullopt;

    const Failure failure = outcome.failure();
    for (const auto& [reason, sentence] : kRefusals)
        if (failure.is<BackendError>() && failure.message().contains(reason)) co_return sentence.toString();
    TempiRpc::log(u"setAgentAccompanimentCode"_s, failure);
    co_return u"Impossible d’enregistrer le code d’accompagnement."_s;
}

} // namespace TempiAgentAccompanimentCodeApi
} // namespace tempi
