/*
 * Spreads the news that someone's access may have changed, through two process-wide streams and a
 * set of revision numbers. An invalidation empties the listening caches and raises a revision, so
 * that keys built with the old number no longer match; a revalidation event asks for a new access
 * check.
 */
#include "access/tempi_access_caches.h"

#include "core/process_wide.h"

#include <QHash>

namespace tempi {

namespace {

struct AccessChanges {
    Stream<> invalidations;
    Stream<TempiAccessEvent> revalidations;
    // One counter numbers every revision, so that a new one is above both the global one and the workspace's.
    int latestRevision = 0;
    int globalRevision = 0;
    QHash<QString, int> workspaceRevisions;
};

QString revisionKey(const OptionalText& workspaceId) {
    return isBlank(workspaceId) ? u"self"_s : normalized(workspaceId);
}

} // namespace

int TempiScopedAccessCacheRevision::currentFor(const OptionalText& workspaceId) {
    const auto& changes = processWide<AccessChanges>();
    // The higher number counts, so either kind of invalidation shows. If workspace A is raised to
    // 1 and then all to 2, A reads 2; raising A again gives it 3, while the others stay at 2.
    return std::max(changes.globalRevision, changes.workspaceRevisions.value(revisionKey(workspaceId)));
}

Subscription tempiOnAccessCachesInvalidated(Callback<> clear) {
    return processWide<AccessChanges>().invalidations.listen(std::move(clear));
}

void tempiInvalidateAccessCaches(const OptionalText& workspaceId) {
    auto& changes = processWide<AccessChanges>();
    changes.invalidations.publish();
    int& revision =
        isBlank(workspaceId) ? changes.globalRevision : changes.workspaceRevisions[revisionKey(workspaceId)];
    revision = ++changes.latestRevision;
}

const Stream<TempiAccessEvent>& TempiAccessRevalidation::stream() {
    return processWide<AccessChanges>().revalidations;
}

void TempiAccessRevalidation::notify(TempiAccessEvent event) {
    stream().publish(event);
}

void tempiScopedInvalidateAccessCaches(const OptionalText& workspaceId, TempiAccessEvent event) {
    // Caches are emptied first, so that whoever reacts to the event does not read what they held.
    tempiInvalidateAccessCaches(workspaceId);
    TempiAccessRevalidation::notify(event);
}

bool tempiScopedIsForbidden(const BackendError& error) {
    const QString text = normalized(error.message() + u' ' + error.details + u' ' + error.hint);
    // Here "forbidden" must be the whole joined text, whereas the phrases below may stand anywhere
    // in the message, details or hint.
    return isOneOf(normalized(error.code), {u"42501", u"403", u"pgrst301"}) || text == u"forbidden" ||
           containsAny(text, {u"permission denied", u"workspace_scope_denied", u"owner_access_inactive"});
}

// A failure that holds no BackendError is never taken for a refusal.
bool tempiScopedIsForbidden(const Failure& failure) {
    const auto* error = failure.as<BackendError>();
    return error && tempiScopedIsForbidden(*error);
}

} // namespace tempi
