#include "access/tempi_session_controller.h"

#include "access/supabase_ready.h"
#include "access/tempi_auth_stores.h"
#include "backend/write_outcome.h"
#include "core/log.h"

namespace tempi {
namespace {

/// The bare request, for a service that will not take the client's own.
Future<void> verifyDirectly(std::shared_ptr<BackendClient> client, QString email, QString code) {
    const JsonObject body{{"email", email}, {"token", code}, {"type", "email"}};
    const auto response = co_await sendHttp(
        HttpRequest::postJson(client->config().endpoint(u"/auth/v1/verify"_s), body, client->config().headers()));
    if (!response.ok()) throw AuthError::from(response);
    co_await client->auth().setSession(response.jsonOrNull()["refresh_token"].asString());
}

} // namespace

std::shared_ptr<BackendClient> TempiSupabaseSessionController::client() const {
    return client_ ? client_ : SupabaseReady::client();
}

Future<void> TempiSupabaseSessionController::signInWithPassword(QString email, QString password) {
    co_await client()->auth().signInWithPassword(email.trimmed(), password);
}

Future<void> TempiSupabaseSessionController::requestEmailOtp(QString email, std::optional<QString> redirectTo) {
    const JsonObject data{{"auth_context", "tempi_employee_otp"},
                          {"product", "tempi"},
                          {"app", "tempiro"},
                          {"tempi_employee_login", true}};
    co_await client()->auth().signInWithOtp({.email = email.trimmed(), .emailRedirectTo = redirectTo, .data = data});
}

// The session of whoever was signed in before proves nothing about this code, so only a verification counts.
Future<bool> TempiSupabaseSessionController::verifyEmailOtp(QString email, QString code) {
    const auto usual = co_await settle(client()->auth().verifyOtp(email.trimmed(), code.trimmed(), OtpType::email));
    if (!usual.ok()) {
        const auto direct = co_await settle(verifyDirectly(client(), email.trimmed(), code.trimmed()));
        if (!direct.ok()) {
            logFailure(u"[AUTH] verifyEmailOtp"_s, direct.failure());
            // Only a code that the service refused is a wrong one; any other failure says nothing of the code.
            for (const Failure& failure : {direct.failure(), usual.failure()})
                if (!isRefusal(failure)) failure.rethrow();
            co_return false;
        }
    }
    co_return client()->userId().has_value();
}

Future<void> TempiSupabaseSessionController::signOut() {
    const auto client = client_ ? client_ : SupabaseReady::clientOrNull();
    return client ? client->auth().signOut() : tempiNativeAuthStores().session->remove();
}

} // namespace tempi
