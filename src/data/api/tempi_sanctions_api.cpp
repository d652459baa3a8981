/*
 * Reads the sanctions ledger and the website rules through remote procedures, and sends every
 * change to them along one path. A change is turned into named parameters, then goes to
 * `applySanctionChange`, directly or through `mutateSanctions`. That function moves the counters
 * that the client's listeners share, once before the call and once after it. Reads leave those
 * counters alone. Reads and writes mostly come in pairs: one variant turns a failure into none or
 * false, the other passes it on.
 */
#include "data/api/tempi_sanctions_api.h"

#include "data/api/tempi_rpc.h"
#include "data/tempi_limited_team_read_guard.h"

namespace tempi {

// The state hangs on the client, so writers and views that hold the same client meet on the same
// counters.
TempiSanctionMutationState& TempiSanctionMutationState::forClient(const std::shared_ptr<BackendClient>& client) {
    return client->sideState<TempiSanctionMutationState>();
}

// Both counters are set before the listeners hear of it, so they read the new values. One write
// takes `version_` from 0 to 1 to 2 and `running_` from 0 to 1 and back to 0. With two overlapping
// writes `running_` reaches 2, and only the last end brings it back to 0.
void TempiSanctionMutationState::step(int writes) {
    running_ += writes;
    ++version_;
    notifyListeners();
}

namespace TempiSanctionsApi {
namespace {

/// `range` is a LedgerQuery or a Recompute.
JsonObject rangeParams(const auto& range) {
    // `ledgerOnly` is not sent: it only picks the procedure in `sanctionsAnswer`. The dates go
    // along whatever the filter is, and are none unless the caller set them.
    return {{"p_workspace_id", cleaned(range.workspaceId)},
            {"p_filter", range.filter},
            {"p_start", range.start},
            {"p_end", range.end}};
}

// Shared by the two late rule writes, so both send the same values. The coefficient and the active
// flag are fixed because `LateRule` has no field for them: saving a rule here always sends it as
// active.
JsonObject lateRuleParams(const LateRule& rule) {
    return {{"p_workspace_id", rule.workspaceId},
            {"p_rule_id", cleaned(rule.ruleId)},
            {"p_sanction_type", rule.sanctionType},
            {"p_min_minutes", rule.minMinutes},
            {"p_max_minutes", rule.maxMinutes},
            {"p_amount_fcfa", rule.amountFcfa},
            {"p_percent_salary", rule.percentSalary},
            {"p_amount_per_hour_fcfa", rule.amountPerHourFcfa},
            {"p_coefficient", 1.0},
            {"p_label", cleaned(rule.label)},
            {"p_is_active", true}};
}

} // namespace

Future<bool> mutateSanctions(std::shared_ptr<TempiApi> api, QString operation, QString procedure,
                             JsonObject parameters) {
    // `settle` turns a thrown failure into an outcome, so the caller gets false and no exception.
    // The logging has already happened inside `applySanctionChange`.
    co_return (co_await settle(applySanctionChange(api, operation, procedure, parameters))).ok();
}

Future<> applySanctionChange(std::shared_ptr<TempiApi> api, QString operation, QString procedure,
                             JsonObject parameters) {
    // The reference is held across the wait below. The coroutine's own copy of `api` keeps the
    // client behind it alive.
    TempiSanctionMutationState& state = TempiSanctionMutationState::forClient(api->client);
    state.begin();
    // Settled rather than awaited bare: a failure thrown here would skip `end()` and leave
    // `running_` one too high for good.
    const auto written = co_await settle(TempiRpc::logged(operation, TempiRpc::call(api, procedure, parameters)));
    state.end();
    // Rethrown only after `end()`, so a caller that handles the failure already finds this write
    // counted out.
    if (!written.ok()) written.failure().rethrow();
}

namespace {

// Picks the procedure and starts the read for both ledger functions, which differ only in what
// they do with a failure.
Future<TempiSanctionsResult> sanctionsAnswer(const std::shared_ptr<TempiApi>& api, const LedgerQuery& query) {
    const QString procedure =
        query.ledgerOnly ? u"rpc_attendance_sanctions_ledger_v1"_s : u"rpc_get_attendance_sanctions"_s;
    return TempiRpc::object(TempiRpc::call(api, procedure, rangeParams(query)), TempiSanctionsResult::fromMap);
}

} // namespace

Future<std::optional<TempiSanctionsResult>> fetchAttendanceSanctions(std::shared_ptr<TempiApi> api, LedgerQuery query) {
    // Asked before the ledger call is made, and outside `orNone`, so a failure of this check
    // itself reaches the caller.
    if (co_await tempiSkipLimitedTeamRead(api->client, {.workspaceId = query.workspaceId})) co_return std::nullopt;
    // A failed read becomes none here, so the caller can't tell it from a skipped one.
    co_return co_await TempiRpc::orNone(u"fetchAttendanceSanctions"_s, sanctionsAnswer(api, query));
}

Future<std::optional<TempiSanctionsResult>> readAttendanceSanctions(std::shared_ptr<TempiApi> api, LedgerQuery query) {
    if (co_await tempiSkipLimitedTeamRead(api->client, {.workspaceId = query.workspaceId})) co_return std::nullopt;
    // No `orNone` here: none from this function means only that the read was skipped.
    co_return co_await sanctionsAnswer(api, query);
}

namespace {

Future<TempiWebsiteSanctionRulesResult> websiteRulesAnswer(const std::shared_ptr<TempiApi>& api,
                                                           const QString& workspaceId) {
    const auto answer = TempiRpc::call(api, u"rpc_get_website_sanction_rules"_s, {{"p_workspace_id", workspaceId}});
    return TempiRpc::object(answer, TempiWebsiteSanctionRulesResult::fromMap);
}

// Unlike a late rule, a website rule carries its own active flag, so saving it can also switch it
// off.
JsonObject websiteRuleParams(const WebsiteRule& rule) {
    return {{"p_workspace_id", rule.workspaceId},
            {"p_rule_id", cleaned(rule.ruleId)},
            {"p_domain_pattern", rule.domainPattern},
            {"p_match_mode", tempiWebsiteMatchModeToApi(rule.matchMode)},
            {"p_threshold_seconds", rule.thresholdSeconds},
            {"p_amount_fcfa", rule.amountFcfa},
            {"p_label", cleaned(rule.label)},
            {"p_is_active", rule.isActive}};
}

} // namespace

Future<std::optional<TempiWebsiteSanctionRulesResult>> fetchWebsiteSanctionRules(const std::shared_ptr<TempiApi>& api,
                                                                                 const QString& workspaceId) {
    return TempiRpc::orNone(u"fetchWebsiteSanctionRules"_s, websiteRulesAnswer(api, workspaceId));
}

Future<TempiWebsiteSanctionRulesResult> readWebsiteSanctionRules(std::shared_ptr<TempiApi> api, QString workspaceId) {
    // Logged under the same operation name as the fetch, so the log doesn't show which of the two
    // was called.
    return TempiRpc::logged(u"fetchWebsiteSanctionRules"_s, websiteRulesAnswer(api, workspaceId));
}

Future<> setAttendanceSanctionStatus(const std::shared_ptr<TempiApi>& api, const StatusChange& change) {
    return applySanctionChange(api, u"setAttendanceSanctionStatus"_s, u"rpc_set_attendance_sanction_status_r33n"_s,
                               {{"p_workspace_id", change.workspaceId},
                                {"p_sanction_id", change.sanctionId},
                                {"p_status", change.status},
                                {"p_reason", cleaned(change.reason)}});
}

// The type, the zero minutes and the validated status are fixed, so the amount comes from the
// caller and not from a duration. No sanction id is sent.
Future<> upsertManualSanction(const std::shared_ptr<TempiApi>& api, const ManualSanction& sanction) {
    return applySanctionChange(api, u"upsertManualSanction"_s, u"rpc_upsert_manual_sanction"_s,
                               {{"p_workspace_id", sanction.workspaceId},
                                {"p_agent_profile_id", sanction.agentProfileId},
                                {"p_sanction_date", sanction.sanctionDate},
                                {"p_sanction_type", "manual"},
                                {"p_minutes", 0},
                                {"p_amount_fcfa", sanction.amountFcfa},
                                {"p_reason", cleaned(sanction.reason)},
                                {"p_status", "validated"}});
}

Future<bool> upsertLateSanctionRule(const std::shared_ptr<TempiApi>& api, const LateRule& rule) {
    return mutateSanctions(api, u"upsertLateSanctionRule"_s, u"rpc_upsert_late_sanction_rule"_s, lateRuleParams(rule));
}

// Same procedure and log name as `upsertLateSanctionRule`; only the way a failure comes back
// differs.
Future<> applyLateSanctionRule(const std::shared_ptr<TempiApi>& api, const LateRule& rule) {
    return applySanctionChange(api, u"upsertLateSanctionRule"_s, u"rpc_upsert_late_sanction_rule"_s,
                               lateRuleParams(rule));
}

Future<bool> upsertWebsiteSanctionRule(const std::shared_ptr<TempiApi>& api, const WebsiteRule& rule) {
    return mutateSanctions(api, u"upsertWebsiteSanctionRule"_s, u"rpc_upsert_website_sanction_rule"_s,
                           websiteRuleParams(rule));
}

Future<> applyWebsiteSanctionRule(const std::shared_ptr<TempiApi>& api, const WebsiteRule& rule) {
    return applySanctionChange(api, u"upsertWebsiteSanctionRule"_s, u"rpc_upsert_website_sanction_rule"_s,
                               websiteRuleParams(rule));
}

// Recomputes the website sanctions alone, with the caller's own filter.
Future<bool> recomputeWebsiteSanctions(const std::shared_ptr<TempiApi>& api, const Recompute& range) {
    return mutateSanctions(api, u"recomputeWebsiteSanctions"_s, u"rpc_recompute_website_sanctions"_s,
                           rangeParams(range));
}

// A coroutine, because the second call must wait for the first. If the first throws, the second is
// never sent.
Future<> recomputeAttendanceSanctions(std::shared_ptr<TempiApi> api, OptionalText workspaceId, DateRange days) {
    // The filter must be "custom" for the two dates to count.
    const Recompute range{.workspaceId = workspaceId, .filter = u"custom"_s, .start = days.start, .end = days.end};
    co_await applySanctionChange(api, u"recomputeAttendanceSanctions"_s, u"rpc_recompute_attendance_sanctions"_s,
                                 rangeParams(range));
    // Counted as a write of its own, so a full run raises `version_` by four, say from 10 to 14.
    // `running_` drops between the two calls, so listeners may see 0 before the website part has
    // begun.
    co_await applySanctionChange(api, u"recomputeWebsiteSanctions"_s, u"rpc_recompute_website_sanctions"_s,
                                 rangeParams(range));
}

} // namespace TempiSanctionsApi
} // namespace tempi
