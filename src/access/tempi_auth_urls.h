// This product's own address rules: where to go after signing in, and where a single sign-on starts.
#pragma once

#include "core/text.h"
#include "core/uri.h"

namespace tempi::TempiAuthUrls {

/// The query keys that may bear a credential, in lower case.
const QStringList& forbiddenQueryKeys();
/// The query keys with which a monitoring agent asks to be linked, in lower case.
const QStringList& agentSignInKeys();

/// The fragment is not looked at.
bool hasForbiddenAuthTokens(const Uri& address);

/// The "invitation_id" of an account route, when it occurs once and is a UUID.
OptionalText invitationIdOf(const Uri& route);

/// The route that `raw` names, with only the keys that it may keep; `fallback` for none, or one with a credential.
QString safeNextPath(const OptionalText& raw, const QString& fallback);

/// The root of `address` when a sign-on may return to its host, else the dashboard's.
Uri tempiEffectiveSsoOrigin(const Uri& address);

struct Handoff {
    OptionalText nextPath;
    Uri current;
    OptionalText themeMode;
};

/// Throws when the deployment lacks the dashboard's or the account platform's host.
Uri handoffUri(const Handoff& handoff);

} // namespace tempi::TempiAuthUrls
