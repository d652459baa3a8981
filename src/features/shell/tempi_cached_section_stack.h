// Keeps the visited sections alive behind the shown one, and says how long each one's state lasts.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/page_cache/tempi_scoped_cache_key.h"

namespace tempi {

struct TempiCachedSectionStack {
    TempiUnifiedSection section = TempiUnifiedSection::overview;
    QList<TempiUnifiedSection> visitedSections;
    std::function<View(TempiUnifiedSection)> builder;

    View build(Context) const;
};

/// Discards its child's state when the page's scope changes, but not for the first arrival of the member list.
struct TempiDirectoryPanelLifetime {
    TempiScopedCacheKey pageKey;
    bool accessPublished = false;
    View child;

    static std::shared_ptr<ViewState> createState();
};

/// `content`, made anew when `stateKey` changes or, without one, when the page's scope does.
View tempiSectionLifetime(View content, const OptionalText& stateKey, bool accessPublished,
                          const TempiScopedCacheKey& key);

} // namespace tempi
