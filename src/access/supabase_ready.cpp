/*
 * Holds the backend client and the progress of its start-up in one process-wide State. A start-up
 * calls markStarted(), then markFailed() or markReady(), which both end in finish(), where the
 * outcome is written before listeners are notified. Once a client is set, authentication events go
 * through noteUser(), which compares the user with the last one seen.
 */
#include "access/supabase_ready.h"

#include "access/tempi_access_caches.h"
#include "backend/app_asset_storage.h"
#include "core/process_wide.h"
#include "domain/people/tempi_privacy.h"

namespace tempi::SupabaseReady {
namespace {

constexpr Duration kProbePause = 200ms;
constexpr Duration kWaitLimit = 10s;

struct State {
    std::shared_ptr<BackendClient> client;
    Facts facts;
    Notifier changes;
    std::optional<QString> userId;
    Subscription authChanges;
};

State& state() {
    return processWide<State>();
}

void finish(std::optional<QString> failureCode, std::optional<QString> failureDetail = {}) {
    Facts& facts = state().facts;
    facts.lastFailureDetail = std::move(failureDetail);
    // Follows from the client held, not from the outcome: a failure reported after a client was
    // set leaves this true.
    facts.clientReady = state().client != nullptr;
    facts.lastFinishedAt = now();
    facts.inProgress = false;
    facts.lastFailureCode = std::move(failureCode);
    state().changes.notifyListeners();
}

void noteUser() {
    const auto userId = client()->userId();
    // Stores the new user and compares it with the old one in one step, so an event that leaves
    // the user the same clears nothing.
    if (std::exchange(state().userId, userId) == userId) return;
    tempiInvalidateAccessCaches();
    tempiSetPrivacyMaskingEnabled(false);
}

} // namespace

const Facts& facts() {
    return state().facts;
}

const Notifier& changes() {
    return state().changes;
}

std::shared_ptr<BackendClient> clientOrNull() {
    return state().client;
}

std::shared_ptr<BackendClient> client() {
    if (!state().client) throw StateError(u"The backend client is not initialised."_s);
    return state().client;
}

Future<bool> waitForReady() {
    // Counts pauses, at most 50 of 200 ms. A failure does not end the wait, so a later attempt can
    // still succeed within it.
    for (Duration waited{}; !facts().clientReady && waited < kWaitLimit; waited += kProbePause)
        co_await delay(kProbePause);
    co_return facts().clientReady;
}

void markStarted() {
    Facts& facts = state().facts;
    if (!facts.firstStartedAt) facts.firstStartedAt = now();
    facts.inProgress = true;
    state().changes.notifyListeners();
}

void markFailed(const QString& code, const std::optional<QString>& detail) {
    finish(u"tempi_"_s + code, detail);
}

void markReady(std::shared_ptr<BackendClient> client) {
    // Recorded before listening, so that a first event for the same user is not taken for a
    // change.
    state().userId = client->userId();
    state().authChanges = client->auth().onAuthStateChange().listen([](const AuthState&) { noteUser(); });
    AppAssetStorage::setBackendUrl(client->config().url);
    // Moved only now, as the lines above still use the parameter, but before finish(), which
    // derives clientReady from it.
    state().client = std::move(client);
    finish({});
}

} // namespace tempi::SupabaseReady
