/*
 * Answers both questions from one access decision, which a guard kept on the backend client shares
 * among callers. The guard remembers a single key, made of user, workspace and access revision, so
 * a change in any of them starts a new check and displaces the old one.
 */
#include "data/tempi_limited_team_read_guard.h"

#include "access/tempi_access_caches.h"
#include "core/clock.h"

namespace tempi {
namespace {

using Decision = TempiProductAccessDecision;

constexpr Duration kHeldFor = 15s;
constexpr Duration kHeldForWhenUnavailable = 1s;

/// None when nobody is signed in.
Future<std::optional<Decision>> scope(std::shared_ptr<BackendClient> client, OptionalText workspaceId) {
    const OptionalText userId = client->userId();
    if (!userId) co_return std::nullopt;
    const QStringList key{*userId, workspaceId.value_or(QString()),
                          QString::number(TempiScopedAccessCacheRevision::currentFor(workspaceId))};
    const Task<Decision> read = [client] { return TempiSupabaseProductAccessController(client).checkAccess(); };
    co_return co_await client->sideState<LimitedTeamReadGuard>().check(key.join(u'|'), read);
}

} // namespace

Future<TempiProductAccessDecision> LimitedTeamReadGuard::check(const QString& key, const Task<Decision>& read) {
    // Without an expiry the check is still running, and callers join it however long it takes.
    if (!held_ || key != key_ || (expiry_ && elapsed() >= *expiry_)) {
        key_ = key;
        expiry_.reset();
        held_ = held(read, checks_.next());
    }
    return *held_;
}

Future<TempiProductAccessDecision> LimitedTeamReadGuard::held(Task<Decision> read, Generation::Turn turn) {
    const auto outcome = co_await settle(read());
    // A check displaced by a newer one still answers its own callers, but must not touch the
    // expiry or result that now belong to the other key.
    if (turn.isLatest()) {
        // A failure reaches those who wait on it, and the next caller checks again.
        if (!outcome.ok())
            held_.reset();
        else
            expiry_ = elapsed() + (outcome.value().isUnavailable() ? kHeldForWhenUnavailable : kHeldFor);
    }
    co_return outcome.value();
}

Future<bool> tempiSkipLimitedTeamRead(std::shared_ptr<BackendClient> client, TempiTeamRead read) {
    const auto decision = co_await scope(client, read.workspaceId);
    // With nobody signed in the read is not skipped, whereas automatic activation below is
    // refused.
    if (!decision) co_return false;
    if (decision->isUnavailable() && !read.allowPersonalDirectory) throw TempiLimitedReadScopeUnavailable();
    // A limited user without a team may make a read that allows the personal directory; a limited
    // user with a team is skipped even then.
    co_return decision->isLimitedSelf() && !(read.allowPersonalDirectory && decision->isPreTeamSelf());
}

Future<bool> tempiMayAutomaticallyActivate(std::shared_ptr<BackendClient> client) {
    const auto decision = co_await scope(client, std::nullopt);
    co_return decision && decision->allowed && !decision->isLimitedSelf();
}

} // namespace tempi
