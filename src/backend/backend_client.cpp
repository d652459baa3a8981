#include "backend/backend_client.h"

namespace tempi {
namespace {

const QString kDefaultSchema = u"public"_s;

} // namespace

BackendClient::BackendClient(BackendConfig config, AuthStores stores)
    : config_(std::move(config)), auth_(std::make_shared<AuthClient>(config_, std::move(stores))) {}

DatabaseSchema BackendClient::schema(QString name) {
    return {self<BackendClient>(), std::move(name)};
}

Future<Json> BackendClient::rpc(QString procedure, JsonObject parameters, Duration limit) {
    return schema(kDefaultSchema).rpc(procedure, parameters, limit);
}

TableQuery BackendClient::from(QString table) {
    return schema(kDefaultSchema).from(std::move(table));
}

StorageBucket BackendClient::storage(QString bucket) {
    return {self<BackendClient>(), std::move(bucket)};
}

Future<FunctionResponse> BackendClient::invokeFunction(QString name, Json body) {
    const Uri url = config_.endpoint(u"/functions/v1/"_s + encodeUriComponent(name));
    const auto response = co_await send(HttpRequest::postJson(url, body));
    if (!response.ok() || response.headers.value("x-relay-error") == "true") throw FunctionError::from(response);
    co_return FunctionResponse{response.status, co_await decodeJson(response.body)};
}

Future<HttpResponse> BackendClient::send(HttpRequest request) {
    const Duration deadline = elapsed() + request.limit;
    auto token = auth_->accessToken();
    if (!token.isDone()) token = withTimeout(token, request.limit);
    request.headers.insert(config_.headers(co_await token));
    request.limit = deadline - elapsed();
    co_return co_await sendHttp(std::move(request));
}

} // namespace tempi
