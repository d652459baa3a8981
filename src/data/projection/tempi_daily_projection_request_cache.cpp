/*
 * Keeps loads in a process-wide map under a key made of everything that shapes the result. A
 * request joins the load under its key or starts one, and waits for it under its own test. Running
 * loads are kept alive by the tests of their consumers, finished ones by their age. Invalidation
 * removes loads from the map and cancels those still running, so later requests start afresh.
 */
#include "data/projection/tempi_daily_projection_request_cache.h"

#include <QHash>
#include <QScopeGuard>

#include "access/tempi_access_caches.h"
#include "core/clock.h"
#include "core/process_wide.h"
#include "data/projection/tempi_daily_projection_coordinator.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

constexpr Duration kServedFor = 3s;

/// Those who wait for one load. When the last of them has gone, the load is cancelled.
class TempiDailyProjectionConsumers {
public:
    const TempiProductivityRequestCancellationToken& token() const { return token_; }
    // Once closed, by its end or by cancelling, a load takes no more tests.
    bool accepting() const { return !closed_; }
    void add(TempiCurrentTest test) { tests_.append(std::move(test)); }

    bool hasCurrent() {
        // A test that fails once is removed for good. With none left the load is cancelled, so
        // merely asking can end it.
        tests_.removeIf(std::not_fn(tempiDailyConsumerIsCurrent));
        if (tests_.isEmpty()) cancel();
        return accepting();
    }

    void release() {
        closed_ = true;
        tests_.clear();
    }

    void cancel() {
        // Keeps the token of a load that has already ended from being cancelled when the load is
        // dropped.
        if (closed_) return;
        release();
        token_.cancel();
    }

private:
    TempiProductivityRequestCancellationToken token_;
    QList<TempiCurrentTest> tests_;
    bool closed_ = false;
};

struct Load {
    // A running load is usable at any age; a finished one for 3 seconds from its end, which reuse
    // does not extend. A failed one is neither, so the next request tries again.
    bool isUsable() const { return consumers.accepting() || (finishedAt && elapsed() - *finishedAt <= kServedFor); }

    TempiDailyProjectionScope scope;
    TempiDailyProjectionConsumers consumers;
    Completer<JsonArray> rows;
    std::optional<Duration> finishedAt; // none after a failure
};

class Loads {
public:
    std::shared_ptr<Load> find(const QString& key) {
        // There is no timer: outdated loads of all keys are removed at the next lookup.
        drop([](const Load& load) { return !load.isUsable(); });
        return byKey_.value(key);
    }

    void add(const QString& key, std::shared_ptr<Load> load) { byKey_[key] = std::move(load); }

    void drop(const std::function<bool(const Load&)>& selects) {
        byKey_.removeIf([&](auto entry) {
            if (!selects(*entry.value())) return false;
            entry.value()->consumers.cancel();
            return true;
        });
    }

    int nextClientNumber() { return ++clients_; }

private:
    QHash<QString, std::shared_ptr<Load>> byKey_;
    int clients_ = 0;
    // Cached rows must not outlive the access they were loaded under, so this drops every load.
    Subscription invalidation_ = tempiOnAccessCachesInvalidated(TempiDailyProjectionRequestCache::invalidate);
};

/// Unlike a client's address, its number never passes to another.
struct ClientIdentity {
    int number = processWide<Loads>().nextClientNumber();
};

// Only these values count, in a fixed order, so a change in another field of the row still finds
// the earlier load.
QString sourceRowKey(const Json& row) {
    JsonArray values;
    for (const char* key :
         {"user_uid", "day", "tracked_seconds", "active_seconds", "productive_seconds", "neutral_seconds",
          "unproductive_seconds", "idle_seconds", "private_seconds", "offline_seconds"})
        values.append(row[key]);
    return Json(values).dump();
}

// The rows are sorted and the scope is normalized, so the order of rows or members makes no
// difference. The caller's test is left out, which lets callers with different tests share a load.
QString buildKey(BackendClient& client, const TempiDailyProjectionScope& scope,
                 const TempiDailyProjectionRequest& request) {
    return Json(JsonArray{client.sideState<ClientIdentity>().number, client.userId(), scope.params(),
                          request.expectedProductivityPolicyFingerprint,
                          sorted(Json(request.sourceRows).rows(sourceRowKey))})
        .dump();
}

Future<JsonArray> produce(std::shared_ptr<BackendClient> client, std::shared_ptr<Load> load) {
    // Runs after a failure too; otherwise the load would go on accepting consumers and hand them
    // the old failure.
    const auto release = qScopeGuard([&] { load->consumers.release(); });
    const auto hasCurrentConsumers = [load] { return load->consumers.hasCurrent(); };
    const JsonArray rows =
        co_await tempiLoadCachedDailyProjection(client, load->scope, load->consumers.token(), hasCurrentConsumers);
    // Must pass before the load is dated, so that a cancelled one is never served as finished.
    tempiRequireCurrent(hasCurrentConsumers);
    load->finishedAt = elapsed();
    co_return rows;
}

bool isWithin(const TempiDailyProjectionScope& request, const TempiDailyProjectionRequestCache::Scope& scope) {
    // Without a workspace the members are not looked at either.
    if (!scope.workspaceId) return true;
    const auto isAskedFor = [&](const QString& userUid) { return request.userUids.contains(normalized(userUid)); };
    return request.workspaceId == scope.workspaceId &&
           (scope.userUids.isEmpty() || std::ranges::any_of(scope.userUids, isAskedFor));
}

} // namespace

Future<JsonArray> tempiLoadDailyProjection(std::shared_ptr<BackendClient> client, TempiDailyProjectionRequest request) {
    tempiRequireCurrent(request.isCurrent);
    const TempiDailyProjectionScope scope(request.workspaceId, request.userUids, request.days,
                                          cleaned(request.timezone).value_or(kTempiDefaultTimezone));
    const QString key = buildKey(*client, scope, request);
    auto load = processWide<Loads>().find(key);
    const bool isNew = !load;
    if (isNew) load = std::make_shared<Load>(Load{.scope = scope});
    // The test must be in place before produce starts, since a load without tests cancels itself
    // at its first check. A finished load takes none, and only its rows are used.
    if (load->consumers.accepting()) load->consumers.add(request.isCurrent);
    if (isNew) {
        processWide<Loads>().add(key, load);
        load->rows.follow(produce(client, load));
    }
    // A caller who is no longer current ends as superseded alone, while the others still get the
    // rows.
    co_return co_await tempiWhileCurrent(load->rows.future(), request.isCurrent);
}

void TempiDailyProjectionRequestCache::invalidate() {
    processWide<Loads>().drop([](const Load&) { return true; });
}

void TempiDailyProjectionRequestCache::invalidateDays(const QList<QDate>& days, const Scope& scope) {
    processWide<Loads>().drop([&](const Load& load) {
        return isWithin(load.scope, scope) &&
               std::ranges::any_of(days, [&](QDate day) { return load.scope.days.contains(day); });
    });
}

} // namespace tempi
