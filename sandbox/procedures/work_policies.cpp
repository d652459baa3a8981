// A workspace's standard hours, its capture policy and its owner's reference day. The planning outranks the hours.

#include "sandbox/procedures/work_policies.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/management.h"

namespace tempi::sandbox {
namespace {

constexpr int kPrincipalOwnerMinutes = 14 * 60;

WorkPolicies& policiesOf(const Call& call) {
    return call.state<AllWorkPolicies>().byWorkspace[call.workspace().id];
}

JsonObject schedulePolicy(const Call& call) {
    return envelopeOf(call).set("timezone", call.workspace().timezone).setAll(policiesOf(call).schedule);
}

Json scheduleBundle(Call& call) {
    QList<JsonObject> overrides;
    const auto& all = policiesOf(call).overrides;
    for (const Member* member : call.members())
        if (all.contains(member->userUid)) overrides.append(all[member->userUid]);
    return envelopeOf(call).setAll({{"policy", schedulePolicy(call)}, {"overrides", overrides}});
}

/// These writes name their workspace inside the payload.
Call ownersCallOn(const Call& call) {
    call.requireOwner();
    return {call.sandbox(), &call.user(), JsonObject{{"p_workspace_id", call["p_payload"]["workspace_id"].asString()}}};
}

JsonObject stampedPayload(const Call& call) {
    return JsonObject(call["p_payload"].asObject())
        .setAll({{"updated_by", call.user().uid}, {"updated_at", timestampOf(presentMinute())}});
}

Json saveSchedule(Call& call) {
    const Call scoped = ownersCallOn(call);
    policiesOf(scoped).schedule = stampedPayload(call);
    return schedulePolicy(scoped);
}

Json saveOverride(Call& call) {
    const Call scoped = ownersCallOn(call);
    const Member& member = workspaceMember(scoped, call["p_payload"].firstOf({"employee_user_id", "employee_id"}));
    return policiesOf(scoped).overrides[member.userUid] = stampedPayload(call);
}

Json capturePolicy(Call& call) {
    return JsonArray{envelopeOf(call).set("scope_hash", call.workspace().id).setAll(policiesOf(call).capture)};
}

Json saveCapturePolicy(Call& call) {
    call.requireOwner();
    JsonObject& capture = policiesOf(call).capture;
    const int generation = capture["generation"].integer() + 1;
    capture.setAll(call["p_payload"].asObject()).set("generation", generation);
    return capturePolicy(call);
}

Json ownerReference(Call& call) {
    if (!call.user().isOwner()) return {};
    int longestDay = 0;
    for (const Member* member : call.members()) {
        if (const auto shift = call.company().shiftOn(*member, call["p_day"].asDate()))
            longestDay = std::max(longestDay, shift->hours.workMinutes());
    }
    const bool principal = call.user().isInternalOwner();
    return JsonObject{{"revision", policiesOf(call).ownerRevision},
                      {"custom_minutes", policiesOf(call).ownerMinutes},
                      {"default_minutes", principal ? kPrincipalOwnerMinutes : longestDay},
                      {"default_source", principal ? "app_owner_default" : "planned_maximum"}};
}

Json saveOwnerReference(Call& call) {
    call.requireOwner();
    WorkPolicies& policies = policiesOf(call);
    const Json& minutes = call["p_custom_minutes"];
    if (call["p_revision"] != policies.ownerRevision) refuse("40001", "owner_reference_revision_conflict");
    policies.ownerMinutes =
        minutes.isNull() ? std::nullopt : std::optional(int(numberWithin(minutes, 1, double(kDay) / kMinute)));
    ++policies.ownerRevision;
    return ownerReference(call);
}

const Procedure kSchedule{"tempi_api.tempi_workspace_schedule_get_v1", "p_workspace_id?", scheduleBundle};
const Procedure kSaveSchedule{"tempi_api.tempi_workspace_schedule_upsert_v1", "p_payload", saveSchedule};
const Procedure kSaveOverride{"tempi_api.tempi_employee_schedule_override_upsert_v1", "p_payload", saveOverride};
const Procedure kCapture{"rpc_get_workspace_capture_policy", "p_workspace_id", capturePolicy};
const Procedure kSaveCapture{"rpc_upsert_workspace_capture_policy", "p_workspace_id p_payload", saveCapturePolicy};
const Procedure kReference{"rpc_owner_work_reference_r32i", "p_workspace_id p_day", ownerReference};
const Procedure kSaveReference{"rpc_save_owner_work_reference_r32i", "p_workspace_id p_day p_custom_minutes p_revision",
                               saveOwnerReference};

} // namespace
} // namespace tempi::sandbox
