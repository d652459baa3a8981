/*
 * Joins service paths to the configured base address, whose trailing slashes go first, so a base
 * path of "/" plus "/rest/v1/x" does not begin with two slashes.
 */
#include "backend/backend_config.h"

namespace tempi {

Uri BackendConfig::endpoint(const QString& path, const UriQuery& query) const {
    QString base = url.path();
    while (base.endsWith(u'/')) base.chop(1);
    return url.withPath(base + path).withQuery(query).withFragment({});
}

HttpHeaders BackendConfig::headers(const std::optional<QString>& accessToken) const {
    return {{"apikey", anonKey.toUtf8()},
            {"authorization", "Bearer " + accessToken.value_or(anonKey).toUtf8()},
            {"x-client-info", "tempiro-desktop"}};
}

} // namespace tempi
