// The bonus rates, the bonus on recovered balances, and the customers' ratings of the support team.

#include "core/numbers.h"
#include "sandbox/company/dice.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/graded_month.h"
#include "sandbox/procedures/management.h"

namespace tempi::sandbox {
namespace {

// The threshold is inclusive and applies to the rounded rating, so 3.96 becomes 4.0 and earns the
// bonus.
constexpr double kRewardedRating = 4;
// Paid for each response once the average reaches the threshold, and not at all below it: 20
// responses give 5000 at 4.0 and 0 at 3.9.
constexpr double kFcfaPerGoodRating = 250;

Json rates(Call& call) {
    const PayPolicy& policy = payPolicyOf(call);
    return envelopeOf(call).setAll({{"bonus_base_percent", policy.bonusBasePercent},
                                    {"bonus_reduction_percent", policy.bonusReductionPercent},
                                    {"performance_bonus_percent", policy.performanceBonusPercent}});
}

// Changes a copy and stores it after the last check, so a number refused halfway leaves none of
// the rates changed.
Json saveRates(Call& call) {
    call.requireOwner();
    PayPolicy policy = payPolicyOf(call);
    // A null parameter keeps the present rate, so a caller can send just the ones that change.
    const auto take = [&](const char* parameter, double& rate) {
        if (!call[parameter].isNull()) rate = numberWithin(call[parameter], 0, 100);
    };
    take("p_bonus_base_percent", policy.bonusBasePercent);
    take("p_bonus_reduction_percent", policy.bonusReductionPercent);
    take("p_performance_bonus_percent", policy.performanceBonusPercent);
    payPolicyOf(call) = policy;
    return rates(call);
}

// Makes up a rating for each visible member of the support trade; nothing is stored, as the same
// seed gives the same figures again.
Json ratings(Call& call) {
    const QDate lastDay = filteredDays(call).end;
    JsonArray rows;
    for (const Member* member : call.members()) {
        if (member->trade != Trade::support) continue;
        // Seeded by the member and the week of the last day, so periods that end in the same week
        // show the same ratings.
        Dice dice(member->seed ^ 0x5a7, quint64(startOfWeek(lastDay).toJulianDay()));
        // The rating is drawn before the number of responses, and swapping the draws would change
        // both. A distraction of 0.2 and a fraction of 0.4 give 4.9 - 0.6 - 0.2 = 4.1.
        const double rating = roundTo(4.9 - 3 * member->habits.distraction - 0.5 * dice.fraction(), 1);
        const int responses = dice.between(12, 60);
        rows.append(agentColumnsOf(*member).setAll(
            {{"category", "Service client"},
             {"rating_avg", rating},
             {"responses_count", responses},
             {"bonus_fcfa", rating >= kRewardedRating ? kFcfaPerGoodRating * responses : 0}}));
    }
    return JsonObject{{"lernix_forms_detected", rows.isEmpty() ? 0 : 2}, {"rows", rows}};
}

// Describes the month's policy for both reading and saving. Any date within the month will do, as
// it is first moved to the month's start.
JsonObject recallsEnvelope(const Call& call) {
    const QDate month = startOfMonth(call["p_month"].asDate());
    // value() returns a default policy for a month without one and does not store it.
    const RecallsPolicy policy = payPolicyOf(call).recallsByMonth.value(month);
    return envelopeOf(call).setAll({{"month_start", month},
                                    {"month_end", startOfMonth(month, 1)},
                                    {"rate_percent", policy.ratePercent},
                                    {"divisor", policy.divisor},
                                    {"revision", policy.revision}});
}

// Gives one row per requested profile id, in the order asked, so an id sent twice comes back
// twice.
Json recalls(Call& call) {
    JsonArray rows;
    for (const Json& id : call["p_agent_profile_ids"].asArray()) {
        const GradedMonth graded = gradedMonthOf(call, paidMember(call, id));
        // The total behind the bonus is shown to owners alone. Others get 0, and can_view_turnover
        // in the envelope tells this from a real zero, while the bonus itself is shown to both.
        rows.append(agentColumnsOf(*graded.member)
                        .setAll({{"status", "complete"},
                                 {"receipt_count", graded.recallReceipts},
                                 {"eligible_total_fcfa", call.user().isOwner() ? graded.recalledFcfa : 0},
                                 {"known_bonus_fcfa", graded.recallsBonusFcfa},
                                 {"amount_fcfa", graded.recallsBonusFcfa}}));
    }
    return recallsEnvelope(call).setAll({{"schema_version", "tempi.recalls.month.v1"},
                                         {"timezone", "Africa/Douala"},
                                         {"currency_code", "XAF"},
                                         {"source_ready", true},
                                         {"unassigned_count", 0},
                                         {"can_view_turnover", call.user().isOwner()},
                                         {"rows", rows}});
}

Json saveRecallsPolicy(Call& call) {
    call.requireOwner();
    // The subscript creates the month's entry even if a check below refuses; that entry holds the
    // same defaults that recallsEnvelope reports for a missing one.
    RecallsPolicy& policy = payPolicyOf(call).recallsByMonth[startOfMonth(call["p_month"].asDate())];
    // Guards against overwriting somebody else's change: if two pages both loaded revision 3, the
    // first save makes it 4 and the second, still sending 3, is refused.
    if (call["p_expected_revision"] != policy.revision) refuse("40001", "recalls_policy_revision_conflict");
    // Refused separately, as the range below starts at 0 and a divisor of 0 cannot be used.
    if (call["p_divisor"] == 0) refuse("22023", "invalid_divisor");
    // The new value is complete before it is assigned, so the revision is raised from the old one,
    // and a refused number leaves the policy untouched.
    policy = {numberWithin(call["p_rate_percent"], 0, 100), numberWithin(call["p_divisor"], 0, 1000),
              policy.revision + 1};
    return recallsEnvelope(call);
}

const Procedure kRates{"rpc_get_bonus_settings_r33j", "p_workspace_id?", rates};
const Procedure kSaveRates{"rpc_upsert_bonus_settings_r34a",
                           "p_workspace_id p_bonus_base_percent? p_bonus_reduction_percent? "
                           "p_performance_bonus_percent?",
                           saveRates};
const Procedure kRatings{"rpc_get_sav_summary", "p_workspace_id? p_filter", ratings};
const Procedure kRecalls{"rpc_recalls_bonus_month_v1", "p_workspace_id p_month p_agent_profile_ids", recalls};
const Procedure kSaveRecalls{"rpc_set_recalls_bonus_policy_v1",
                             "p_workspace_id p_month p_rate_percent p_divisor p_expected_revision", saveRecallsPolicy};

} // namespace
} // namespace tempi::sandbox
