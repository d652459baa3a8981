// The rules that all of Corvana's products share: which addresses a single sign-on may start at, carry and return to.
#pragma once

#include "core/text.h"
#include "core/uri.h"

namespace tempi::CorvanaSsoHandoff {

/// These two throw a StateError when the deployment names no such host.
Uri authStartBase();
Uri exchangeEndpoint();

/// In lower case, as keys are compared.
const QStringList& forbiddenTokenKeys();

bool isAllowedApp(const QString& app);
/// Takes the exact key. Throws an ArgumentError for another, or for an application that is not deployed.
QString hostForApp(const QString& app);

/// The host of one of the six applications.
bool isFixedHost(const QString& host);
bool isAllowedTempiPreviewHost(const QString& host);
bool isAllowedReturnHost(const QString& host);
bool isAllowedReturnHostForApp(const QString& app, const QString& host);
bool isAllowedReturnTo(const Uri& address);
bool isAllowedReturnToForApp(const QString& app, const Uri& address);

/// Both look at the keys of the fragment too; the second also refuses "code" and "state".
bool hasForbiddenTokenParameters(const Uri& address);
bool hasForbiddenReturnToParameters(const Uri& address);
bool hasForbiddenTokenText(const QString& text);
bool isValidState(const QString& state);

/// "dark", "grey", "light" or none.
OptionalText normalizeThemeHint(const OptionalText& hint);

/// These throw an ArgumentError for a return address or a host that is not this product's.
Uri startUri(const Uri& returnTo, const OptionalText& themeHint = {});
Uri callbackUri(const QString& nextPath);
Uri callbackUriForHost(const QString& host, const QString& nextPath);

Uri returnToWithoutHandoffParameters(const Uri& address);

/// The path and query of a local route that carries no token; else "/".
QString safeNextPath(const QString& text);

/// The keys that `keeps` accepts in lower case, each once, as written and with its last value.
UriQuery keptQuery(const Uri& address, const std::function<bool(const QString& key)>& keeps);

} // namespace tempi::CorvanaSsoHandoff
