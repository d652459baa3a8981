// Every route of the application. Whatever names a page, a link from outside included, is resolved here.
#pragma once

#include "core/literals.h"
#include "core/uri.h"

namespace tempi {

enum class TempiRouteKey {
    my,
    planning,
    admin,
    productivity,
    reports,
    agents,
    sanctions,
    downloads,
    account,
    accountCallback,
    ssoCallback,
    remindoExport,
    crewpodExport,
    shiporaExport,
    logout,
    agentConnect,
    agentLogin,
    notFound,
};

struct TempiRouteDefinition {
    TempiRouteKey key;
    QString path;
    QString tabTitle;
    /// Opens only behind the sign-in gate.
    bool isProtected = false;
    QStringList aliases;
};

namespace TempiRouteMap {

inline const QString kHomePath = u"/my"_s;
inline const QString kAccountPath = u"/account"_s;

/// The route whose path or alias this is, in any case; else the not-found route. A query plays no part.
const TempiRouteDefinition& resolve(const QString& nameOrAddress);
const TempiRouteDefinition& resolve(const Uri& address);

/// The route in the fragment when that begins with "/", else the address's own path and query. None when unreadable.
std::optional<Uri> routeOf(const Uri& address);

/// The first route: home without a link, and not-found for one that is neither a route nor on the dashboard's host.
QString startRoute(const std::optional<Uri>& link);

} // namespace TempiRouteMap
} // namespace tempi
