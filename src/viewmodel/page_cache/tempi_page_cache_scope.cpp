/*
 * Describes what the view model shows as a cache key. A base key is made first from the user,
 * workspace, subject, period and access; a section's key is then derived from it with that page's
 * own filters and the cache's present version.
 */
#include "viewmodel/page_cache/tempi_page_cache_scope.h"

#include "core/literals.h"
#include "viewmodel/tempi_dashboard_key.h"

namespace tempi {
namespace {

// A chosen member outranks a chosen team: with both set, the key names the member alone.
QString subjectOf(const AdminTempiroVm& vm) {
    if (const auto member = vm.effectiveUserFilter()) return u"member:"_s + *member;
    if (const auto team = vm.effectiveGroupFilter()) return u"group:"_s + *team;
    return u"team"_s;
}

} // namespace

TempiScopedCacheKey tempiPageCacheScope(const TempiAccessScope& accessScope, const QString& actorUid,
                                        const AdminTempiroVm& vm) {
    // The view model's workspace goes before the one in the access scope, and self stands in when
    // neither is there. The tolerance is part of the key, so data loaded before it was known is
    // not found afterwards.
    return {.actorUid = cleaned(actorUid).value_or(u"anonymous"_s),
            .workspaceId = firstCleaned({vm.effectiveWorkspaceId(), accessScope.workspaceId}).value_or(u"self"_s),
            .subjectScope = subjectOf(vm),
            .range = vm.activeRange(),
            .presetName = tempiPresetName(vm.preset),
            .timezone = vm.effectiveTimezone(),
            .actorScope = tempiActorName(accessScope.actor) + (vm.selfOnly ? u":self"_s : u":workspace"_s),
            .supportMode = vm.isAppOwnerSupportWorkspaceSelected() ? u"support"_s : u"current"_s,
            .toleranceFingerprint = vm.toleranceFingerprint().value_or(u"tolerance-loading"_s),
            .filters = tempiAccessCacheFilters(accessScope, vm.scopedUserUids)};
}

// A choice listed under its own page leaves the others' keys alone: a new input grain makes only
// the keyboard and mouse page load again.
TempiCacheFilters tempiUnifiedSectionFilters(TempiPageId page, const AdminTempiroVm& vm) {
    switch (page) {
    case TempiPageId::keyboardMouse: return {{u"grain"_s, tempiAnalyticsGrainName(vm.inputGrain)}};
    case TempiPageId::captures:
        // No chosen platform is written as all, so it shares its key with an explicit choice of
        // all.
        return {{u"includeHidden"_s, tempiFlagText(vm.includeHiddenScreenshots)},
                {u"devicePlatform"_s, vm.screenshotPlatform.value_or(u"all"_s)}};
    default: return {};
    }
}

TempiScopedCacheKey tempiSectionPageKey(const TempiPageDataCache& cache, const TempiScopedCacheKey& baseKey,
                                        TempiUnifiedSection section, const AdminTempiroVm& vm) {
    const TempiPageId page = tempiPageOf(section);
    // The performance page first has its base key rescoped; the others use it as it is.
    return cache.keyFor(page == TempiPageId::performance ? tempiPerformanceCacheScope(baseKey) : baseKey, page,
                        tempiUnifiedSectionFilters(page, vm));
}

} // namespace tempi
