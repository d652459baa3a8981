// The caller's settings, the runtime policy with its tolerance, and the fraud settings.

#include "sandbox/procedures/settings.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

constexpr int kMostToleranceSeconds = 300;

// Each procedure that needs this right calls it first, so a denied call has changed nothing.
void requirePlatformOwner(const Call& call) {
    if (!call.user().isInternalOwner()) deny();
}

JsonArray ownSettings(Call& call) {
    return {JsonObject{{"user_uid", call.user().uid}, {"timezone", call.workspace().timezone}}};
}

Json runtimePolicy(Call& call) {
    // The result is dropped, since the policy is one for all workspaces; the call only makes sure
    // that the workspace is resolved.
    call.workspace();
    return JsonArray{call.state<SettingsPolicies>().runtime};
}

Json globalRuntimePolicy(Call& call) {
    requirePlatformOwner(call);
    return runtimePolicy(call);
}

Json saveGlobalRuntimePolicy(Call& call) {
    requirePlatformOwner(call);
    // Merges the payload into the policy: keys that it doesn't name keep their values.
    call.state<SettingsPolicies>().runtime.setAll(call["p_payload"].asObject());
    return runtimePolicy(call);
}

/// For the platform it states those of the caller's workspace, which the figures read without a workspace carry.
Json toleranceSettings(Call& call) {
    zoneOf(call);
    const Workspace& workspace = call.workspace();
    // The values are read from the workspace in either case. Only `setting_source` depends on
    // whether the call named one.
    return JsonArray{JsonObject{{"configured_tolerance_seconds", workspace.toleranceSeconds},
                                {"apply_to_history", call.state<SettingsPolicies>().toleranceAppliesToHistory},
                                {"settings_revision", workspace.settingsRevision},
                                {"algorithm_version", "r22a.v1"},
                                {"setting_source", call["p_workspace_id"].isNull() ? "platform" : "workspace"}}};
}

Json savePlatformTolerance(Call& call) {
    requirePlatformOwner(call);
    const int seconds = call["p_tolerance_seconds"].asInteger();
    // Both ends are accepted: 0 and 300 pass, 301 is refused. The check precedes the first write,
    // so a refused value leaves the workspaces as they were.
    if (seconds < 0 || seconds > kMostToleranceSeconds) refuse("22023", "invalid_tolerance");
    call.state<SettingsPolicies>().toleranceAppliesToHistory = call["p_apply_to_history"].asBool();
    // The platform's tolerance is kept as a copy in each workspace. The revision rises even if the
    // value is the same, and `touch` comes after both changes so that it meets the new state.
    for (Workspace& workspace : call.company().workspaces) {
        workspace.toleranceSeconds = seconds;
        ++workspace.settingsRevision;
        call.company().touch(workspace);
    }
    return toleranceSettings(call);
}

Json fraudSettings(Call& call) {
    const JsonObject usual{{"fraud_detection_enabled", true},
                           {"fraud_min_consecutive_minutes", 5},
                           {"fraud_exclude_low_confidence_from_bonus", true},
                           {"fraud_compare_personal_baseline", true},
                           {"fraud_compare_benchmark_baseline", true}};
    // The defaults serve only a workspace that has saved nothing. A saved payload is returned as
    // it is, without defaults filled in: one that holds only `fraud_detection_enabled` gives back
    // that single column.
    return JsonArray{call.state<SettingsPolicies>().fraudByWorkspace.value(call.workspace().id, usual)};
}

Json saveFraudSettings(Call& call) {
    const JsonObject payload = call["p_payload"].asObject();
    // Replaces the earlier settings as a whole, unlike the runtime policy, so the payload has to
    // carry each setting that should remain.
    call.state<SettingsPolicies>().fraudByWorkspace[call.ownedWorkspace().id] = payload;
    return fraudSettings(call);
}

const Table kSettings{"tempi_api.settings", ownSettings};
const Procedure kPolicy{"rpc_get_runtime_policy", "", runtimePolicy};
const Procedure kGlobalPolicy{"rpc_get_global_runtime_policy", "", globalRuntimePolicy};
const Procedure kSaveGlobalPolicy{"rpc_upsert_global_runtime_policy", "p_payload", saveGlobalRuntimePolicy};
const Procedure kTolerance{"rpc_productivity_tolerance_settings_r17p", "p_workspace_id p_local_day p_timezone",
                           toleranceSettings};
const Procedure kSaveTolerance{"rpc_upsert_productivity_tolerance_r17p",
                               "p_workspace_id p_tolerance_seconds p_apply_to_history p_clear_workspace_override",
                               savePlatformTolerance};
const Procedure kFraudSettings{"rpc_get_fraud_settings", "", fraudSettings};
const Procedure kSaveFraudSettings{"rpc_save_fraud_settings", "p_payload", saveFraudSettings};

} // namespace
} // namespace tempi::sandbox
