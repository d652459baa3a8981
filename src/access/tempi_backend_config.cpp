/*
 * Takes the address and key from the build when both are there, else from one request to the
 * runtime-configuration function. Both ways end in configOf, so they obey the same rules.
 */
#include "access/tempi_backend_config.h"

#include "backend/service_errors.h"
#include "core/text.h"
#include "platform/deployment.h"
#include "platform/settings_reader.h"

namespace tempi {
namespace {

constexpr Duration kFetchLimit = 8s;

/// Held to the rules of the deployment's own addresses: https, or http on this computer, without user information.
BackendConfig configOf(const Json& address, const Json& key) {
    // Everything that can throw a FormatError stays inside this block, including the parsing of
    // the address. The start-up recognises the converted type and reports "config_invalid" instead
    // of a general failure.
    try {
        SettingsReader settings(JsonObject{{"SUPABASE_URL", address}});
        const auto url = settings.address("SUPABASE_URL");
        if (!url) throw FormatError(u"Le réglage « SUPABASE_URL » est requis."_s);
        if (isBlank(key.ifString())) throw FormatError(u"Le réglage « SUPABASE_ANON_KEY » est requis."_s);
        return BackendConfig{Uri::parse(*url), trimmed(key.ifString())};
    } catch (const FormatError& refusal) {
        throw TempiBackendConfigRefused(refusal.message());
    }
}

} // namespace

Future<std::optional<BackendConfig>> tempiLoadBackendConfig() {
    const QString builtInUrl = QString::fromUtf8(SUPABASE_URL);
    const QString builtInKey = QString::fromUtf8(SUPABASE_ANON_KEY);
    // The pair is used whole or not at all: a built-in address without a key is ignored, and never
    // combined with a fetched key.
    if (!isBlank(builtInUrl) && !isBlank(builtInKey)) co_return configOf(builtInUrl, builtInKey);

    const auto address = deployment().runtimeConfigUrl;
    if (!address) co_return std::nullopt;
    const auto response = co_await sendHttp({.url = Uri::parse(*address), .limit = kFetchLimit});
    // This is not a TempiBackendConfigRefused, so a refusing server is not reported as a faulty
    // configuration.
    if (!response.ok()) throw FunctionError::from(response);
    const Json answer = co_await decodeJson(response.body);
    co_return configOf(answer["SUPABASE_URL"], answer["SUPABASE_ANON_KEY"]);
}

} // namespace tempi
