#include "features/agent_connect/tempi_employee_otp_service.h"

#include "access/corvana_explicit_logout_marker.h"
#include "access/supabase_ready.h"
#include "access/tempi_agent_contract.h"
#include "access/tempi_employee_otp_recovery.h"
#include "core/log.h"

namespace tempi {
namespace {

/// A map; anything else counts as an empty one.
Json mapOf(const Json& answer) {
    if (answer.isObject()) return answer;
    if (const JsonArray rows = answer.items(); !rows.isEmpty() && rows.front().isObject()) return rows.front();
    return JsonObject();
}

bool isTrue(const Json& value) {
    return value.isBool() && value.asBool();
}

QString textOf(const Json& value) {
    const QString text = value.text();
    return text == u"null" ? QString() : text;
}

bool isPending(const QString& status) {
    return isOneOf(status, {u"not_authenticated", u"employee_session_required"});
}

QString refusalOf(const TempiEmployeeOtpResolution& resolution) {
    if (const auto message = cleaned(resolution.message)) return *message;
    if (resolution.status == u"not_authenticated" || resolution.status == u"employee_session_required")
        return u"Session employé Tempiro requise."_s;
    return u"Ce compte n'est pas l'employé invité par ce lien. Déconnectez-vous puis utilisez le code OTP reçu "
           "par e-mail."_s;
}

} // namespace

TempiEmployeeOtpPreflightResult TempiEmployeeOtpPreflightResult::fromMap(const Json& answer) {
    const Json map = mapOf(answer);
    const QString status = textOf(map["status"]);
    return {.allowed = isTrue(map["allowed"]),
            .employeeFlow = isTrue(map["employee_flow"]),
            .productAllowed = isTrue(map["tempi_allowed"]),
            .canSendCode = isTrue(map["can_send_otp"]),
            .status = status,
            .message = firstCleaned({textOf(map["message"]), textOf(map["reason"]), status}).value_or(QString())};
}

bool TempiEmployeeOtpPreflightResult::isReadyForOtp() const {
    return allowed && employeeFlow && productAllowed && canSendCode && status == u"ready_for_otp";
}

namespace {

Future<TempiEmployeeOtpPreflightResult> preflightOn(std::shared_ptr<BackendClient> client, QString email,
                                                    QString inviteToken) {
    const Json answer = co_await client->rpc(u"tempi_employee_otp_preflight_v1"_s,
                                             {{"p_invite_token", inviteToken.trimmed()}, {"p_email", email.trimmed()}});
    co_return TempiEmployeeOtpPreflightResult::fromMap(answer);
}

Future<TempiEmployeeOtpResolution> resolveSessionOn(std::shared_ptr<BackendClient> client, QString inviteToken) {
    const Json answer =
        co_await client->rpc(u"tempi_employee_otp_session_v1"_s, {{"p_invite_token", inviteToken.trimmed()}});
    const Json map = mapOf(answer);
    co_return TempiEmployeeOtpResolution{.ok = isTrue(map["ok"]),
                                         .allowed = isTrue(map["allowed"]),
                                         .active = isTrue(map["active"]),
                                         .status = textOf(map["status"]),
                                         .actorType = textOf(map["actor_type"]),
                                         .role = textOf(map["role"]),
                                         .workspaceRole = textOf(map["workspace_role"]),
                                         .workspaceId = textOf(map["workspace_id"]),
                                         .source = textOf(map["source"]),
                                         .defaultRoute = cleaned(textOf(map["default_route"])).value_or(u"/my"_s),
                                         .allowedProducts = map["allowed_products"].texts(),
                                         .message = cleaned(textOf(map["message"]))};
}

} // namespace

Future<TempiEmployeeOtpPreflightResult> TempiSupabaseEmployeeOtpService::preflight(QString email,
                                                                                   QString inviteToken) const {
    return preflightOn(client_, std::move(email), std::move(inviteToken));
}

Future<TempiEmployeeOtpResolution> TempiSupabaseEmployeeOtpService::resolveSession(QString inviteToken) const {
    return resolveSessionOn(client_, std::move(inviteToken));
}

Future<TempiEmployeeOtpSessionRequirement>
tempiRequireEmployeeOtpSessionForRoute(TempiEmployeeOtpRequirementRequest request) {
    const auto invite = TempiAgentLoginContract::inviteTokenFromRoute(request.route);
    if (!TempiAgentLoginContract::isEmployeeOtpRoute(request.route) || !invite)
        co_return TempiEmployeeOtpSessionRequirement{.message = u"Lien employé Tempiro invalide ou expiré."_s};
    // After a logout on purpose, only a sign-in made here counts; a leftover session does not.
    if (!request.client || !request.client->userId() || CorvanaExplicitLogoutMarker::isMarked())
        co_return TempiEmployeeOtpSessionRequirement{.message = u"Session employé Tempiro requise."_s};

    const TempiSupabaseEmployeeOtpService service(request.client);
    try {
        for (int attempt = 0;; ++attempt) {
            const TempiEmployeeOtpResolution resolution = co_await service.resolveSession(*invite);
            if (resolution.isWorkspaceEmployee())
                co_return TempiEmployeeOtpSessionRequirement{.resolution = resolution};
            if (!isPending(resolution.status) || attempt >= request.pendingRetries)
                co_return TempiEmployeeOtpSessionRequirement{.message = refusalOf(resolution)};
            co_await delay(request.pendingRetryDelay);
        }
    } catch (...) {
        debugLog(u"[AUTH] employee session check failed (%1)."_s.arg(Failure::current().kind()));
        co_return TempiEmployeeOtpSessionRequirement{
            .message = u"La vérification de la session est temporairement indisponible. Réessayez la connexion."_s};
    }
}

} // namespace tempi

namespace tempi {
namespace {

constexpr Duration kSessionSearch = 8s;
constexpr Duration kSessionSearchStep = 250ms;
constexpr Duration kRefreshLimit = 2s;

} // namespace

bool tempiHasConnectSession(const std::shared_ptr<BackendClient>& client) {
    return client && client->userId() && !CorvanaExplicitLogoutMarker::isMarked();
}

Future<void> tempiWaitForRecoverableSession(std::shared_ptr<BackendClient> client, std::function<bool()> isShown) {
    const Instant deadline = now() + kSessionSearch;
    while (isShown() && now() < deadline && !CorvanaExplicitLogoutMarker::isMarked()) {
        const auto current = SupabaseReady::clientOrNull() ? SupabaseReady::clientOrNull() : client;
        if (current->userId() || co_await tempiRecoverPersistedEmployeeOtpSession(current)) co_return;
        if (co_await settle(withTimeout(current->auth().refreshSession(), kRefreshLimit)); current->userId()) co_return;
        co_await delay(kSessionSearchStep);
    }
}

} // namespace tempi
