/*
 * Runs the start-up once for all callers and turns every outcome into a code.
 * initializeTempiSupabase keeps the running attempt in process-wide state; startClient tests the
 * stores, loads the configuration and opens a client; recorded catches whatever fails on the way.
 * A client becomes visible through SupabaseReady only after its session has been read.
 */
#include "access/tempi_bootstrap.h"

#include "access/supabase_ready.h"
#include "access/tempi_auth_stores.h"
#include "access/tempi_backend_config.h"
#include "core/log.h"
#include "core/process_wide.h"

namespace tempi {
namespace {

constexpr Duration kStoreLimit = 5s;
constexpr Duration kInitializeLimit = 12s;

using ClientFuture = Future<std::shared_ptr<BackendClient>>;

struct Bootstrap {
    std::optional<Future<TempiBootstrapResult>> attempt;
    /// A client that outlasted its limit. A second one beside it would spend the same refresh token.
    std::optional<ClientFuture> overdue;
};

TempiBootstrapResult failure(QString code) {
    return {.ok = false, .code = std::move(code)};
}

Future<bool> isUsable(std::shared_ptr<AuthStore> store) {
    // Only a failed or late read counts against the store. One that is merely empty, as on a first
    // run, is usable.
    co_return (co_await settle(withTimeout(store->read(), kStoreLimit))).ok();
}

ClientFuture openClient(BackendConfig config, AuthStores stores) {
    const auto client = std::make_shared<BackendClient>(config, stores);
    co_await client->auth().restoreSession();
    co_return client;
}

Future<TempiBootstrapResult> awaitClient(ClientFuture opening, QString codeWhenLate) {
    co_await settle(withTimeout(opening, kInitializeLimit));
    // The time limit ends the waiting, not the opening, so the client is kept for the next
    // attempt. If the opening itself failed, result() below raises that failure and recorded turns
    // it into "initialize_failed".
    if (!opening.isDone()) {
        processWide<Bootstrap>().overdue = opening;
        co_return failure(codeWhenLate);
    }
    SupabaseReady::markReady(opening.result());
    co_return TempiBootstrapResult{.ok = true, .code = u"initialized"_s};
}

Future<TempiBootstrapResult> startClient() {
    // Taking the client out empties the slot, and awaitClient refills it if the client is late
    // again. So a first call can wait 12 s and report "initialize_pending", and a second waits up
    // to 12 s more on the same client before "initialize_requires_restart".
    if (const auto overdue = std::exchange(processWide<Bootstrap>().overdue, std::nullopt))
        co_return co_await awaitClient(*overdue, u"initialize_requires_restart"_s);

    const AuthStores stores = tempiNativeAuthStores();
    if (!co_await isUsable(stores.session)) co_return failure(u"session_storage_unavailable"_s);
    if (!co_await isUsable(stores.pkce)) co_return failure(u"pkce_storage_unavailable"_s);
    const auto loaded = co_await settle(tempiLoadBackendConfig());
    if (!loaded.ok() && loaded.failure().is<TempiBackendConfigRefused>()) {
        logFailure(u"[AUTH] bootstrap config_invalid"_s, loaded.failure());
        co_return TempiBootstrapResult{.code = u"config_invalid"_s, .detail = loaded.failure().message()};
    }
    const auto config = loaded.value();
    if (!config) co_return failure(u"config_missing"_s);
    co_return co_await awaitClient(openClient(*config, stores), u"initialize_pending"_s);
}

Future<TempiBootstrapResult> recorded(Future<TempiBootstrapResult> start) {
    const auto outcome = co_await settle(start);
    if (!outcome.ok()) logFailure(u"[AUTH] bootstrap"_s, outcome.failure());
    const auto result = outcome.ok() ? outcome.value() : failure(u"initialize_failed"_s);
    // Success was already marked in awaitClient, so only failures are passed on here.
    if (!result.ok) SupabaseReady::markFailed(result.code, result.detail);
    co_return result;
}

} // namespace

Future<TempiBootstrapResult> initializeTempiSupabase() {
    if (SupabaseReady::clientOrNull())
        return Future<TempiBootstrapResult>::ready({.ok = true, .code = u"already_ready"_s});
    auto& attempt = processWide<Bootstrap>().attempt;
    // A running attempt is shared; one that has ended without a client is replaced by a new one.
    if (!SupabaseReady::facts().inProgress || !attempt) {
        attempt = recorded(startClient());
        SupabaseReady::markStarted();
    }
    return *attempt;
}

} // namespace tempi
