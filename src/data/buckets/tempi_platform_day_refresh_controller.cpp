#include "data/buckets/tempi_platform_day_refresh_controller.h"

#include <QScopeGuard>

namespace tempi {

void TempiPlatformDayRefreshController::schedule(TempiPlatformDayRefresh refresh) {
    const QString occasion = refresh.generation ? QString::number(*refresh.generation) : u"live"_s;
    const QString key = refresh.cacheScope + u'|' + dateKey(refresh.day) + u'|' + occasion;
    if (pending_.contains(key)) return;
    pending_.insert(key);
    if (refresh.generation) completions_[*refresh.generation] = refresh.settle;
    tail_ = runAfter(tail_, key, sequence_.next(), std::move(refresh));
}

Future<void> TempiPlatformDayRefreshController::runAfter(Future<void> previous, QString key, Generation::Turn ticket,
                                                         TempiPlatformDayRefresh refresh) {
    const auto leave = qScopeGuard([&] { pending_.remove(key); });
    co_await settle(previous);
    std::optional<Failure> error;
    if (refresh.isActive() && (refresh.generation || ticket.isLatest())) {
        try {
            const auto scope = scopeController_.forRequest(u"day|" + key + u'|' + QString::number(ticket.number()));
            const TempiBucketList buckets = co_await refresh.load(scope);
            if (refresh.isActive()) refresh.apply(buckets);
        } catch (...) {
            if (refresh.isActive()) error = Failure::current();
        }
    }
    complete(refresh.generation, error);
}

void TempiPlatformDayRefreshController::complete(std::optional<int> generation, std::optional<Failure> error) {
    if (!generation) return;
    if (const auto completion = completions_.extract(*generation)) completion.mapped()(*generation, error);
}

void TempiPlatformDayRefreshController::supersedePendingGenerations() {
    for (const auto& [generation, completion] : std::exchange(completions_, {})) completion(generation, std::nullopt);
}

void TempiPlatformDayRefreshController::dispose() {
    sequence_.invalidate();
    supersedePendingGenerations();
    scopeController_.dispose();
}

} // namespace tempi
