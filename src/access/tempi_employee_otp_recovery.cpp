/*
 * Leaves a short-lived note of an employee's sign-in in web storage, and separately lets a client
 * pick up the session kept in secure storage. The note holds a time, a route and an invitation,
 * and counts only if all three fit.
 */
#include "access/tempi_employee_otp_recovery.h"

#include "access/corvana_explicit_logout_marker.h"
#include "access/tempi_auth_stores.h"
#include "platform/web_storage.h"

namespace tempi {
namespace {

constexpr Duration kRecoveryWindow = 300s;

const QString kTimeKey = u"tempi.employeeOtpPostAuthRecoveryAt"_s;
const QString kRouteKey = u"tempi.employeeOtpPostAuthRecoveryRoute"_s;
const QString kInviteKey = u"tempi.employeeOtpPostAuthRecoveryInvite"_s;

} // namespace

void tempiRememberEmployeeOtpPostAuthRecovery(const QString& inviteToken, const QString& route) {
    WebStorage::setItem(kTimeKey, QString::number(epochMilliseconds(now())));
    WebStorage::setItem(kRouteKey, route);
    WebStorage::setItem(kInviteKey, inviteToken);
}

bool tempiHasRecentEmployeeOtpPostAuthRecovery(const QString& inviteToken, const QString& route) {
    if (WebStorage::getItem(kRouteKey) != route || WebStorage::getItem(kInviteKey) != inviteToken) return false;
    // A missing or unreadable time becomes 0, that is 1970, and is far too old. A clock set back
    // gives a negative age, which is refused too. At 299 s the note still holds, at 300 s it does
    // not.
    const Duration age = now() - fromEpochMilliseconds(WebStorage::getItem(kTimeKey).value_or(QString()).toLongLong());
    return age >= 0s && age < kRecoveryWindow;
}

void tempiClearEmployeeOtpPostAuthRecovery() {
    for (const QString& key : {kTimeKey, kRouteKey, kInviteKey}) WebStorage::removeItem(key);
}

Future<bool> tempiRecoverPersistedEmployeeOtpSession(std::shared_ptr<BackendClient> client) {
    if (!client->userId() && !CorvanaExplicitLogoutMarker::isMarked()) {
        // Looked at first, so that polling for a session raises no authentication event while there is none.
        const auto stored = co_await settle(tempiNativeAuthStores().session->read());
        if (stored.ok() && stored.value()) co_await settle(client->auth().restoreSession());
    }
    // Failures to read or restore were absorbed above, so the client's own state gives the answer.
    co_return client->userId().has_value();
}

} // namespace tempi
