// What the sections of one dashboard page have loaded, so that each shows its last data at once when it is opened
// again.
#pragma once

#include <any>

#include "core/clock.h"
#include "viewmodel/page_cache/tempi_productivity_page_epochs.h"

namespace tempi {

struct TempiCacheEntryState {
    Instant firstFetchedAt = now();
    Instant updatedAt = firstFetchedAt;
    /// When the load that gave the value began.
    Instant fetchStartedAt = firstFetchedAt;
    bool isRefreshing = false;
    std::optional<Failure> error;
    int refreshCount = 0;
};

template <class T>
struct TempiCachedResult : TempiCacheEntryState {
    /// None until a first load has succeeded.
    std::optional<T> value;
};

class TempiPageDataCache : public Shared {
public:
    using Key = TempiScopedCacheKey;

    /// The page's key at its present version: after an invalidation it is a new one, under which nothing is held.
    Key keyFor(const Key& base, TempiPageId page, const TempiCacheFilters& filters = {}) const;

    /// None also when the entry holds another type.
    template <class T>
    std::optional<TempiCachedResult<T>> read(const Key& key) const {
        const auto entry = entries_.constFind(key);
        if (entry == entries_.cend()) return {};
        if (const T* value = std::any_cast<T>(&entry->value)) return TempiCachedResult<T>{entry->state, *value};
        return entry->value.has_value() ? std::nullopt : std::optional(TempiCachedResult<T>{entry->state});
    }

    void write(const Key& key, std::any value);
    void beginRefresh(const Key& key);
    void fail(const Key& key, const Failure& error);

    /// Joins the load of an equal key, if one is running.
    template <class T>
    Future<T> fetchOnce(const Key& key, const Task<T>& loader) {
        if (const auto running = flight<T>(key)) return *running;
        const Future<T> load = loader();
        flights_.insert(key, load);
        load.then(whileAlive([this, key](const Future<T>& ended) {
            if (flight<T>(key) == ended) flights_.remove(key);
        }));
        return load;
    }

    /// A result may be written only while the revision captured before its load is current.
    int captureRevision(const Key& key);
    bool isRevisionCurrent(const Key& key, int revision) const { return revisions_.value(key, -1) == revision; }

    void invalidateKey(const Key& key);
    void invalidateContext(const Key& key);
    void evictWorkspace(const Key& key);

    /// Answers the pages concerned. The one that made the write keeps its version, and reloads under the key it holds.
    QList<TempiPageId> invalidateMutation(const Key& key, TempiCacheMutation kind,
                                          std::optional<TempiPageId> activeSourcePage = {});
    void invalidateProductivityChange(const TempiProductivityCacheChange& change, const QString& actorUid);

    /// Whether the page's data changed since it last loaded; asking clears the mark.
    bool consumeDirty(const Key& key, TempiPageId page) { return dirtyPages_.remove(pageOf(key, page)); }
    void rebindDirtyPage(const Key& key, TempiPageId page);

    void clear();

private:
    struct Entry {
        TempiCacheEntryState state;
        std::any value;
    };

    /// A workspace identity and a page.
    using Page = std::pair<QString, int>;

    static Page pageOf(const Key& key, TempiPageId page) { return {key.workspaceIdentity(), int(page)}; }
    static Page pageOf(const Key& key) { return pageOf(key, key.pageId); }

    template <class T>
    std::optional<Future<T>> flight(const Key& key) const {
        const std::any held = flights_.value(key);
        const auto* running = std::any_cast<Future<T>>(&held);
        return running ? std::optional(*running) : std::nullopt;
    }

    QSet<Key> drop(const std::function<bool(const Key&)>& concerned);
    void dropPage(const Page& page);

    QHash<Key, Entry> entries_;
    QHash<Key, std::any> flights_;
    QHash<Key, int> revisions_;
    QHash<Page, int> pageVersions_;
    QSet<Page> dirtyPages_;
    TempiProductivityPageEpochs epochs_;
    int globalVersion_ = 0;
    int revisionCounter_ = 0;
};

} // namespace tempi
