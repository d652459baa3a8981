/*
 * Reads and changes a workspace's productivity tolerance. Each kind of change is first turned into
 * a procedure with its parameters, which can then be sent in two ways. The three separate setters
 * log a failure and answer none, whereas applyToleranceChange logs it, throws it on and also
 * insists on an answer for the right workspace. The history and the comparison are read in the
 * forgiving way, so an empty result there may also mean a failed call.
 */
#include "data/api/tempi_productivity_tolerance_timeline_api.h"

#include "core/log.h"
#include "data/api/tempi_rpc.h"

namespace tempi::TempiProductivityToleranceTimelineApi {
namespace {

constexpr int kHistoryLength = 100;

// The work is awaited inside the try, so a failed call and a reader that throws are both caught.
// T() is then the result: none for an optional, no rows for a list.
template <class T>
Future<T> emptyOnFailure(QString label, Future<T> work) {
    try {
        co_return co_await work;
    } catch (...) {
        logFailure(u"[TEMPI][TOLERANCE] "_s + label, Failure::current());
        co_return T();
    }
}

// Passes failures on. An answer that is an empty object gives none, which is not a failure here.
PolicyAnswer policyCall(const std::shared_ptr<TempiApi>& api, const QString& procedure, const JsonObject& parameters) {
    const auto answer = TempiRpc::call(api, procedure, parameters);
    return TempiRpc::objectIfAny(answer, TempiProductivityTolerancePolicy::fromMap);
}

// None stands for both a failed call and an empty answer; a caller that must tell them apart needs
// policyCall.
PolicyAnswer policyRpc(const std::shared_ptr<TempiApi>& api, const QString& procedure, const JsonObject& parameters) {
    return emptyOnFailure(procedure, policyCall(api, procedure, parameters));
}

// A change ready to be sent, so that the forgiving and the strict way send exactly the same thing.
struct ChangeCall {
    QString procedure;
    JsonObject parameters;
};

// One procedure switches both ways; only the flag and the reason recorded with it differ.
ChangeCall modeCall(const QString& workspaceId, bool includeFuture) {
    const char* reason =
        includeFuture ? "Réactivation de la timeline future" : "Comparaison sans les tolérances futures";
    return {u"rpc_set_tolerance_mode_r22a"_s,
            {{"p_workspace_id", workspaceId}, {"p_include_future", includeFuture}, {"p_reason", reason}}};
}

// Zero is sent like any other value. Only the reason changes, to say that the adjustment is being
// stopped.
ChangeCall futureCall(const QString& workspaceId, int additionalSeconds) {
    const char* reason = additionalSeconds == 0 ? "Arrêt prospectif de la tolérance future"
                                                : "Réglage prospectif de la tolérance future";
    return {u"rpc_append_tolerance_future_r22a"_s,
            {{"p_workspace_id", workspaceId}, {"p_additional_seconds", additionalSeconds}, {"p_reason", reason}}};
}

ChangeCall baselineCall(const QString& workspaceId, int seconds) {
    return {u"rpc_set_tolerance_baseline_r22a"_s,
            {{"p_workspace_id", workspaceId}, {"p_seconds", seconds}, {"p_reason", "Réglage productivité globale"}}};
}

// The value is read according to the kind: 300 is a number of seconds for a baseline or a future
// change, but simply true for the mode, where only 0 means false.
ChangeCall callOf(const QString& workspaceId, const ToleranceChange& change) {
    switch (change.kind) {
    case ToleranceChange::Kind::baseline: return baselineCall(workspaceId, change.value);
    case ToleranceChange::Kind::future: return futureCall(workspaceId, change.value);
    case ToleranceChange::Kind::mode: return modeCall(workspaceId, change.value != 0);
    }
    // Reached only by a kind outside the enumerators, since each of them returns above.
    return baselineCall(workspaceId, change.value);
}

PolicyAnswer changeRpc(const std::shared_ptr<TempiApi>& api, const ChangeCall& call) {
    return policyRpc(api, call.procedure, call.parameters);
}

} // namespace

// Without a workspace the parameter is null, and TempiRpc::call leaves it out.
PolicyAnswer fetchTolerancePolicy(const std::shared_ptr<TempiApi>& api, const OptionalText& workspaceId) {
    return policyRpc(api, u"rpc_productivity_tolerance_policy_r22a"_s, {{"p_workspace_id", cleaned(workspaceId)}});
}

PolicyAnswer setFutureToleranceMode(const std::shared_ptr<TempiApi>& api, const QString& workspaceId,
                                    bool includeFuture) {
    return changeRpc(api, modeCall(workspaceId, includeFuture));
}

PolicyAnswer appendFutureTolerance(const std::shared_ptr<TempiApi>& api, const QString& workspaceId,
                                   int additionalSeconds) {
    return changeRpc(api, futureCall(workspaceId, additionalSeconds));
}

PolicyAnswer setToleranceBaseline(const std::shared_ptr<TempiApi>& api, const QString& workspaceId, int seconds) {
    return changeRpc(api, baselineCall(workspaceId, seconds));
}

// The workspace and the change are taken by value, as both are used again after the wait.
Future<TempiProductivityTolerancePolicy> applyToleranceChange(std::shared_ptr<TempiApi> api, QString workspaceId,
                                                              ToleranceChange change) {
    const ChangeCall call = callOf(workspaceId, change);
    std::optional<TempiProductivityTolerancePolicy> changed;
    try {
        changed = co_await policyCall(api, call.procedure, call.parameters);
    } catch (...) {
        // Logged here because policyCall is used without emptyOnFailure, then thrown on so that
        // the caller learns of it too.
        logFailure(u"[TEMPI][TOLERANCE] "_s + call.procedure, Failure::current());
        throw;
    }
    // The test for none comes first, since the workspace can only be read from a policy that
    // exists. This error is thrown outside the try and so is not logged here.
    if (!changed || changed->workspaceId != workspaceId)
        throw StateError(u"%1: the answer does not name the workspace changed"_s.arg(call.procedure));
    co_return *changed;
}

// Needed besides applyToleranceChange, which checks the answer's workspace but not its values. A
// future change of 600 holds when scheduledAdditionalSeconds is 600, whatever the baseline; a mode
// change compares only truth, so 1 and 2 are the same.
bool toleranceChangeHolds(const TempiProductivityTolerancePolicy& policy, const ToleranceChange& change) {
    switch (change.kind) {
    case ToleranceChange::Kind::baseline: return policy.baselineSeconds == change.value;
    case ToleranceChange::Kind::future: return policy.scheduledAdditionalSeconds == change.value;
    case ToleranceChange::Kind::mode: return policy.futureAdjustmentsIncluded == (change.value != 0);
    }
    return false;
}

Future<QList<TempiProductivityToleranceEvent>> fetchToleranceHistory(const std::shared_ptr<TempiApi>& api,
                                                                     const OptionalText& workspaceId) {
    // The rows are read inside the guarded work, so one that cannot be read empties the whole list
    // rather than leaving a gap in it.
    const auto answer = TempiRpc::call(api, u"rpc_productivity_tolerance_history_r22a"_s,
                                       {{"p_workspace_id", cleaned(workspaceId)}, {"p_limit", kHistoryLength}});
    return emptyOnFailure(u"fetchToleranceHistory"_s, TempiRpc::rows(answer, TempiProductivityToleranceEvent::fromMap));
}

Future<std::optional<TempiProductivityToleranceComparison>>
fetchToleranceComparison(const std::shared_ptr<TempiApi>& api, const ComparisonQuery& query) {
    // The workspace is sent as given, while an absent time zone is left out of the call.
    const auto answer = TempiRpc::call(api, u"rpc_productivity_tolerance_comparison_r22a"_s,
                                       {{"p_workspace_id", query.workspaceId},
                                        {"p_start", query.start},
                                        {"p_end", query.end},
                                        {"p_timezone", cleaned(query.timezone)}});
    return emptyOnFailure(u"fetchToleranceComparison"_s,
                          TempiRpc::objectIfAny(answer, TempiProductivityToleranceComparison::fromMap));
}

} // namespace tempi::TempiProductivityToleranceTimelineApi
