#include "data/tempi_workspace_directory_cache.h"

namespace tempi {

namespace {

using Workspaces = TempiWorkspaceDirectoryCache::Workspaces;

constexpr Duration kFreshFor = 30s;
constexpr Duration kRetryDelay = 5s;

} // namespace

Future<Workspaces> TempiWorkspaceDirectoryCache::load(Request request) {
    if (scope_ != request.scope) {
        clear();
        scope_ = request.scope;
    }
    if (!request.force && loadedAt_ && elapsed() - *loadedAt_ < kFreshFor) co_return *list_;
    if (!request.force && retryAfter_ && elapsed() < *retryAfter_) {
        if (list_) co_return *list_;
        throw StateError(u"tempi_workspace_directory_retry_pending"_s);
    }

    const auto turn = generation_.current();
    if (!running_ || running_->isDone()) running_ = run(std::move(request.loader), turn);
    const auto outcome = co_await settle(*running_);
    if (!turn.isLatest()) throw TempiWorkspaceDirectoryInvalidated();
    co_return outcome.value();
}

Future<Workspaces> TempiWorkspaceDirectoryCache::run(Task<Workspaces> loader, Generation::Turn turn) {
    const auto outcome = co_await settle(loader());
    if (!turn.isLatest()) throw TempiWorkspaceDirectoryInvalidated();
    if (outcome.ok()) {
        list_ = outcome.value();
        loadedAt_ = elapsed();
        retryAfter_.reset();
    } else {
        retryAfter_ = elapsed() + kRetryDelay;
        if (!list_) outcome.failure().rethrow();
    }
    co_return *list_;
}

void TempiWorkspaceDirectoryCache::clear() {
    scope_.reset();
    list_.reset();
    loadedAt_.reset();
    retryAfter_.reset();
    running_.reset();
    generation_.invalidate();
}

} // namespace tempi
