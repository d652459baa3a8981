/*
 * Reads and writes bonus settings, the after-sales summary, the overtime right and the recalls
 * bonus through backend procedures. The first three pass the call through a TempiRpc wrapper that
 * logs under the operation's name. The recalls bonus functions are coroutines that throw instead:
 * they note the signed-in user before the call and compare it afterwards, so an answer is not
 * taken for another account. Saving a recalls policy needs a bonus read beforehand, whose
 * workspace, month and revision it sends back.
 */
#include "data/api/tempi_bonus_api.h"

#include "data/api/tempi_rpc.h"

namespace tempi {

namespace TempiBonusApi {

Future<std::optional<TempiBonusSettings>> fetchBonusSettings(const std::shared_ptr<TempiApi>& api,
                                                             const OptionalText& workspaceId) {
    const auto answer =
        TempiRpc::call(api, u"rpc_get_bonus_settings_r33j"_s, {{"p_workspace_id", cleaned(workspaceId)}});
    return TempiRpc::orNone(u"fetchBonusSettings"_s, TempiRpc::object(answer, TempiBonusSettings::fromMap));
}

Future<> upsertBonusSettings(const std::shared_ptr<TempiApi>& api, const Rates& rates) {
    const auto write = TempiRpc::call(api, u"rpc_upsert_bonus_settings_r34a"_s,
                                      {{"p_workspace_id", rates.workspaceId},
                                       {"p_bonus_base_percent", rates.bonusBasePercent},
                                       {"p_bonus_reduction_percent", rates.bonusReductionPercent},
                                       {"p_performance_bonus_percent", rates.performanceBonusPercent}});
    // The answer's content is not looked at: all turns the logged call into a future without a
    // value.
    return all(TempiRpc::logged(u"upsertBonusSettings"_s, write));
}

} // namespace TempiBonusApi

namespace TempiSavApi {

Future<std::optional<TempiSavResult>> fetchSavSummary(const std::shared_ptr<TempiApi>& api,
                                                      const OptionalText& workspaceId) {
    const auto answer =
        TempiRpc::call(api, u"rpc_get_sav_summary"_s, {{"p_workspace_id", cleaned(workspaceId)}, {"p_filter", "30d"}});
    return TempiRpc::orNone(u"fetchSavSummary"_s, TempiRpc::object(answer, TempiSavResult::fromMap));
}

} // namespace TempiSavApi

namespace TempiPerformanceApi {

Future<bool> setOvertimePolicy(const std::shared_ptr<TempiApi>& api, const OvertimePolicy& policy) {
    const auto answer = TempiRpc::call(api, u"rpc_set_overtime_policy_16n"_s,
                                       {{"p_workspace_id", policy.workspaceId},
                                        {"p_user_uid", policy.userUid},
                                        {"p_enabled", policy.enabled},
                                        {"p_effective_at", policy.effectiveAt},
                                        {"p_reason", cleaned(policy.reason)}});
    // The flag is copied into the lambda because policy is only a reference and may be gone when
    // the answer arrives. An answer without a boolean "enabled" does not confirm anything, not
    // even a switch to false.
    const auto confirms = [enabled = policy.enabled](const Json& echo) {
        return echo["ok"].isTrue() && echo["enabled"].ifBool() == enabled;
    };
    return TempiRpc::orEmpty(u"setOvertimePolicy"_s, TempiRpc::object(answer, confirms));
}

} // namespace TempiPerformanceApi

namespace TempiRecallsBonusApi {

// The parameters are taken by value because a coroutine keeps its own copies across the wait,
// where a reference could dangle.
Future<TempiRecallsBonus> fetchRecallsBonus(std::shared_ptr<TempiApi> api, TempiRecallsScope scope) {
    // Kept for the comparison after the wait, during which the user may sign out or switch
    // accounts.
    const OptionalText actor = api->client->userId();
    if (!actor) throw FormatError(u"Mirvale actor missing."_s);
    const Json answer = co_await TempiRpc::call(api, u"rpc_recalls_bonus_month_v1"_s,
                                                {{"p_workspace_id", scope.workspaceId},
                                                 {"p_month", startOfMonth(scope.month)},
                                                 {"p_agent_profile_ids", sortedDistinct(scope.expectedAgentIds)}});
    // The answer was asked for on behalf of the first user, so it is dropped before decoding if
    // someone else, or nobody, is signed in now.
    if (api->client->userId() != actor || !answer.isObject()) throw FormatError(u"Mirvale actor changed."_s);
    co_return TempiRecallsBonus::fromMap(answer, scope);
}

Future<> saveRecallsBonusPolicy(std::shared_ptr<TempiApi> api, TempiRecallsBonus bonus, RecallsPolicy policy) {
    const OptionalText actor = api->client->userId();
    // All three conditions are checked before anything is sent: a signed-in user, a bonus marked
    // as editable and rates that the domain rule accepts.
    if (!actor || !bonus.canEdit || !tempiRecallsRatesAreValid(policy.ratePercent, policy.divisor))
        throw ArgumentError(u"Invalid Mirvale policy."_s);
    // The same first day of the month is sent and later compared with the answer, so a bonus dated
    // the 17th still matches.
    const QDate month = startOfMonth(bonus.month);
    const Json answer = co_await TempiRpc::call(api, u"rpc_set_recalls_bonus_policy_v1"_s,
                                                {{"p_workspace_id", bonus.workspaceId},
                                                 {"p_month", month},
                                                 {"p_rate_percent", policy.ratePercent},
                                                 {"p_divisor", policy.divisor},
                                                 {"p_expected_revision", bonus.revision}});
    // The receipt must name the same workspace and month and exactly the next revision: a bonus
    // read at revision 4 must come back as 5. This runs after the write, so the FormatError does
    // not prove that nothing was stored.
    if (api->client->userId() != actor || answer["workspace_id"] != bonus.workspaceId ||
        answer["month_start"] != month || answer["revision"] != qint64(bonus.revision) + 1)
        throw FormatError(u"Mirvale policy response changed."_s);
}

} // namespace TempiRecallsBonusApi
} // namespace tempi
