// The rules of the route on which a monitoring agent asks to be linked to an account.
#pragma once

#include "core/text.h"
#include "core/uri.h"

namespace tempi {

namespace TempiAgentConnectContract {

/// Set on the route unless blank.
struct Overrides {
    OptionalText invite;
    OptionalText mode;
};

/// "/agent/connect" with the agent's own keys of `address`, and no other.
QString connectRouteFor(const Uri& address, const Overrides& overrides = {});
Uri connectUriFor(const Uri& address);

/// A callback, a device and a nonce are all there.
bool hasNativeHandoffParams(const Uri& address);

OptionalText inviteFromRoute(const Uri& address);
/// The token of a pasted invitation link, or a typed token itself.
OptionalText inviteFromHumanInput(const QString& input);

/// A plain employee sign-in, with no agent waiting: it opens the dashboard instead.
bool usesExistingEmployeeAccountLogin(const Uri& address);

} // namespace TempiAgentConnectContract

namespace TempiAgentLoginContract {

inline const QString kWindowsPlatform = u"tempiro_agent_windows"_s;
inline const QString kAndroidPlatform = u"tempiro_agent_android"_s;

OptionalText inviteTokenFromRoute(const QString& route);
bool isEmployeeOtpRoute(const QString& route);

/// One of the two codes, Windows when nothing is said; none for any other platform.
OptionalText normalizePlatform(const OptionalText& platform);

bool isLoopbackCallback(const Uri& address);
/// A loopback callback that carries its ticket and state.
bool isLoopbackHandoff(const Uri& address);
bool isAllowedCallback(const Uri& address, const QString& platform);

/// Where the code's e-mail sends the employee back to; none when the deployment names no dashboard.
OptionalText employeeOtpRedirectTo(const QString& route);

} // namespace TempiAgentLoginContract
} // namespace tempi
