#include "access/tempi_backend_config.h"

#include "backend/service_errors.h"
#include "core/text.h"
#include "platform/deployment.h"

namespace tempi {
namespace {

constexpr Duration kFetchLimit = 8s;

std::optional<BackendConfig> configOf(const QString& address, const QString& key) {
    const auto url = Uri::tryParse(trimmed(address));
    if (!url || !isSafeToContact(*url) || isBlank(key)) return {};
    return BackendConfig{*url, trimmed(key)};
}

} // namespace

Future<std::optional<BackendConfig>> tempiLoadBackendConfig() {
    const QString builtInUrl = QString::fromUtf8(SUPABASE_URL);
    const QString builtInKey = QString::fromUtf8(SUPABASE_ANON_KEY);
    if (!isBlank(builtInUrl) && !isBlank(builtInKey)) co_return configOf(builtInUrl, builtInKey);

    const auto address = deployment().runtimeConfigUrl;
    if (!address) co_return std::nullopt;
    const auto response = co_await sendHttp({.url = Uri::parse(*address), .limit = kFetchLimit});
    if (!response.ok()) throw FunctionError::from(response);
    const Json answer = co_await decodeJson(response.body);
    co_return configOf(answer["SUPABASE_URL"].text(), answer["SUPABASE_ANON_KEY"].text());
}

} // namespace tempi
