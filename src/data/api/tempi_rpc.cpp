/*
 * The shared plumbing under the API clients: it binds calls to the `tempi_api` schema, decides
 * what happens to null parameters, and writes failures to the log in one form.
 */
#include "data/api/tempi_rpc.h"

#include "core/log.h"

namespace tempi::TempiRpc {

Schema::Schema(const std::shared_ptr<TempiApi>& api) : Schema(api->client) {}

Schema::Schema(std::shared_ptr<BackendClient> client) : DatabaseSchema(std::move(client), u"tempi_api"_s) {}

// A parameter left out takes the default that the procedure declares for it, while callWithNulls
// sends an explicit null in its place.
Future<Json> call(const Schema& schema, const QString& procedure, const JsonObject& parameters) {
    return schema.rpc(procedure, TempiApiJson::rpcParams(parameters));
}

Future<Json> callWithNulls(const Schema& schema, const QString& procedure, const JsonObject& parameters) {
    return schema.rpc(procedure, parameters);
}

Future<Json> callInWorkspace(const Schema& schema, const Variants& procedure, const OptionalText& workspaceId,
                             const JsonObject& parameters) {
    // The cleaned id decides both things: without one, the unscoped procedure is chosen and `call`
    // drops the null p_workspace_id, which that version is not given.
    const auto workspace = cleaned(workspaceId);
    return call(schema, workspace ? procedure.scoped : procedure.unscoped,
                JsonObject{{"p_workspace_id", workspace}}.setAll(parameters));
}

TableQuery table(const Schema& schema, const QString& name) {
    return schema.from(name);
}

StorageBucket files(const std::shared_ptr<TempiApi>& api) {
    return api->client->storage(u"tempi"_s);
}

ArgumentError invalidArgument(const QString& parameter, const Json& value, const QString& message) {
    return ArgumentError(u"%1 (%2): %3"_s.arg(parameter, value.dump(), message));
}

void log(const QString& operation, const Failure& failure, Log style) {
    if (failure.isSilent()) return;
    const QString subject = u"[TEMPI][API] "_s + operation;
    // The kind alone is logged where the failure's own text should stay out of the log.
    if (style == Log::text)
        logFailure(subject, failure);
    else
        debugLog(subject + u" error="_s + failure.kind());
}

} // namespace tempi::TempiRpc
