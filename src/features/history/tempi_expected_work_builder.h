// Keeps the expected work of a scope loaded, through the shared cache, and follows changes to the planning.
#pragma once

#include "core/future.h"
#include "domain/activity/tempi_expected_work.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiExpectedWorkBuilder {
    using Days = QList<TempiExpectedWorkDay>;

    /// From tempiExpectedWorkScopeKey. A change drops the days.
    QString scopeKey;
    /// A change reads them again, past the cache, and keeps them meanwhile.
    int refreshToken = 0;
    bool enabled = true;

    Task<Days> loader;
    /// In place of `loader`: it reports the days read so far, which are shown at once.
    std::function<Future<Days>(Callback<Days> onPartial)> progressiveLoader;

    // Both are given nothing until a load has succeeded.
    std::function<View(Context, std::optional<qint64> totalSeconds)> totalBuilder;
    /// In place of `totalBuilder`.
    std::function<View(Context, const std::optional<Days>&)> daysBuilder;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
