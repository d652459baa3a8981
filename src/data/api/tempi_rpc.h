// How every client calls a procedure, reads its answer and reports a failure. The three steps compose:
//
//     const auto answer = TempiRpc::call(api, u"rpc_teams"_s, {{"p_workspace_id", cleaned(query.workspaceId)}});
//     return TempiRpc::orEmpty(u"fetchTeams"_s, TempiRpc::rows(answer, TempiTeam::fromMap));
//
// A validated read leaves the last step out, and its failures reach the caller.
#pragma once

#include <functional>
#include <optional>

#include "backend/backend_client.h"
#include "core/workers.h"
#include "data/api/tempi_api_json.h"
#include "data/tempi_api.h"

namespace tempi {

/// The codes of a BackendError that clients tell apart.
namespace BackendCode {
inline constexpr QStringView kProcedureMissing = u"PGRST202";
inline constexpr QStringView kUndefinedFunction = u"42883";
inline constexpr QStringView kStatementTimeout = u"57014";
inline constexpr QStringView kSerializationFailure = u"40001";
inline constexpr QStringView kInvalidParameter = u"22023";
inline constexpr QStringView kInsufficientPrivilege = u"42501";
inline constexpr QStringView kTokenRejected = u"PGRST301";
} // namespace BackendCode

namespace TempiRpc {

// Calling.

/// The schema `tempi_api` of an API object or of a bare backend client.
struct Schema : DatabaseSchema {
    Schema(const std::shared_ptr<TempiApi>& api);
    Schema(std::shared_ptr<BackendClient> client);
};

/// Null parameters are left out.
Future<Json> call(const Schema& schema, const QString& procedure, const JsonObject& parameters = {});
Future<Json> callWithNulls(const Schema& schema, const QString& procedure, const JsonObject& parameters);

/// A read that exists in two versions: `scoped` gets `p_workspace_id` first, `unscoped` serves without a workspace.
struct Variants {
    QString unscoped;
    QString scoped;
};
Future<Json> callInWorkspace(const Schema& schema, const Variants& procedure, const OptionalText& workspaceId,
                             const JsonObject& parameters = {});

TableQuery table(const Schema& schema, const QString& name);

/// The storage bucket that holds screenshots and icons.
StorageBucket files(const std::shared_ptr<TempiApi>& api);

/// For a parameter that is refused before anything is sent.
ArgumentError invalidArgument(const QString& parameter, const Json& value, const QString& message);

// Reading.

namespace detail {

template <class Record>
Future<Record> read(Future<Json> answer, std::function<Record(const Json&)> reader) {
    co_return reader(co_await answer);
}

/// The answer is handed to the pool and dropped there, so that freeing a large one does not pause the UI thread either.
template <class Record>
Future<Record> readInBackground(Future<Json> answer, std::function<Record(const Json&)> reader) {
    const auto held = std::make_shared<Json>(co_await answer);
    answer = Future<Json>::ready();
    co_return co_await inBackground([held, reader] {
        const Json json = std::exchange(*held, Json());
        return reader(json);
    });
}

} // namespace detail

/// The answer as it came, through `reader`. What the reader throws becomes the failure.
template <std::invocable<const Json&> Reader>
auto read(Future<Json> answer, Reader reader) {
    return detail::read<std::invoke_result_t<Reader, const Json&>>(std::move(answer), std::move(reader));
}

/// The same, with `reader` run in the thread pool: for an answer so large that reading it would pause the UI thread.
/// The reader must use nothing that the UI thread may change meanwhile.
template <std::invocable<const Json&> Reader>
auto readInBackground(Future<Json> answer, Reader reader) {
    return detail::readInBackground<std::invoke_result_t<Reader, const Json&>>(std::move(answer), std::move(reader));
}

/// The answer coerced to one object, through `reader`.
template <std::invocable<const Json&> Reader>
auto object(Future<Json> answer, Reader reader) {
    return read(std::move(answer), [reader](const Json& json) { return reader(TempiApiJson::ensureMap(json)); });
}

/// The same, with none for an empty object.
template <std::invocable<const Json&> Reader>
auto objectIfAny(Future<Json> answer, Reader reader) {
    return object(std::move(answer),
                  [reader](const Json& json) { return json.size() == 0 ? std::nullopt : std::optional(reader(json)); });
}

/// The answer coerced to rows, each through `reader`.
template <std::invocable<const Json&> Reader>
auto rows(Future<Json> answer, Reader reader) {
    return read(std::move(answer),
                [reader](const Json& json) { return Json(TempiApiJson::ensureList(json)).rows(reader); });
}

/// The first row through `reader`; none when the answer has no rows.
template <std::invocable<const Json&> Reader>
auto firstRow(Future<Json> answer, Reader reader) {
    return read(std::move(answer), [reader](const Json& json) {
        const JsonArray all = TempiApiJson::ensureList(json);
        return all.isEmpty() ? std::nullopt : std::optional(reader(all.first()));
    });
}

/// The answer as rows of records that must hold `key`, each through `reader`. An answer of another shape fails rather
/// than give no rows or rows of nothing.
template <std::invocable<const Json&> Reader>
auto rowsHolding(Future<Json> answer, QString key, Reader reader) {
    return read(std::move(answer),
                [key, reader](const Json& json) { return Json(TempiApiJson::rowsHolding(json, key)).rows(reader); });
}

/// The first of `rowsHolding`; none when the answer has no rows.
template <std::invocable<const Json&> Reader>
auto firstRowHolding(Future<Json> answer, QString key, Reader reader) {
    return read(std::move(answer), [key, reader](const Json& json) {
        const JsonArray all = TempiApiJson::rowsHolding(json, key);
        return all.isEmpty() ? std::nullopt : std::optional(reader(all.first()));
    });
}

// Failing.

/// `text` logs "[TEMPI][API] <operation> error: <text>", `kindOnly` "[TEMPI][API] <operation> error=<kind>".
enum class Log { text, kindOnly };

/// An overtaken request leaves no line.
void log(const QString& operation, const Failure& failure, Log style = Log::text);

/// Logs a failure and passes it on.
template <class T>
Future<T> logged(QString operation, Future<T> work, Log style = Log::text) {
    try {
        co_return co_await work;
    } catch (...) {
        log(operation, Failure::current(), style);
        throw;
    }
}

/// Logs a failure and gives the empty result instead: no rows, none or false.
template <class T>
Future<T> orEmpty(QString operation, Future<T> work, Log style = Log::text) {
    const auto outcome = co_await settle(logged(operation, work, style));
    co_return outcome.ok() ? outcome.value() : T();
}

/// Logs a failure and gives none instead of the record.
template <class T>
Future<std::optional<T>> orNone(QString operation, Future<T> work, Log style = Log::text) {
    const auto outcome = co_await settle(logged(operation, work, style));
    co_return outcome.ok() ? std::optional(outcome.value()) : std::nullopt;
}

/// For a write whose answer is not read: logs a failure and tells whether there was none.
template <class T>
Future<bool> succeeds(QString operation, Future<T> work, Log style = Log::text) {
    co_return (co_await settle(logged(operation, work, style))).ok();
}

} // namespace TempiRpc
} // namespace tempi
