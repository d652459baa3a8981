/*
 * Keeps loaded page data by key, together with the running loads, a revision for each key and a
 * version for each page. A caller derives a key, captures its revision, loads, and writes only if
 * that revision is still current. Invalidation drops the held data and raises revisions, so late
 * results can be told apart, and some kinds also raise versions, so that the next key differs.
 * Dirty marks tell a page that it has to load again.
 */
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

TempiScopedCacheKey TempiPageDataCache::keyFor(const Key& base, TempiPageId page,
                                               const TempiCacheFilters& filters) const {
    // The counters are added to the base version: a base of 1 with 1 global, 2 page and 0 epoch
    // raises gives 4.
    const int raised =
        globalVersion_ + pageVersions_.value(pageOf(base, page)) + epochs_.revisionFor(base.forPage(page));
    return base.forPage(page, filters, base.queryVersion + raised);
}

void TempiPageDataCache::write(const Key& key, std::any value) {
    Entry& entry = entries_[key];
    entry.value = std::move(value);
    entry.state.updatedAt = now();
    entry.state.isRefreshing = false;
    entry.state.error.reset();
    // A value written without beginRefresh still counts as one load.
    entry.state.refreshCount = std::max(1, entry.state.refreshCount);
    dirtyPages_.remove(pageOf(key));
}

void TempiPageDataCache::beginRefresh(const Key& key) {
    TempiCacheEntryState& state = entries_[key].state;
    // A second call during a refresh keeps the first start time but is still counted. The old
    // value stays readable meanwhile.
    if (!std::exchange(state.isRefreshing, true)) state.fetchStartedAt = now();
    state.error.reset();
    ++state.refreshCount;
}

void TempiPageDataCache::fail(const Key& key, const Failure& error) {
    const auto entry = entries_.find(key);
    // An entry dropped while it was loading is not brought back by its failure. One still held
    // keeps its last value beside the error.
    if (entry == entries_.end()) return;
    entry->state.isRefreshing = false;
    entry->state.error = error;
}

int TempiPageDataCache::captureRevision(const Key& key) {
    if (!revisions_.contains(key)) revisions_.insert(key, revisionCounter_);
    return revisions_.value(key);
}

QSet<TempiScopedCacheKey> TempiPageDataCache::drop(const std::function<bool(const Key&)>& concerned) {
    // A key may have a running load or a captured revision but no entry, and its late result must
    // be refused too.
    QSet<Key> keys = toSet(entries_.keys() + flights_.keys() + revisions_.keys());
    keys.removeIf([&](const Key& key) { return !concerned(key); });
    for (const Key& key : std::as_const(keys)) {
        entries_.remove(key);
        // This does not stop the load. It lets the next fetchOnce start a new one instead of
        // joining one whose data is out of date.
        flights_.remove(key);
        // A load that captured revision 4 finds 5 here and is no longer current.
        revisions_.insert(key, ++revisionCounter_);
    }
    return keys;
}

void TempiPageDataCache::dropPage(const Page& page) {
    drop([&](const Key& held) { return pageOf(held) == page; });
}

void TempiPageDataCache::invalidateKey(const Key& key) {
    // The page version stays, so the reload happens under the same key.
    drop([&](const Key& held) { return held == key; });
    dirtyPages_.insert(pageOf(key));
}

void TempiPageDataCache::invalidateContext(const Key& key) {
    drop([context = key.baseContextIdentity()](const Key& held) { return held.baseContextIdentity() == context; });
}

void TempiPageDataCache::evictWorkspace(const Key& key) {
    const QString workspace = key.workspaceIdentity();
    drop([&](const Key& held) { return held.workspaceIdentity() == workspace; });
    dirtyPages_.removeIf([&](const Page& page) { return page.first == workspace; });
}

QList<TempiPageId> TempiPageDataCache::invalidateMutation(const Key& key, TempiCacheMutation kind,
                                                          std::optional<TempiPageId> activeSourcePage) {
    const QList<TempiPageId> pages = tempiInvalidatedPages(kind);
    for (const TempiPageId id : pages) {
        const Page page = pageOf(key, id);
        // After a planning write made on the planning page, that page keeps its version while the
        // overview's goes up by one.
        if (id != activeSourcePage) ++pageVersions_[page];
        dirtyPages_.insert(page);
        dropPage(page);
    }
    return pages;
}

void TempiPageDataCache::invalidateProductivityChange(const TempiProductivityCacheChange& change,
                                                      const QString& actorUid) {
    // The epochs feed keyFor, so the change also reaches keys that are not held now. The drop
    // below covers those that are.
    epochs_.record(change, actorUid);
    for (const Key& key :
         drop([&](const Key& held) { return tempiProductivityChangeMatchesPage(change, held, actorUid); }))
        dirtyPages_.insert(pageOf(key));
}

void TempiPageDataCache::rebindDirtyPage(const Key& key, TempiPageId page) {
    ++pageVersions_[pageOf(key, page)];
    dropPage(pageOf(key, page));
}

void TempiPageDataCache::clear() {
    entries_.clear();
    flights_.clear();
    revisions_.clear();
    pageVersions_.clear();
    dirtyPages_.clear();
    epochs_.clear();
    ++globalVersion_;
    // The revisions are gone, so a key captured again starts from the counter. Raising it keeps a
    // number captured before the clear from matching.
    ++revisionCounter_;
}

} // namespace tempi
