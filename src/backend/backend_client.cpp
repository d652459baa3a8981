/*
 * Gives out handles on tables, procedures and buckets, and sends requests in the user's name. The
 * handles share ownership of this client, and the token comes from the AuthClient built here on
 * the same configuration. In send, one deadline covers the wait for a token, the first try, the
 * renewal and the second try.
 */
#include "backend/backend_client.h"

namespace tempi {
namespace {

const QString kDefaultSchema = u"public"_s;
constexpr int kRejectedToken = 401;

/// The wait for a token counts against the request's own limit.
template <class T>
Future<T> within(Future<T> wait, Duration deadline) {
    // A finished wait is returned untouched, so a token already at hand isn't lost to a limit that
    // has run out.
    return wait.isDone() ? wait : withTimeout(wait, deadline - elapsed());
}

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
    // The header alone is enough to make a failure, even under a successful status.
    if (!response.ok() || response.headers.value("x-relay-error") == "true") throw FunctionError::from(response);
    co_return FunctionResponse{response.status, co_await decodeJson(response.body)};
}

Future<HttpResponse> BackendClient::sendWith(HttpRequest request, std::optional<QString> token, Duration deadline) {
    request.headers.insert(config_.headers(token));
    // Each try gets what is left: of 10 s, with 2 s spent on the token, 8 s.
    request.limit = deadline - elapsed();
    return sendHttp(std::move(request));
}

Future<HttpResponse> BackendClient::send(HttpRequest request) {
    const Duration deadline = elapsed() + request.limit;
    const auto token = co_await within(auth_->accessToken(), deadline);
    // Noted before the request goes out. Read after a refusal, it could already be the issue of a
    // newer token, which would then be refreshed for nothing.
    const int issue = auth_->tokenIssue();
    const auto response = co_await sendWith(request, token, deadline);
    // The database and the functions' relay check the token before anything is done, so a refused request can be
    // made again, once, whatever it would change.
    if (response.status != kRejectedToken || !token) co_return response;
    const auto renewed = co_await settle(within(auth_->renewRejectedToken(issue), deadline));
    // When the renewal fails or gives no token, the caller sees the original 401 and not the
    // renewal's own error.
    if (!renewed.ok() || !renewed.value()) co_return response;
    // Only the last try may move the request; the first had to leave it whole for this one.
    co_return co_await sendWith(std::move(request), renewed.value(), deadline);
}

} // namespace tempi
