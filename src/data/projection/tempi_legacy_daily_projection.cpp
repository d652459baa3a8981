/*
 * Gathers the members a scope covers from its windows, then has the rows of one whole read
 * validated against that list. The windows' own rows are checked and dropped; only their member
 * ids go on, through a set that the window reads share. The whole read counts only if the revision
 * taken before the windows still stands after it, since members and rows could otherwise come from
 * different states of the source.
 */
#include "data/projection/tempi_legacy_daily_projection.h"

#include "data/api/tempi_rpc.h"

namespace tempi {
namespace {

using Call = TempiDailyProjectionCall;
using Scope = TempiDailyProjectionScope;
using Members = QSet<QString>;

constexpr int kAttempts = 2;
const QString kRowsProcedure = u"rpc_daily_productivity_cached_r35a"_s;

Future<QString> readRevision(Call call, Scope scope) {
    const Json answer = co_await call(u"rpc_daily_cache_revision_r35b"_s, scope);
    if (!answer["revision"].isString()) throw StateError(u"Invalid legacy source revision"_s);
    co_return answer["revision"].asString();
}

/// Only its rows tell whom a profile's reference stands for, so references are read one by one.
TempiDailyProjectionWindows windowsOf(const Scope& scope) {
    // One profile reference is enough to have every reference read alone, the direct ones
    // included.
    if (std::ranges::all_of(scope.userUids, tempiIsDirectUserRef))
        return tempiDailyProjectionWindows(scope, scope.userUids);
    TempiDailyProjectionWindows windows;
    for (const QString& reference : scope.userUids) windows.append(tempiDailyProjectionWindows(scope, {reference}));
    return windows;
}

Members membersOf(const JsonArray& rows) {
    const auto namesMember = [](const Json& row) { return row["user_uid"].isString(); };
    // `all_of` holds for an empty list, so emptiness needs its own test.
    if (rows.isEmpty() || !std::ranges::all_of(rows, namesMember))
        throw StateError(u"Incomplete legacy daily cache scope"_s);
    Members members;
    for (const Json& row : rows) members.insert(row["user_uid"].asString());
    return members;
}

Future<> readWindow(Call call, std::shared_ptr<Members> found, Scope window) {
    const Json rows = (co_await call(kRowsProcedure, window))["rows"];
    if (!rows.isArray()) throw StateError(u"Invalid legacy daily cache response"_s);
    const Members members = membersOf(rows.items());
    // Only a direct reference can be looked up among the rows' member ids; a profile reference
    // passes unchecked here.
    for (const QString& reference : std::as_const(window.userUids)) {
        if (tempiIsDirectUserRef(reference) && !members.contains(reference))
            throw StateError(u"Incomplete legacy authorized members"_s);
    }
    window.validateRows(rows, sorted(members));
    // Joined last, so a window that fails validation adds no members.
    found->unite(members);
}

/// None when the source has left `revision`, or the backend could not answer in one go.
Future<std::optional<JsonArray>> readWhole(Call call, Scope scope, QStringList members, QString revision) {
    try {
        const Json answer = co_await call(kRowsProcedure, scope);
        if (!answer.isObject()) throw StateError(u"Invalid legacy final response"_s);
        const JsonArray rows = scope.validateRows(answer["rows"], members);
        // Read after the rows, so that a change during the whole read shows as well.
        if (co_await readRevision(call, scope) == revision) co_return rows;
    } catch (const BackendError& error) {
        // These two failures use up an attempt; any other ends the load.
        if (!isOneOf(error.code, {BackendCode::kStatementTimeout, BackendCode::kSerializationFailure})) throw;
    }
    co_return std::nullopt;
}

} // namespace

Future<JsonArray> tempiLoadLegacyDailyProjection(Call call, Scope scope) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString revision = co_await readRevision(call, scope);
        // A fresh set for each attempt keeps out members seen only under an earlier revision.
        const auto members = std::make_shared<Members>();
        co_await tempiProcessDailyWindows(windowsOf(scope), std::bind_front(readWindow, call, members));
        if (const auto rows = co_await readWhole(call, scope, sorted(*members), revision)) co_return *rows;
    }
    throw TempiDailyProjectionPending();
}

} // namespace tempi
