#include "features/shell/tempi_cached_section_stack.h"

#include "ui/view/views.h"

namespace tempi {
namespace {

const QString kVisibleMembers = u"visible_members"_s;

bool isSameAccessPublication(TempiCacheFilters before, const TempiCacheFilters& after) {
    if (!tempiHasCompleteAccessFilters(before) || !tempiHasCompleteAccessFilters(after)) return false;
    for (const QString& filter : {kVisibleMembers, u"access_fingerprint"_s}) before[filter] = after[filter];
    return before == after;
}

bool onlyMembersArrived(const TempiDirectoryPanelLifetime& before, const TempiDirectoryPanelLifetime& after) {
    return !before.accessPublished && after.accessPublished && before.pageKey.filters[kVisibleMembers] == u"none" &&
           before.pageKey.warmContextIdentity() == after.pageKey.warmContextIdentity() &&
           isSameAccessPublication(before.pageKey.filters, after.pageKey.filters);
}

class DirectoryLifetimeState : public StateOf<TempiDirectoryPanelLifetime> {
    void inputsChanged(const TempiDirectoryPanelLifetime& old) override {
        if (!old.pageKey.hasWarmStateOf(inputs().pageKey) && !onlyMembersArrived(old, inputs())) ++generation_;
    }

    View build(Context) override { return Tagged{.key = QString::number(generation_), .child = inputs().child}; }

    int generation_ = 0;
};

} // namespace

View TempiCachedSectionStack::build(Context) const {
    return Stack{.children = each(sorted(visitedSections), [&](TempiUnifiedSection visited) {
                     const QString identity = u"tempi-page-"_s + tempiSectionName(visited);
                     const View page =
                         Box{.name = identity, .width = kFill, .height = kFill, .child = builder(visited)};
                     return Kept{.key = identity, .shown = visited == section, .child = page};
                 })};
}

std::shared_ptr<ViewState> TempiDirectoryPanelLifetime::createState() {
    return std::make_shared<DirectoryLifetimeState>();
}

View tempiSectionLifetime(View content, const OptionalText& stateKey, bool accessPublished,
                          const TempiScopedCacheKey& key) {
    if (QList{TempiPageId::agents, TempiPageId::planning, TempiPageId::settings}.contains(key.pageId))
        return TempiDirectoryPanelLifetime{key, accessPublished, std::move(content)};
    return Tagged{.key = tempiPageName(key.pageId) + u'-' + (stateKey ? *stateKey : key.stateScopeHash()),
                  .child = std::move(content)};
}

} // namespace tempi
