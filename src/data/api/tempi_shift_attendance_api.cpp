#include "data/api/tempi_shift_attendance_api.h"

#include "core/clock.h"
#include "data/api/tempi_rpc.h"

namespace tempi::TempiShiftAttendanceApi {
namespace {

/// A large team's calendar has ten thousand rows, which read in one go would freeze the window.
constexpr qsizetype kRowsPerTurn = 1000;

Future<QList<TempiDailySummary>> readShifts(Future<Json> answer) {
    const JsonArray rows = (co_await answer).asArray();
    QList<TempiDailySummary> shifts;
    shifts.reserve(rows.size());
    for (const Json& row : rows) {
        shifts.append(TempiDailySummary::fromMap(row.asObject()));
        if (shifts.size() % kRowsPerTurn == 0) co_await delay(0s);
    }
    co_return shifts;
}

} // namespace

Future<QList<TempiDailySummary>> fetchShiftAttendance(const std::shared_ptr<TempiApi>& api, const Query& query) {
    const auto answer = TempiRpc::callWithNulls(api, u"rpc_shift_attendance_r33p"_s,
                                                {{"p_workspace_id", query.workspaceId},
                                                 {"p_start", query.range.start},
                                                 {"p_end", query.range.end},
                                                 {"p_user_uid", query.userUid},
                                                 {"p_group_id", query.groupId}});
    return readShifts(answer);
}

} // namespace tempi::TempiShiftAttendanceApi
