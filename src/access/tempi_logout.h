// Logging out so that it holds: the marker, the caches, the session, and what the product left in web storage.
#pragma once

#include "access/tempi_session_controller.h"

namespace tempi {

namespace CorvanaLogoutContract {

/// The route in the fragment of a root address, else the address itself. None when that route is unreadable.
std::optional<Uri> routeUriFromBrowser(const Uri& address);
/// The "continue_to" of a logout route, when it is allowed.
std::optional<Uri> continueToFrom(const Uri& route);
bool isAllowedLogoutContinueTo(const Uri& address);
bool shouldClearBrowserStorageKey(const QString& key);

} // namespace CorvanaLogoutContract

struct CorvanaLocalLogoutStorageReport {
    int localKeysRemoved = 0;
    int sessionKeysRemoved = 0;
};

namespace CorvanaLocalLogoutStorage {
CorvanaLocalLogoutStorageReport clear();
}

namespace TempiGlobalLogoutCoordinator {

/// Whether the backend confirmed it. The session is gone from this computer either way, unless there is no controller;
/// a call during another does nothing.
Future<bool> logout(std::shared_ptr<TempiSupabaseSessionController> controller);

} // namespace TempiGlobalLogoutCoordinator

/// The logout that a sibling product asks for by link. It never fails.
Future<void> corvanaLogOutLocally(QString appLabel);

} // namespace tempi
