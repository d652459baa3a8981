/*
 * Turns the agent's query parameters into a login ticket and the addresses that deliver it. The
 * request is checked locally first, then the backend finds the workspace for the device and issues
 * the ticket, and finally the ticket is put into the callback and native addresses. Results come
 * in three forms, ticket, failure message or employee dashboard, while an empty answer means that
 * an employee route had no employee session.
 */
#include "features/agent_connect/tempi_agent_login_ticket.h"

#include "access/tempi_agent_contract.h"
#include "data/api/tempi_control_center_api.h"
#include "platform/crypto.h"

namespace tempi {
namespace {

using namespace TempiAgentLoginContract;

// The first key present wins, even with a blank value. With device_identifier= and device_id=42
// the answer is empty, and the request then counts as incomplete.
QString firstTrimmed(const UriQuery& query, std::initializer_list<const char16_t*> keys) {
    for (const char16_t* key : keys)
        if (const auto value = query.value(QString::fromUtf16(key))) return value->trimmed();
    return {};
}

/// The agent's callback choices, in the order it names them, without blanks.
QStringList callbackCandidates(const UriQuery& query) {
    QStringList candidates;
    for (const auto* key : {u"callback_url", u"loopback", u"return_to", u"redirect_uri", u"deep_link", u"app_scheme"})
        if (const auto value = cleaned(query.value(QString::fromUtf16(key)))) candidates.append(*value);
    return candidates;
}

// A candidate that can't be parsed or isn't allowed for the platform is passed over, so one bad
// value doesn't spoil a later good one.
std::optional<Uri> allowedCallbackForPlatform(const QStringList& candidates, const QString& platform) {
    for (const QString& candidate : candidates)
        if (const auto address = Uri::tryParse(candidate); address && isAllowedCallback(*address, platform))
            return address;
    return {};
}

// Starts from the address's existing query, so the callback's other parameters survive.
Uri withTicket(const Uri& address, const QString& ticket, const QString& state) {
    UriQuery query = address.query();
    query.set(u"ticket"_s, ticket);
    query.set(u"state"_s, state);
    return address.withQuery(query);
}

const QString kRefused = u"Connexion refusée : votre compte n'est pas rattaché à un workspace Tempiro comme "
                         "propriétaire ou agent actif."_s;

} // namespace

// The three makers below fill just the fields of their own form and leave the others at their
// defaults, so callers can tell the forms apart by what is set.
TempiAgentLoginTicketResult TempiAgentLoginTicketResult::ticket(Uri callbackUri, QString platform, Uri nativeUri,
                                                                QString ticketHash) {
    return {.nativeUri = std::move(nativeUri),
            .callbackUri = std::move(callbackUri),
            .ticketHash = std::move(ticketHash),
            .platform = std::move(platform)};
}

TempiAgentLoginTicketResult TempiAgentLoginTicketResult::failure(QString message) {
    return {.message = std::move(message)};
}

TempiAgentLoginTicketResult TempiAgentLoginTicketResult::employeeDashboard(TempiEmployeeOtpResolution resolution) {
    return {.employeeResolution = std::move(resolution)};
}

// The steps go from cheap to costly: no ticket is issued until the session, parameters, platform,
// callback and workspace have all been accepted.
Future<std::optional<TempiAgentLoginTicketResult>> tempiCreateAgentLoginTicket(TempiAgentTicketRequest request) {
    using Result = TempiAgentLoginTicketResult;
    const UriQuery query = request.routeUri.query();
    const QString device = firstTrimmed(query, {u"device_identifier", u"device_id"});
    // The state can stand in for a missing nonce, and the next line lets the nonce stand in for a
    // missing state.
    const QString nonce = firstTrimmed(query, {u"device_nonce", u"nonce", u"state"});
    const QString state = query.contains(u"state"_s) ? query.value(u"state"_s)->trimmed() : nonce;
    const OptionalText platform = normalizePlatform(query.value(u"platform"_s));
    const QString appVersion = firstTrimmed(query, {u"app_version"});

    std::optional<TempiEmployeeOtpResolution> employee;
    if (isEmployeeOtpRoute(request.route)) {
        // Comes before the parameter check, because an employee without agent parameters still has
        // somewhere to go.
        employee = co_await request.employeeSession(request.client);
        if (!employee) co_return std::nullopt;
    }

    const QStringList candidates = callbackCandidates(query);
    if (candidates.isEmpty() || device.isEmpty() || nonce.isEmpty()) {
        // An employee who didn't come from an agent is sent to the dashboard instead of seeing an
        // error about missing parameters.
        if (employee) co_return Result::employeeDashboard(*employee);
        co_return Result::failure(u"Paramètres de connexion de l'Agent incomplets."_s);
    }
    if (!platform) co_return Result::failure(u"Plateforme de l'Agent non autorisée."_s);
    const auto callback = allowedCallbackForPlatform(candidates, *platform);
    if (!callback) co_return Result::failure(u"Callback de l'Agent invalide."_s);

    const auto api = std::make_shared<TempiApi>(request.client);
    // The workspace comes from the backend's answer for this device, not from the query.
    const auto scope = co_await TempiControlCenterApi::resolveAgentTrackingScope(
        api, {.deviceIdentifier = device, .platform = *platform});
    if (!scope) co_return Result::failure(u"Aucun profil Tempiro autorisé n'a été identifié automatiquement."_s);

    const bool android = *platform == kAndroidPlatform;
    const auto answer = co_await TempiControlCenterApi::issueAgentAuthTicket(
        api, {.workspaceId = scope->workspaceId,
              .deviceIdentifier = device,
              .deviceNonce = nonce,
              .loopbackUrl = android ? OptionalText() : callback->toString(),
              .platform = platform,
              .appVersion = appVersion});
    const QString ticket = answer ? trimmed(answer->ticket) : QString();
    // A missing answer and a blank ticket are both refusals. The backend's own message is
    // preferred when it gives one.
    if (ticket.isEmpty())
        co_return Result::failure(answer ? cleaned(answer->blockMessageFr).value_or(kRefused) : kRefused);

    // A state that is present but blank also falls back to the nonce, which is known not to be
    // empty by now.
    const QString returnedState = state.isEmpty() ? nonce : state;
    const Uri callbackUri = withTicket(*callback, ticket, returnedState);
    // On Android the callback already opens the application, so both addresses are the same.
    // Elsewhere the native address is a second way to deliver the same ticket and state.
    const Uri nativeUri =
        android ? callbackUri
                : Uri::from({.scheme = u"tempiro-agent"_s,
                             .host = u"auth"_s,
                             .query = UriQuery().add(u"ticket"_s, ticket).add(u"state"_s, returnedState)});
    // The hash is taken from the trimmed ticket's UTF-8 bytes and written as 64 hex digits. The
    // receipt check sends it as the fingerprint, so the ticket itself isn't needed there.
    co_return Result::ticket(callbackUri, *platform, nativeUri, QString::fromLatin1(sha256(ticket.toUtf8()).toHex()));
}

// A loopback callback comes first, then the native address, then any other callback. A result
// without a ticket has none of these and gives nothing.
std::optional<Uri> tempiPreferredAutomaticAgentOpenUri(const TempiAgentLoginTicketResult& result) {
    if (result.callbackUri && isLoopbackHandoff(*result.callbackUri)) return result.callbackUri;
    return result.nativeUri ? result.nativeUri : result.callbackUri;
}

} // namespace tempi
