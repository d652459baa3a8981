// How a panel loads through the page's cache: what is held shows at once, and a failed reload leaves it on show.
#pragma once

#include "core/generation.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

/// What a loader throws when its client came back with nothing.
struct TempiCachedPanelLoadException : Error {
    QString kind() const override { return u"TempiCachedPanelLoadException"_s; }
};

enum class TempiPanelCacheLoadStatus {
    accepted,
    /// The load ended, but its key was invalidated or the controller moved on.
    stale,
    failed,
    /// Nothing is bound, or a load is running.
    skipped,
};

template <class T>
struct TempiPanelCacheLoad {
    TempiPanelCacheLoadStatus status;
    std::optional<T> data;
    std::optional<Failure> error;
};

/// A value fetched after its period had ended lasts `historicalMaxAge`, by default for ever; any other 45 seconds.
bool tempiIsCacheEntryFresh(const TempiScopedCacheKey& key, const TempiCacheEntryState& entry,
                            std::optional<Duration> historicalMaxAge);

template <class T>
class TempiPanelCacheController : public Shared {
public:
    explicit TempiPanelCacheController(std::optional<Duration> historicalMaxAge = {})
        : historicalMaxAge_(historicalMaxAge) {}

    const std::optional<T>& data() const { return data_; }
    const std::optional<Failure>& error() const { return error_; }
    bool isLoading() const { return isLoading_; }

    void bind(std::shared_ptr<TempiPageDataCache> cache, TempiScopedCacheKey key) {
        if (cache == cache_ && key == key_) return;
        cancel();
        cache_ = std::move(cache);
        key_ = std::move(key);
        data_.reset();
        error_.reset();
        read();
    }

    /// A running load still ends, and still fills the cache, but no longer changes this controller.
    void cancel() {
        generation_.invalidate();
        isLoading_ = false;
    }

    /// Takes over what the cache holds now.
    std::optional<TempiCachedResult<T>> read() {
        const auto entry = cache_ ? cache_->template read<T>(key_) : std::nullopt;
        if (entry) std::tie(data_, error_) = std::tie(entry->value, entry->error);
        return entry;
    }

    Future<TempiPanelCacheLoad<T>> refresh(Task<T> loader, bool force = false) {
        using enum TempiPanelCacheLoadStatus;
        if (!cache_ || isLoading_) co_return {skipped};
        const auto entry = cache_->template read<T>(key_);
        if (!force && entry && entry->value && tempiIsCacheEntryFresh(key_, *entry, historicalMaxAge_))
            co_return accept(*entry->value);

        const auto turn = generation_.next();
        isLoading_ = true;
        const auto outcome = co_await loadInto(cache_, key_, std::move(loader));
        if (!turn.isLatest()) co_return {stale};
        isLoading_ = false;
        if (!outcome) co_return {stale};
        if (outcome->ok()) co_return accept(outcome->value());
        error_ = outcome->failure();
        co_return {failed, {}, error_};
    }

private:
    /// Records the outcome on the entry, whoever still waits for it; answers none when the key was invalidated.
    static Future<std::optional<Settled<T>>> loadInto(std::shared_ptr<TempiPageDataCache> cache,
                                                      TempiScopedCacheKey key, Task<T> loader) {
        const int revision = cache->captureRevision(key);
        cache->beginRefresh(key);
        const auto outcome = co_await settle(cache->fetchOnce(key, loader));
        if (!cache->isRevisionCurrent(key, revision)) co_return {};
        if (outcome.ok())
            cache->write(key, outcome.value());
        else
            cache->fail(key, outcome.failure());
        co_return outcome;
    }

    TempiPanelCacheLoad<T> accept(const T& value) {
        data_ = value;
        error_.reset();
        return {TempiPanelCacheLoadStatus::accepted, value};
    }

    std::optional<Duration> historicalMaxAge_;
    std::shared_ptr<TempiPageDataCache> cache_;
    TempiScopedCacheKey key_;
    std::optional<T> data_;
    std::optional<Failure> error_;
    Generation generation_;
    bool isLoading_ = false;
};

/// The controller of the workspace's agent profiles.
template <class T>
std::shared_ptr<TempiPanelCacheController<T>> tempiPanelCacheController(std::shared_ptr<TempiPageDataCache> cache,
                                                                        const TempiScopedCacheKey& key) {
    const auto controller = std::make_shared<TempiPanelCacheController<T>>();
    controller->bind(std::move(cache), key.forPage(TempiPageId::agents, {{u"profile_scope"_s, u"workspace_agents"_s}}));
    return controller;
}

} // namespace tempi
