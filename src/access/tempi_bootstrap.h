// Starts the backend client: secure stores, configuration, then the stored session.
#pragma once

#include "core/future.h"
#include "core/text.h"

namespace tempi {

struct TempiBootstrapResult {
    bool ok = false;
    /// "initialized" or "already_ready"; else "session_storage_unavailable", "pkce_storage_unavailable",
    /// "config_missing", "initialize_failed", "initialize_pending" (the session is still being read) or
    /// "initialize_requires_restart" (it still was when asked again), or "config_invalid" (the configuration names no
    /// backend that may be contacted; asking again cannot mend it).
    QString code;
    /// For "config_invalid", why, in French, naming the setting at fault.
    OptionalText detail;

    bool operator==(const TempiBootstrapResult&) const = default;
};

/// Never fails. Callers share a start-up that is running, and may ask again after one that failed. The client is then
/// found through SupabaseReady.
Future<TempiBootstrapResult> initializeTempiSupabase();

} // namespace tempi
