/*
 * Turns a planning edit into an operation that holds the matrix before it, the matrix to show at
 * once and a closure that saves it. Building an operation sends nothing; the backend is called
 * when persist runs, possibly much later in a queue, so the closures own copies of what they need.
 * Actions on cells become lists of cell writes, while overtime actions go to a policy call of
 * their own. A persist that gives false means that the edit was not confirmed.
 */
#include "viewmodel/tempi_planning_operations.h"

#include "core/clock.h"
#include "data/api/tempi_bonus_api.h"
#include "data/api/tempi_team_schedule_api.h"

namespace tempi {
namespace {

// An agent without an override gives an empty optional, which is not the same as any link mode.
std::optional<TempiScheduleLinkMode> modeOf(const TempiScheduleLinkModes& overrides, const QString& agent) {
    const auto found = overrides.constFind(agent);
    return found == overrides.constEnd() ? std::nullopt : std::optional(*found);
}

// These actions can be gathered into one list of cell writes; the others go through
// tempiPersistAgentAction agent by agent.
bool writesCells(TempiScheduleAgentAction action) {
    return action == TempiScheduleAgentAction::fixedWeek || action == TempiScheduleAgentAction::mixedWeek ||
           action == TempiScheduleAgentAction::dayOnly || action == TempiScheduleAgentAction::nightOnly;
}

Future<bool> persistBulkAgentAction(TempiScheduleAgentAction action, TempiTeamScheduleMatrix matrix,
                                    TempiScheduleLinkModes overrides, QList<TempiScheduleWeekRow> rows,
                                    std::shared_ptr<TempiService> service) {
    if (writesCells(action)) {
        QList<TempiScheduleCellWrite> writes;
        // The writes of the rows are gathered first and sent in one call, each row worked out
        // under its own agent's override. If no row yields a write the result is false, as for any
        // empty list.
        for (const TempiScheduleWeekRow& row : rows)
            writes += tempiAgentScheduleActionWrites(action, matrix, row, modeOf(overrides, row.agentProfileId));
        co_return co_await tempiPersistScheduleWrites(service, matrix.workspace.id, writes);
    }
    // One agent's refusal does not stop the others.
    bool all = true;
    for (const TempiScheduleWeekRow& row : rows) {
        // settle turns a failure into a value, so the loop goes on. If the second of three rows
        // fails, the third is still sent and the result is false.
        const Settled<bool> one = co_await settle(
            tempiPersistAgentAction(action, matrix, modeOf(overrides, row.agentProfileId), row, service));
        all = all && one.ok() && one.value();
    }
    co_return all;
}

} // namespace

Future<bool> tempiPersistScheduleWrites(std::shared_ptr<TempiService> service, QString workspaceId,
                                        QList<TempiScheduleCellWrite> writes) {
    // Nothing to send counts as not saved, so the caller treats the edit as failed and no request
    // is made.
    if (writes.isEmpty()) co_return false;
    co_return co_await TempiTeamScheduleRepository::upsertTeamScheduleCells(service->api(), workspaceId, writes);
}

TempiScheduleOperation tempiBulkCellOperation(const QList<TempiScheduleCellKey>& keys,
                                              const TempiTeamScheduleMatrix& matrix,
                                              const TempiScheduleLinkModes& overrides,
                                              const std::shared_ptr<TempiService>& service, int shiftCode,
                                              int preferredWeek) {
    TempiScheduleEdit edit = tempiBulkCellEdit(keys, matrix, overrides, shiftCode, preferredWeek);
    // The closure copies the writes and the workspace id, not the whole matrix, so it stays valid
    // after edit is gone. The writes are fixed here and are not worked out again when persist
    // runs.
    return {.base = std::move(edit.base),
            .optimistic = std::move(edit.optimistic),
            .persist = [service, workspace = matrix.workspace.id,
                        writes = edit.writes] { return tempiPersistScheduleWrites(service, workspace, writes); },
            .mutationKey = edit.mutationKey,
            .failureMessage = kTempiBulkCellsFailed};
}

TempiScheduleOperation tempiAgentOperation(TempiScheduleAgentAction action, const TempiTeamScheduleMatrix& matrix,
                                           std::optional<TempiScheduleLinkMode> modeOverride,
                                           const TempiScheduleWeekRow& row,
                                           const std::shared_ptr<TempiService>& service) {
    // The closure copies its arguments, and its writes are derived from the matrix before the
    // edit, not from the optimistic one.
    return {.base = matrix,
            .optimistic = tempiOptimisticAgentAction(matrix, row, action, modeOverride),
            .persist = [=] { return tempiPersistAgentAction(action, matrix, modeOverride, row, service); },
            .mutationKey = tempiAgentActionMutationKey(matrix.workspace.id, row.agentProfileId, action, modeOverride),
            .failureMessage = kTempiAgentActionFailed};
}

TempiScheduleOperation tempiBulkAgentOperation(TempiScheduleAgentAction action, const TempiTeamScheduleMatrix& matrix,
                                               const TempiScheduleLinkModes& overrides,
                                               const QList<TempiScheduleWeekRow>& rows,
                                               const std::shared_ptr<TempiService>& service) {
    // Each row is applied to the result of the row before it, so the edits add up. Starting from
    // the original matrix each time would keep only the last row's edit.
    TempiTeamScheduleMatrix optimistic = matrix;
    for (const TempiScheduleWeekRow& row : rows)
        optimistic = tempiOptimisticAgentAction(optimistic, row, action, modeOf(overrides, row.agentProfileId));
    // base and the closure both use the untouched matrix, so a rollback and the writes start from
    // the same state.
    return {.base = matrix,
            .optimistic = std::move(optimistic),
            .persist = [=] { return persistBulkAgentAction(action, matrix, overrides, rows, service); },
            .mutationKey = tempiBulkAgentActionMutationKey(matrix.workspace.id, action, rows, overrides),
            .failureMessage = kTempiBulkAgentActionFailed};
}

// Sends one agent's action by the route its kind needs: cell writes for the week and shift
// actions, the policy call for overtime.
Future<bool> tempiPersistAgentAction(TempiScheduleAgentAction action, TempiTeamScheduleMatrix matrix,
                                     std::optional<TempiScheduleLinkMode> modeOverride, TempiScheduleWeekRow row,
                                     std::shared_ptr<TempiService> service) {
    switch (action) {
    case TempiScheduleAgentAction::fixedWeek:
    case TempiScheduleAgentAction::mixedWeek:
        // The week mode is written as asked, whatever the agent's override.
        co_return co_await tempiPersistScheduleWrites(service, matrix.workspace.id,
                                                      tempiAgentScheduleActionWrites(action, matrix, row));
    case TempiScheduleAgentAction::dayOnly:
    case TempiScheduleAgentAction::nightOnly:
        // Here the override does count, unlike in the week modes above, since it takes part in
        // working out the cells.
        co_return co_await tempiPersistScheduleWrites(
            service, matrix.workspace.id, tempiAgentScheduleActionWrites(action, matrix, row, modeOverride));
    case TempiScheduleAgentAction::allowOvertime:
    case TempiScheduleAgentAction::disableOvertime:
        co_return co_await tempiRecordOvertimePolicy(action, matrix, row, service);
    // An action without a backend write in this switch is reported as confirmed, so it does not
    // make a bulk action fail.
    default: co_return true;
    }
}

Future<bool> tempiRecordOvertimePolicy(TempiScheduleAgentAction action, TempiTeamScheduleMatrix matrix,
                                       TempiScheduleWeekRow row, std::shared_ptr<TempiService> service) {
    if (!matrix.canEdit) co_return false;
    QString uid;
    // Several agents may share the profile. One with a blank user is passed over and the search
    // goes on to the next, so uid stays empty only when none of them has a user.
    for (const TempiScheduleAgent& agent : matrix.agents) {
        if (agent.agentProfileId != row.agentProfileId) continue;
        uid = agent.userUid.value_or(QString()).trimmed();
        if (!uid.isEmpty()) break;
    }
    if (uid.isEmpty()) co_return false;
    // Anything but allowOvertime switches overtime off; tempiPersistAgentAction calls this with
    // the two overtime actions only.
    const bool enabled = action == TempiScheduleAgentAction::allowOvertime;
    // The effective time is taken when the write runs, which for a queued operation is later than
    // the user's click.
    co_return co_await TempiPerformanceApi::setOvertimePolicy(
        service->api(), {.workspaceId = matrix.workspace.id,
                         .userUid = uid,
                         .enabled = enabled,
                         .effectiveAt = now(),
                         .reason = enabled ? u"Autorisation heures supplémentaires depuis le planning."_s
                                           : u"Désactivation heures supplémentaires depuis le planning."_s});
}

// The pointer leads into the matrix's own list, so it must not outlive the matrix or a change to
// that list. It is null when no agent has the profile.
const TempiScheduleAgent* tempiScheduleAgentOf(const TempiTeamScheduleMatrix& matrix, const QString& agentProfileId) {
    const auto found = std::ranges::find(matrix.agents, agentProfileId, &TempiScheduleAgent::agentProfileId);
    return found == matrix.agents.end() ? nullptr : &*found;
}

} // namespace tempi
