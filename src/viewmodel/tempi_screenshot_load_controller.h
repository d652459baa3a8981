// Runs the gallery's loads: one per scope at a time, within a time limit, and only the newest one reports.
#pragma once

#include "core/generation.h"
#include "data/projection/tempi_current_request.h"
#include "domain/activity/tempi_screenshot.h"

namespace tempi {

class TempiScreenshotLoadController : public Shared {
public:
    struct Load {
        QString scopeKey;
        std::function<Future<QList<TempiScreenshot>>(TempiCurrentTest isCurrent)> fetch;
        TempiCurrentTest ownerCurrent;
        Callback<> onStart;
        Callback<const QList<TempiScreenshot>&> onResult;
        Callback<const Failure&> onError;
        /// Also called when the owner has moved on, unless a newer load has started.
        Callback<> onFinished;
    };

    /// Joins the running load of the same key, or replaces it. Never fails.
    Future<> load(Load load);
    /// The next load starts afresh whatever its key: the running one may have read before a write.
    void stopSharing() { pendingKey_.reset(); }
    void dispose();

private:
    Future<> run(Load load);

    Generation generation_;
    std::optional<QString> pendingKey_;
    Completer<> pending_;
    bool disposed_ = false;
};

} // namespace tempi
