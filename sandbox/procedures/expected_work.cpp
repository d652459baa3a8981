// What the planning expects of each member on each day of the zone asked for: the planned work that lies within
// that day, whichever day its shift began on.

#include "sandbox/frame/registry.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

constexpr int kLongestRange = 62;
constexpr double kPercentPerPoint = 5;

Json expectedWork(Call& call) {
    const Workspace& workspace = call.workspace();
    const DateRange range = datesOf(call);
    if (range.dayCount() > kLongestRange) refuse("22023", "invalid_period");
    const QString zone = zoneOf(call);

    JsonArray rows;
    for (const Member* member : namedMembers(call)) {
        for (const QDate day : range.days()) {
            const qint64 planned = call.company().plannedSeconds(*member, spanOf(day, zone));
            rows.append(
                JsonObject{{"workspace_id", workspace.id},
                           {"user_uid", member->userUid},
                           {"local_day", day},
                           {"timezone", call["p_timezone"]},
                           {"expected_work_seconds", planned},
                           {"expected_work_source", planned > 0 ? "rotation" : "rotation_day_off"},
                           {"green_threshold_pct", kPercentPerPoint * workspace.thresholdNoteFor(member->salaryFcfa)},
                           {"threshold_source", "monthly_policy"}});
        }
    }
    return rows;
}

const Procedure kExpectedWork{"rpc_expected_work_range_r32c", "p_workspace_id p_user_uids p_start p_end p_timezone",
                              expectedWork};

} // namespace
} // namespace tempi::sandbox
