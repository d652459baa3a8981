// The productivity tolerance and its timeline. The company's figures tolerate nothing, so no setting moves them.

#include "sandbox/procedures/tolerance.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/management.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

using Step = ToleranceStep;
using Timeline = ToleranceTimeline;
using Timelines = ToleranceTimelines;

Timeline& timelineOf(const Call& call) {
    return call.state<Timelines>().byWorkspace[call.workspace().id];
}

Json policy(Call& call) {
    const Workspace& workspace = call.workspace();
    const Timeline& timeline = timelineOf(call);
    JsonObject answer = envelopeOf(call);
    answer.setAll({{"workspace_name", workspace.name},
                   {"baseline_seconds", workspace.toleranceSeconds},
                   {"future_adjustments_included", timeline.includesFuture},
                   {"timeline_revision", workspace.settingsRevision}});
    if (timeline.steps.isEmpty()) return answer;
    return answer.setAll({{"scheduled_additional_seconds", timeline.steps.first().additionalSeconds},
                          {"scheduled_effective_from", timestampOf(timeline.steps.first().effectiveFrom())}});
}

Json revised(Call& call) {
    ++call.workspace().settingsRevision;
    call.company().touch(call.workspace());
    return policy(call);
}

Json setMode(Call& call) {
    call.requireOwner();
    timelineOf(call).includesFuture = call["p_include_future"].asBool();
    return revised(call);
}

Json appendStep(Call& call) {
    const int revision = call.ownedWorkspace().settingsRevision + 1;
    timelineOf(call).steps.prepend(
        {revision, int(numberWithin(call["p_additional_seconds"], 0, kBucketSeconds)), presentMinute()});
    return revised(call);
}

Json setBaseline(Call& call) {
    call.ownedWorkspace().toleranceSeconds = int(numberWithin(call["p_seconds"], 0, kBucketSeconds));
    return revised(call);
}

Json history(Call& call) {
    JsonArray rows;
    std::optional<Epoch> replacedAt;
    for (const Step& step : timelineOf(call).steps.mid(0, call["p_limit"].asInteger())) {
        rows.append(JsonObject{{"revision", step.revision},
                               {"additional_seconds", step.additionalSeconds},
                               {"recorded_at", timestampOf(step.recordedAt)},
                               {"effective_from", timestampOf(step.effectiveFrom())},
                               {"effective_to", timestampOrNull(replacedAt)},
                               {"is_pending", step.effectiveFrom() > presentMinute()}});
        replacedAt = step.effectiveFrom();
    }
    return rows;
}

Json comparison(Call& call) {
    const DateRange days = datesOf(call);
    const QList<const Member*> members = call.members();
    Totals totals;
    for (const Member* member : members)
        totals += totalsOf(call.company().activity(*member, spanOf(days.start, days.end, zoneOf(call))));

    JsonObject answer{{"period_start", days.start},
                      {"period_end", days.end},
                      {"member_count", members.size()},
                      {"future_adjustments_included", timelineOf(call).includesFuture},
                      {"future_advantage_seconds", 0}};
    for (const QString& reading : {u"raw"_s, u"baseline"_s, u"recorded"_s, u"effective"_s}) {
        answer.setAll({{reading + u"_productive_seconds"_s, totals.productive},
                       {reading + u"_active_seconds"_s, totals.active()}});
    }
    return answer;
}

const Procedure kPolicy{"rpc_productivity_tolerance_policy_r22a", "p_workspace_id?", policy};
const Procedure kMode{"rpc_set_tolerance_mode_r22a", "p_workspace_id p_include_future p_reason", setMode};
const Procedure kAppend{"rpc_append_tolerance_future_r22a", "p_workspace_id p_additional_seconds p_reason", appendStep};
const Procedure kBaseline{"rpc_set_tolerance_baseline_r22a", "p_workspace_id p_seconds p_reason", setBaseline};
const Procedure kHistory{"rpc_productivity_tolerance_history_r22a", "p_workspace_id? p_limit", history};
const Procedure kComparison{"rpc_productivity_tolerance_comparison_r22a", "p_workspace_id p_start p_end p_timezone?",
                            comparison};

} // namespace
} // namespace tempi::sandbox
