#include "data/api/tempi_shift_attendance_api.h"

#include "data/api/tempi_rpc.h"

namespace tempi::TempiShiftAttendanceApi {
namespace {

/// The rows read in the thread pool. A row without a day takes today's, which the program's clock gives: the clock
/// belongs to the UI thread, so such rows are kept aside and read once the answer is back.
struct PooledRows {
    QList<TempiDailySummary> shifts;
    QList<std::pair<qsizetype, Json>> undated;
};

PooledRows readRows(const Json& answer) {
    const JsonArray rows = answer.asArray();
    PooledRows read;
    read.shifts.reserve(rows.size());
    for (const Json& row : rows) {
        const Json object = row.asObject();
        if (object["day"].optDate()) {
            read.shifts.append(TempiDailySummary::fromMap(object));
        } else {
            read.undated.append({read.shifts.size(), object});
            read.shifts.append(TempiDailySummary{});
        }
    }
    return read;
}

/// An answer that comes back to another signed-in user than the one who asked is not theirs to see.
void requireSameUser(const std::shared_ptr<TempiApi>& api, const OptionalText& asker) {
    if (api->client->userId() != asker)
        throw BackendError(BackendCode::kInsufficientPrivilege.toString(), u"shift_attendance_user_changed"_s);
}

/// A large team's calendar has ten thousand rows, some 12 ms of reading: they are read in the thread pool.
Future<QList<TempiDailySummary>> readShifts(std::shared_ptr<TempiApi> api, OptionalText asker, Future<Json> answer) {
    PooledRows read = co_await TempiRpc::readInBackground(std::move(answer), readRows);
    requireSameUser(api, asker);
    for (const auto& [index, row] : std::as_const(read.undated)) read.shifts[index] = TempiDailySummary::fromMap(row);
    co_return std::move(read.shifts);
}

} // namespace

Future<QList<TempiDailySummary>> fetchShiftAttendance(const std::shared_ptr<TempiApi>& api, const Query& query) {
    const OptionalText asker = api->client->userId();
    const auto answer = TempiRpc::callWithNulls(api, u"rpc_shift_attendance_r33p"_s,
                                                {{"p_workspace_id", query.workspaceId},
                                                 {"p_start", query.range.start},
                                                 {"p_end", query.range.end},
                                                 {"p_user_uid", query.userUid},
                                                 {"p_group_id", query.groupId}});
    return readShifts(api, asker, answer);
}

} // namespace tempi::TempiShiftAttendanceApi
