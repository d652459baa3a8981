// Manual changes to a member's timeline.

#include "core/text.h"
#include "sandbox/company/dice.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

struct AdjustmentIds {
    Dice dice{0xad};
};

Member& adjustableMember(const Call& call, JsonKey parameter) {
    if (call.user().account != Account::teamManager) call.requireOwner();
    return call.member(parameter);
}

/// Time added for "all" platforms is booked on the computer, so that the platforms still add up.
Adjustment adjustmentOf(const Call& call, const Member& member, const Json& start, const Json& end) {
    const Span span{epochOf(start.asInstant()), epochOf(end.asInstant())};
    const auto kind = timeKindNamed(call["p_classification"].asString());
    if (span.isEmpty() || !kind) refuse("22023", "invalid_adjustment");
    return {.id = call.state<AdjustmentIds>().dice.uuid(),
            .userUid = member.userUid,
            .span = span,
            .kind = kind,
            .platform = call["p_source_platform"] == "android" ? Platform::android : Platform::windows,
            .description = call["p_description"].text(),
            .operationId = call["p_operation_id"].text()};
}

/// Takes a manual addition back, or erases a recorded segment. Gives the time that it covered.
Span removeSegment(Company& company, const Member& member, const QString& id) {
    const auto manual = std::ranges::find_if(
        company.adjustments, [&](const Adjustment& each) { return each.id == id && each.userUid == member.userUid; });
    if (manual != company.adjustments.end())
        return company.adjustments.takeAt(manual - company.adjustments.begin()).span;

    const Epoch origin = timeOfId(id);
    QList<Segment> pieces = company.activity(member, {origin, origin + kDay});
    pieces.removeIf([&](const Segment& segment) { return segment.isManual() || segment.origin != origin; });
    if (!isTimedIdOf(id, member.memberId) || pieces.isEmpty()) refuse("P0002", "segment_not_found");
    for (const Segment& piece : std::as_const(pieces))
        company.adjustments.append({.userUid = member.userUid, .span = piece.span});
    return {pieces.first().span.begin, pieces.last().span.end};
}

JsonObject receiptOf(const Call& call, const Member& member, const QList<Span>& changed) {
    call.company().touch(member);
    QList<QDate> days;
    for (const Span span : changed) days.append(daysOf(span, zoneOf(call)).days());
    return {{"ok", true}, {"affected_days", sortedDistinct(days)}, {"source_platform", call["p_source_platform"]}};
}

Json saveAdjustment(Call& call) {
    const Member& member = adjustableMember(call, "p_target_ref");
    const QString action = call["p_action"].asString();
    if (!isOneOf(action, {u"add", u"edit", u"delete"})) refuse("22023", "invalid_action");
    const auto added =
        action == u"delete" ? std::nullopt : std::optional(adjustmentOf(call, member, call["p_start"], call["p_end"]));

    QList<Span> changed;
    if (action != u"add") changed.append(removeSegment(call.company(), member, call["p_segment_id"].asString()));
    if (added) {
        call.company().adjustments.append(*added);
        changed.append(added->span);
    }
    return receiptOf(call, member, changed);
}

Json addBatch(Call& call) {
    const Member& member = adjustableMember(call, "p_user_uid");
    const QString operationId = call["p_operation_id"].asString();
    QList<Adjustment> batch = call.company().adjustments;
    batch.removeIf([&](const Adjustment& each) { return each.operationId != operationId; });
    const bool repeated = !batch.isEmpty();
    if (!repeated) {
        for (const Json& interval : call["p_intervals"].asArray())
            batch.append(adjustmentOf(call, member, interval["start_at"], interval["end_at"]));
        call.company().adjustments.append(batch);
    }

    QStringList ids;
    QList<Span> changed;
    for (const Adjustment& adjustment : std::as_const(batch)) {
        ids.append(adjustment.id);
        changed.append(adjustment.span);
    }
    return receiptOf(call, member, changed)
        .setAll({{"operation_id", operationId},
                 {"interval_count", ids.size()},
                 {"manual_segment_ids", ids},
                 {"idempotent", repeated}});
}

/// Performance is computed at each read, so there is only the months to confirm.
Json refreshPerformance(Call& call) {
    QList<QDate> months;
    for (const Json& day : call["p_affected_days"].asArray()) months.append(startOfMonth(day.asDate()));
    return JsonObject{
        {"ok", true}, {"workspace_id", call.workspace().id}, {"refreshed_months", sortedDistinct(months)}};
}

const Procedure kSave{"rpc_save_timeline_adjustment_r30b",
                      "p_action p_workspace_id? p_segment_id? p_target_ref p_start p_end p_classification "
                      "p_description? p_source_type p_source_platform",
                      saveAdjustment};
const Procedure kAddBatch{"rpc_add_timeline_adjustment_batch_r29a",
                          "p_workspace_id p_user_uid p_operation_id p_intervals p_classification p_source_platform "
                          "p_timezone p_description",
                          addBatch};
const Procedure kRefresh{"rpc_refresh_performance_after_timeline_r33o", "p_workspace_id p_affected_days p_timezone",
                         refreshPerformance};

} // namespace
} // namespace tempi::sandbox
