// The process's one backend client, and how far its start-up has come.
#pragma once

#include "backend/backend_client.h"

namespace tempi::SupabaseReady {

struct Facts {
    bool clientReady = false;
    std::optional<Instant> firstStartedAt;
    std::optional<Instant> lastFinishedAt;
    bool inProgress = false;
    /// "tempi_" and the code of the failed start-up; none once the client is ready.
    std::optional<QString> lastFailureCode;
    /// Why a start-up that cannot succeed by being tried again was refused, in French, naming the setting at fault.
    std::optional<QString> lastFailureDetail;
};

const Facts& facts();
/// Notifies whenever the facts change.
const Notifier& changes();

std::shared_ptr<BackendClient> clientOrNull();
/// Throws a StateError while there is no client.
std::shared_ptr<BackendClient> client();

/// Whether the client is ready, at the latest after 10 s.
Future<bool> waitForReady();

void markStarted();
void markFailed(const QString& code, const std::optional<QString>& detail = {});
/// From here on, every change of user also empties the access caches and turns identity masking off.
void markReady(std::shared_ptr<BackendClient> client);

} // namespace tempi::SupabaseReady
