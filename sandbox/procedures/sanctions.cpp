// The sanctions ledger, the owners' decisions on it, and its rules.

#include "core/text.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/management.h"
#include "sandbox/procedures/sanction_ledger.h"

namespace tempi::sandbox {
namespace {

constexpr double kLargestAmount = 10'000'000;

Json ledger(Call& call) {
    const DateRange days = filteredDays(call);
    QList<JsonObject> items;
    // A sanction is taken off the pay: the ledger holds only the members whose pay the caller may see.
    for (const Member* member : call.members())
        if (call.company().maySeePay(call.user(), *member)) items.append(sanctionsOf(call, *member, days));
    // The sort is ascending, so the negated day number puts the latest day first.
    const auto latestFirst = [](const JsonObject& item) { return -item["date"].asDate().toJulianDay(); };
    return envelopeOf(call).set("items", sorted(items, latestFirst));
}

Json ledgerWithRules(Call& call) {
    return JsonObject(ledger(call).members()).set("rules", sanctionBookOf(call).rules);
}

Json websiteRules(Call& call) {
    return envelopeOf(call).set("rules", sanctionBookOf(call).websiteRules);
}

Json setStatus(Call& call) {
    call.requireOwner();
    const JsonObject sanction = namedSanction(call);
    // The state of such a row follows from the verdict of the fraud review, so it can't be decided
    // here as well.
    if (sanction["managed_by_fraud_review"].isTrue()) refuse("22023", "managed_by_fraud_review");
    // The flags of a row are derived from these three codes. Another one would leave it neither
    // pending, applied nor cancelled, while its amount still counted in the total.
    if (!isOneOf(call["p_status"].asString(), {u"draft", u"validated", u"cancelled"}))
        refuse("22023", "invalid_status");
    // Replaces the whole earlier decision, so a reason given before is dropped if this call brings
    // none. Nulls are removed because the decision is laid over the row, where a null would erase
    // the reason that a manual or fraud sanction has of its own.
    sanctionBookOf(call).decisions[sanction["id"].text()] =
        JsonObject{{"status", call["p_status"]}, {"reason", call["p_reason"]}}.withoutNulls();
    return {};
}

Json addManual(Call& call) {
    call.requireOwner();
    // Entries may only be appended. Their index is part of the sanction's id, so removing one
    // would shift those after it and hand their decisions to other sanctions. Withdrawing one is
    // done by setting its status to cancelled.
    sanctionBookOf(call).manualSanctions.append(
        {{"agent_profile_id", memberOfWorkspace(call, "p_agent_profile_id").agentProfileId},
         {"date", call["p_sanction_date"].asDate()},
         {"type", call["p_sanction_type"]},
         {"minutes", call["p_minutes"]},
         {"amount_fcfa", numberWithin(call["p_amount_fcfa"], 0, kLargestAmount)},
         {"reason", call["p_reason"]},
         {"status", call["p_status"]}});
    return {};
}

/// A rule's columns are its parameters without their "p_"; `id` names the rule that it replaces, none a new one.
JsonObject& upsertRule(const Call& call, QList<JsonObject>& rules, const Json& id) {
    call.requireOwner();
    JsonObject rule{{"id", id.isNull() ? sanctionBookOf(call).ids.uuid() : id}};
    // Cutting two characters relies on each parameter name starting with "p_". The rule is built
    // from this call alone, so columns of the replaced rule that the call doesn't name are lost.
    for (const JsonMember& parameter : call.parameters().members()) rule.set(parameter.key.sliced(2), parameter.value);
    if (id.isNull()) return rules.emplace_back(rule);

    const auto known = std::ranges::find_if(rules, [&](const JsonObject& each) { return each["id"] == id; });
    if (known == rules.end()) refuse("P0002", "rule_not_found");
    // Overwrites the rule where it stands, which keeps the index that website sanctions take into
    // their ids. The reference lets the caller complete the stored rule, and holds only until the
    // list changes.
    return *known = rule;
}

/// Without an id, a lateness or departure rule is that of its band: a scale saved again updates its bands rather than
/// adding others.
Json bandRuleId(const Call& call, const QList<JsonObject>& rules) {
    // An id that is given is passed on even if no rule has it; upsertRule then refuses the call.
    if (!call["p_rule_id"].isNull()) return call["p_rule_id"];
    // Type and both ends must be equal, and two missing maximums count as equal. Saving 20 to 29
    // again finds the default band, while 20 to 34 becomes a new rule at the end of the list,
    // behind the bands it overlaps.
    const auto same = std::ranges::find_if(rules, [&](const JsonObject& rule) {
        return rule["type"] == call["p_sanction_type"] && rule["min_minutes"] == call["p_min_minutes"] &&
               rule["max_minutes"] == call["p_max_minutes"];
    });
    return same == rules.end() ? Json() : (*same)["id"];
}

Json saveLateRule(Call& call) {
    const int least = call["p_min_minutes"].asInteger();
    // A missing maximum is read as the minimum, so an open band passes. 30 to 30 is accepted as a
    // band of one minute, 30 to 29 is refused.
    if (least < 0 || call["p_max_minutes"].integer(least) < least) refuse("22023", "invalid_band");
    auto& rules = sanctionBookOf(call).rules;
    // The copied parameters store the type as `sanction_type`, but the ledger and bandRuleId look
    // for `type`. Without this column the saved rule would never match.
    return upsertRule(call, rules, bandRuleId(call, rules)).set("type", call["p_sanction_type"]);
}

Json saveWebsiteRule(Call& call) {
    // Outside "exact_root" a domain matches if it contains the pattern, and each name contains the
    // empty one, so such a rule would punish the use of any site.
    if (call["p_domain_pattern"].text().isEmpty()) refuse("22023", "invalid_domain");
    return upsertRule(call, sanctionBookOf(call).websiteRules, call["p_rule_id"]);
}

/// The ledger is computed at each read, so there is only the request to check.
Json recompute(Call& call) {
    call.requireOwner();
    return JsonObject{{"days", filteredDays(call).dayCount()}};
}

// Shared by the two readings and the two recomputations, which all get their days from
// filteredDays.
constexpr auto kRange = "p_workspace_id? p_filter p_start? p_end?";
const Procedure kLedger{"rpc_attendance_sanctions_ledger_v1", kRange, ledger};
const Procedure kSanctions{"rpc_get_attendance_sanctions", kRange, ledgerWithRules};
const Procedure kRecompute{"rpc_recompute_attendance_sanctions", kRange, recompute};
const Procedure kRecomputeWebsites{"rpc_recompute_website_sanctions", kRange, recompute};
const Procedure kWebsiteRules{"rpc_get_website_sanction_rules", "p_workspace_id", websiteRules};
const Procedure kStatus{"rpc_set_attendance_sanction_status_r33n", "p_workspace_id p_sanction_id p_status p_reason?",
                        setStatus};
const Procedure kManual{"rpc_upsert_manual_sanction",
                        "p_workspace_id p_agent_profile_id p_sanction_date p_sanction_type p_minutes p_amount_fcfa "
                        "p_reason? p_status",
                        addManual};
const Procedure kLateRule{"rpc_upsert_late_sanction_rule",
                          "p_workspace_id p_rule_id? p_sanction_type p_min_minutes p_max_minutes? p_amount_fcfa? "
                          "p_percent_salary? p_amount_per_hour_fcfa? p_coefficient p_label? p_is_active",
                          saveLateRule};
const Procedure kWebsiteRule{"rpc_upsert_website_sanction_rule",
                             "p_workspace_id p_rule_id? p_domain_pattern p_match_mode p_threshold_seconds "
                             "p_amount_fcfa p_label? p_is_active",
                             saveWebsiteRule};

} // namespace
} // namespace tempi::sandbox
