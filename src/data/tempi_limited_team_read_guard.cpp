#include "data/tempi_limited_team_read_guard.h"

#include "access/tempi_access_caches.h"
#include "access/tempi_product_access.h"
#include "core/clock.h"

namespace tempi {
namespace {

using Decision = TempiProductAccessDecision;

constexpr Duration kHeldFor = 15s;
constexpr Duration kHeldForWhenUnavailable = 1s;

class LimitedTeamReadGuard : public Shared {
public:
    Future<Decision> check(const std::shared_ptr<BackendClient>& client, const QString& key) {
        if (key != key_ || (expiry_ && elapsed() >= *expiry_)) {
            key_ = key;
            expiry_.reset();
            held_ = read(client, checks_.next());
        }
        return *held_;
    }

private:
    Future<Decision> read(std::shared_ptr<BackendClient> client, Generation::Turn turn) {
        const Decision decision = co_await TempiSupabaseProductAccessController(client).checkAccess();
        if (turn.isLatest()) expiry_ = elapsed() + (decision.isUnavailable() ? kHeldForWhenUnavailable : kHeldFor);
        co_return decision;
    }

    QString key_;
    std::optional<Duration> expiry_; // none while the check runs
    std::optional<Future<Decision>> held_;
    Generation checks_;
};

/// None when nobody is signed in.
Future<std::optional<Decision>> scope(std::shared_ptr<BackendClient> client, OptionalText workspaceId) {
    const OptionalText userId = client->userId();
    if (!userId) co_return std::nullopt;
    const QStringList key{*userId, workspaceId.value_or(QString()),
                          QString::number(TempiScopedAccessCacheRevision::currentFor(workspaceId))};
    co_return co_await client->sideState<LimitedTeamReadGuard>().check(client, key.join(u'|'));
}

} // namespace

Future<bool> tempiSkipLimitedTeamRead(std::shared_ptr<BackendClient> client, TempiTeamRead read) {
    const auto decision = co_await scope(client, read.workspaceId);
    if (!decision) co_return false;
    if (decision->isUnavailable() && !read.allowPersonalDirectory) throw TempiLimitedReadScopeUnavailable();
    co_return decision->isLimitedSelf() && !(read.allowPersonalDirectory && decision->isPreTeamSelf());
}

Future<bool> tempiMayAutomaticallyActivate(std::shared_ptr<BackendClient> client) {
    const auto decision = co_await scope(client, std::nullopt);
    co_return decision && decision->allowed && !decision->isLimitedSelf();
}

} // namespace tempi
