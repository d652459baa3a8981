#include "data/api/tempi_shift_attendance_api.h"

#include "data/api/tempi_rpc.h"

namespace tempi::TempiShiftAttendanceApi {

Future<QList<TempiDailySummary>> fetchShiftAttendance(const std::shared_ptr<TempiApi>& api, const Query& query) {
    const auto answer = TempiRpc::callWithNulls(api, u"rpc_shift_attendance_r33p"_s,
                                                {{"p_workspace_id", query.workspaceId},
                                                 {"p_start", query.range.start},
                                                 {"p_end", query.range.end},
                                                 {"p_user_uid", query.userUid},
                                                 {"p_group_id", query.groupId}});
    return TempiRpc::read(answer, [](const Json& rows) {
        QList<TempiDailySummary> shifts;
        shifts.reserve(rows.size());
        for (const Json& row : rows.asArray()) shifts.append(TempiDailySummary::fromMap(row.asObject()));
        return shifts;
    });
}

} // namespace tempi::TempiShiftAttendanceApi
