// What happens when someone's access may have changed: caches are emptied, revisions rise, access is checked again.
#pragma once

#include "core/errors.h"
#include "core/notifier.h"
#include "core/text.h"

namespace tempi {

// A number that rises whenever what was read about a workspace can no longer be trusted. Cache keys include it.
namespace TempiScopedAccessCacheRevision {
int currentFor(const OptionalText& workspaceId);
}

// Each process-wide cache keeps one of these subscriptions, with which it empties itself.
Subscription tempiOnAccessCachesInvalidated(Callback<> clear);

// Empties every registered cache, then raises the revision of the workspace, or of all of them when none is named.
void tempiInvalidateAccessCaches(const OptionalText& workspaceId = {});

enum class TempiAccessEvent { refresh, revoked };

// Asks whoever guards the pages to check the user's access now.
namespace TempiAccessRevalidation {
const Stream<TempiAccessEvent>& stream();
void notify(TempiAccessEvent event = TempiAccessEvent::refresh);
} // namespace TempiAccessRevalidation

// Both of the above, as after a write that changes who may see what, or after a refusal.
void tempiScopedInvalidateAccessCaches(const OptionalText& workspaceId,
                                       TempiAccessEvent event = TempiAccessEvent::refresh);

// True for a backend error that means "access denied".
bool tempiScopedIsForbidden(const BackendError& error);
bool tempiScopedIsForbidden(const Failure& failure);

} // namespace tempi
