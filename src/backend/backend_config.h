// Where the backend is, and the public key that every request carries.
#pragma once

#include "backend/http.h"

namespace tempi {

struct BackendConfig {
    Uri url;
    QString anonKey;

    /// The address of `path`, which is already escaped and begins with a slash.
    Uri endpoint(const QString& path, const UriQuery& query = {}) const;

    /// The headers of every request; without an access token the public key is the bearer.
    HttpHeaders headers(const std::optional<QString>& accessToken = {}) const;

    bool operator==(const BackendConfig&) const = default;
};

} // namespace tempi
