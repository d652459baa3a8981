/*
 * Reads a workspace's planning and writes changes to it through backend procedures. Cell writes
 * are put in canonical order, cut into batches and sent one after another, and a batch counts as
 * written once its answer echoes the same cells with the same shifts. The reading side parses in
 * the thread pool and then compares the signed-in user with the one who asked. What ties the two
 * sides to the rest of the program is the shared expected-work cache, emptied after writes because
 * its figures derive from the planning.
 */
#include "data/api/tempi_team_schedule_api.h"

#include <QScopeGuard>

#include "backend/write_outcome.h"
#include "core/log.h"
#include "core/numbers.h"
#include "data/api/tempi_rpc.h"
#include "data/tempi_expected_work_cache.h"
#include "data/tempi_limited_team_read_guard.h"

namespace tempi {
namespace {

// Upper bound on the cells in one call; the declaration in the header repeats the figure, so the
// two change together.
constexpr int kLargestBatch = 196;
// Counts the first attempt too: 2 means one repeat at most.
constexpr int kAttemptsPerBatch = 2;

/// Canonical order keeps an agent's writes together.
QList<TempiScheduleBatch> groupedByAgent(const QList<TempiScheduleCellWrite>& canonical) {
    // Compares with the last group only, so it relies on the input being sorted by agent: agents
    // A, A, B give two groups, while A, B, A would give three.
    QList<TempiScheduleBatch> groups;
    for (const TempiScheduleCellWrite& write : canonical) {
        if (groups.isEmpty() || groups.last().first().agentProfileId != write.agentProfileId) groups.emplace_back();
        groups.last().append(write);
    }
    return groups;
}

// A cell lacking any of its four fields, or with a number that does not parse, gives none. The
// caller notices this as a shortfall in its count.
std::optional<TempiScheduleCellWrite> echoedCell(const Json& cell) {
    const auto agent = cell["agent_profile_id"].optText();
    const auto week = parseInt(cell["week_no"].text());
    const auto weekday = parseInt(cell["weekday"].text());
    const auto shift = parseInt(cell["shift_code"].text());
    if (!agent || !week || !weekday || !shift) return std::nullopt;
    return TempiScheduleCellWrite{.agentProfileId = *agent, .weekNo = *week, .weekday = *weekday, .shiftCode = *shift};
}

/// A cell write sets values, so sending it a second time is harmless.
Future<> writeBatch(std::shared_ptr<TempiApi> api, QString workspaceId, TempiScheduleBatch batch) {
    // Built once outside the loop, so a repeat sends exactly the same cells as the first attempt.
    JsonArray cells;
    for (const TempiScheduleCellWrite& write : std::as_const(batch)) cells.append(write.toPayload());

    for (int attempt = 1; attempt <= kAttemptsPerBatch; ++attempt) {
        // Settling turns a failed call into a value, which lets the loop try again instead of
        // leaving with an exception.
        const auto answer = co_await settle(TempiRpc::callWithNulls(
            api, u"rpc_upsert_team_schedule_cells_v16u"_s, {{"p_workspace_id", workspaceId}, {"p_cells", cells}}));
        if (!answer.ok() && attempt < kAttemptsPerBatch) continue;
        // On the last attempt a failed call gets this far, and `value()` throws its own error to
        // the caller. An answer that arrived but does not match falls through to the next attempt.
        if (tempiScheduleBatchResponseMatches(answer.value(), batch)) co_return;
    }
    // Reached only when the last attempt was answered and the echo still did not match.
    throw StateError(u"schedule_batch_response_mismatch"_s);
}

// Logs a backend error by its code and another failure by its kind, leaving the workspace and the
// cells out of the line.
void logScheduleWriteFailure(const Failure& failure) {
    debugLog(u"[TEMPI][API] upsertTeamScheduleCells failed code="_s +
             (failure.is<BackendError>() ? failure.backendCode() : failure.kind()));
}

/// No planning is an answer of nothing: none, an empty object or an empty list. Anything else must be the planning,
/// alone or as the one row of a list, with both its weeks; an answer of another shape did not read, and fails rather
/// than pass for no planning, which would take the weeks on show away.
std::optional<TempiTeamScheduleMatrix> matrixOf(const Json& json) {
    if (json.isNull() || ((json.isObject() || json.isArray()) && json.size() == 0)) return std::nullopt;
    // Only a list of exactly one row is unwrapped. A list of two stays a list and fails the object
    // test below.
    const Json object = json.isArray() && json.size() == 1 ? json.at(0) : json;
    if (!object.isObject() || !object["week1"].isArray() || !object["week2"].isArray())
        throw FormatError(u"Invalid team schedule response."_s);
    return TempiTeamScheduleMatrix::fromMap(object);
}

/// A workspace's planning of 250 agents is some 7,000 cells: it is read in the thread pool. The reading touches nothing
/// that the UI thread changes; an answer that comes back to another signed-in user than the one who asked is dropped.
Future<std::optional<TempiTeamScheduleMatrix>> readMatrix(std::shared_ptr<TempiApi> api, OptionalText asker,
                                                          Future<Json> answer) {
    // The answer is moved on, so that this coroutine keeps no copy of a large document while it
    // waits.
    std::optional<TempiTeamScheduleMatrix> matrix = co_await TempiRpc::readInBackground(std::move(answer), matrixOf);
    // Compared after the reading, so a change of account during the call or during the parsing is
    // caught in one place.
    if (api->client->userId() != asker)
        throw BackendError(BackendCode::kInsufficientPrivilege.toString(), u"team_schedule_user_changed"_s);
    co_return matrix;
}

/// As `changesPlanning`, its failure passed on. A write whose answer was lost may have changed the planning too.
Future<> appliesToPlanning(QString operation, Future<Json> write) {
    // The outcome is held back rather than thrown, since the cache has to be emptied before a
    // failure goes on to the caller.
    const auto written = co_await settle(TempiRpc::logged(operation, write));
    if (written.ok() || writeFailureOf(written.failure()) == WriteFailure::notConfirmed)
        TempiExpectedWorkCache::invalidate();
    // Rethrows the held failure; after a success it does nothing.
    written.value();
}

Future<bool> changesPlanning(QString operation, Future<Json> write) {
    const bool written = co_await TempiRpc::succeeds(operation, write);
    if (written) TempiExpectedWorkCache::invalidate();
    co_return written;
}

} // namespace

// Packs whole agents into a batch while they fit. Groups of 150, 60 and 200 cells give batches of
// 150, 60, 196 and 4: 150 + 60 exceeds 196, so the second agent opens a new batch, and the third
// opens another and overflows it. A following agent with 10 cells would join the 4. No writes give
// no batches.
QList<TempiScheduleBatch> tempiScheduleWriteBatches(const QList<TempiScheduleCellWrite>& writes) {
    QList<TempiScheduleBatch> batches;
    for (const TempiScheduleBatch& group : groupedByAgent(tempiCanonicalScheduleWrites(writes))) {
        // The emptiness test comes first because `last()` needs an element. An agent with more
        // than 196 cells also starts on a fresh batch, which keeps its number of pieces as low as
        // possible.
        if (batches.isEmpty() || batches.last().size() + group.size() > kLargestBatch) batches.emplace_back();
        for (const TempiScheduleCellWrite& write : group) {
            // Comes into play only for an agent whose own cells exceed the limit; smaller groups
            // were given enough room above.
            if (batches.last().size() == kLargestBatch) batches.emplace_back();
            batches.last().append(write);
        }
    }
    return batches;
}

// The count, the list length and the cells themselves must all agree. The order of the echoed
// cells does not matter, as both sides are compared as hashes by cell key.
bool tempiScheduleBatchResponseMatches(const Json& answer, const TempiScheduleBatch& batch) {
    const Json& cells = answer["cells"];
    if (parseInt(answer["updated_count"].text()) != batch.size() || !cells.isArray() || cells.size() != batch.size())
        return false;

    QHash<QString, int> sent;
    for (const TempiScheduleCellWrite& write : batch) sent.insert(write.cellKey(), write.shiftCode);
    QHash<QString, int> echoed;
    for (const Json& cell : cells.items()) {
        if (const auto echo = echoedCell(cell)) echoed.insert(echo->cellKey(), echo->shiftCode);
    }
    // A repeated key or an unreadable cell leaves the hash smaller than the list, so the size test
    // refuses both. For the same reason a batch that held one cell twice could never match;
    // batches are expected to have distinct keys.
    return echoed.size() == cells.size() && echoed == sent;
}

namespace TempiTeamScheduleApi {

Future<std::optional<TempiTeamScheduleMatrix>> fetchTeamScheduleMatrix(std::shared_ptr<TempiApi> api,
                                                                       MatrixQuery query) {
    // Taken before the first suspension, so that it names the user who asked and not one who
    // signed in during the wait.
    const OptionalText asker = api->client->userId();
    if (co_await tempiSkipLimitedTeamRead(api->client, {.workspaceId = query.workspaceId})) co_return std::nullopt;
    // Not kept here, so that the answer is freed in the pool once read.
    auto answer = TempiRpc::call(api, u"rpc_get_team_schedule_matrix"_s,
                                 {{"p_workspace_id", cleaned(query.workspaceId)},
                                  {"p_for_date", query.date},
                                  {"p_show_two_weeks", query.showTwoWeeks}});
    co_return co_await TempiRpc::logged(u"fetchTeamScheduleMatrix"_s, readMatrix(api, asker, std::move(answer)));
}

Future<bool> upsertTeamScheduleCells(std::shared_ptr<TempiApi> api, QString workspaceId,
                                     QList<TempiScheduleCellWrite> cells) {
    // The failure has already been logged by the callee; here it is reduced to false.
    const auto written = co_await settle(writeTeamScheduleCells(std::move(api), std::move(workspaceId), cells));
    co_return written.ok();
}

Future<> writeTeamScheduleCells(std::shared_ptr<TempiApi> api, QString workspaceId,
                                QList<TempiScheduleCellWrite> cells) {
    const QList<TempiScheduleBatch> batches = tempiScheduleWriteBatches(cells);
    // Returns before the guard below exists, so a call with nothing to write leaves the cache as
    // it is.
    if (batches.isEmpty()) co_return;

    // Even an unconfirmed write may have changed cells.
    const auto invalidate = qScopeGuard([] { TempiExpectedWorkCache::invalidate(); });
    try {
        // Batches go out strictly in turn. The first failure ends the loop, so later batches are
        // not sent, and the guard empties the cache on that way out too.
        for (const TempiScheduleBatch& batch : batches) co_await writeBatch(api, workspaceId, batch);
    } catch (...) {
        logScheduleWriteFailure(Failure::current());
        throw;
    }
}

// Not a coroutine: the arguments are read from the references before it returns, so `anchor` need
// not outlive the call.
Future<> setScheduleRotationAnchor(const std::shared_ptr<TempiApi>& api, const RotationAnchor& anchor) {
    return appliesToPlanning(u"setScheduleRotationAnchor"_s,
                             TempiRpc::call(api, u"rpc_set_schedule_rotation_anchor"_s,
                                            {{"p_workspace_id", anchor.workspaceId},
                                             {"p_rotation_anchor_date", anchor.anchorDate},
                                             {"p_rotation_anchor_week", anchor.anchorWeekNo}}));
}

Future<> upsertShiftTemplate(const std::shared_ptr<TempiApi>& api, const ShiftTemplateWrite& shift) {
    const auto write = TempiRpc::call(api, u"rpc_upsert_shift_template"_s,
                                      {{"p_workspace_id", shift.workspaceId},
                                       {"p_code", shift.code},
                                       {"p_label", shift.label},
                                       {"p_start_time", shift.startTime},
                                       {"p_end_time", shift.endTime},
                                       {"p_pause_minutes", shift.pauseMinutes}});
    return appliesToPlanning(u"upsertShiftTemplate"_s, write);
}

namespace {

// Shared by the two functions below, which send the same request and differ in how they report a
// failure: one as false, the other by passing it on.
Future<Json> callSync(const std::shared_ptr<TempiApi>& api, const OptionalText& workspaceId) {
    return TempiRpc::call(api, u"rpc_sync_crewpod_agents_to_tempi_profiles"_s,
                          {{"p_workspace_id", cleaned(workspaceId)}});
}

} // namespace

Future<bool> syncCrewpodAgentsToTempiProfiles(const std::shared_ptr<TempiApi>& api, const OptionalText& workspaceId) {
    return changesPlanning(u"syncCrewpodAgents"_s, callSync(api, workspaceId));
}

Future<> syncCrewpodAgents(const std::shared_ptr<TempiApi>& api, const OptionalText& workspaceId) {
    return appliesToPlanning(u"syncCrewpodAgents"_s, callSync(api, workspaceId));
}

} // namespace TempiTeamScheduleApi
} // namespace tempi
