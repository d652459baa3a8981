// Where the monthly performance page meets the shell's toolbar: the page publishes its state and its refresh and
// export after every build, the shell says which page is the active one, and the toolbar's buttons act only on that
// page, while it is idle.
#pragma once

#include "core/clock.h"
#include "core/notifier.h"
#include "ui/view/state.h"
#include "viewmodel/page_cache/tempi_scoped_cache_key.h"

namespace tempi {

/// One per shell. Listeners hear of changes once, after the frame in which they happened.
class TempiPerformanceActionsController : public Notifier {
public:
    struct Published {
        bool busy = true;
        Callback<> exportCsv;
        /// Why there is no export, when there is none.
        QString exportBlocked;
        /// Whoever published: only it may detach.
        const void* owner = nullptr;
        Callback<> refresh;
        std::optional<TempiScopedCacheKey> key;
    };

    void publish(const Published& published);
    void setActiveScope(const std::optional<TempiScopedCacheKey>& key);
    void detach(const void* owner);

    bool canRefresh(const std::optional<TempiScopedCacheKey>& key) const;
    bool canExport(const std::optional<TempiScopedCacheKey>& key) const;
    /// What the export button says of itself while it cannot be pressed.
    QString exportUnavailable(const std::optional<TempiScopedCacheKey>& key) const;
    void refresh(const std::optional<TempiScopedCacheKey>& key) const;
    void exportCsv(const std::optional<TempiScopedCacheKey>& key) const;

    void dispose();
    bool isDisposed() const { return disposed_; }

private:
    /// A timer of no length fires once the frame being built is done, whatever it builds or disposes meanwhile.
    void notifyAfterBuild();

    Published published_;
    std::optional<TempiScopedCacheKey> activeKey_;
    bool disposed_ = false;
    bool notificationScheduled_ = false;
    Timer notification_;
};

/// The page's refresh and CSV export; the export is disabled without an action.
struct TempiPerformanceHeader {
    bool busy = false;
    Callback<> onRefresh;
    Callback<> onExportCsv;
    /// The export's tooltip while it is disabled.
    QString exportUnavailable;

    View build(Context) const;
};

/// The header for the shell's active page, rebuilt whenever the controller notifies.
struct TempiPerformanceToolbarActions {
    std::shared_ptr<TempiPerformanceActionsController> controller;
    std::optional<TempiScopedCacheKey> activeKey;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
