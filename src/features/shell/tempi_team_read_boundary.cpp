#include "features/shell/tempi_team_read_boundary.h"

#include "backend/write_outcome.h"
#include "core/process_wide.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"
#include "ui/view/app_lifecycle.h"

namespace tempi {
namespace {

/// Also the time limit of one read.
constexpr Duration kRefreshInterval = 30s;

/// Whether a failed read changes what the user may see: the backend refused it, or what came back is a directory of
/// someone else, somewhere else, or of nobody. A read that was not answered as it should, a service unavailable or a
/// gateway's error, says nothing of the user's teams: the verified directory stays, and the next read tries again.
bool withdrawsTheDirectory(const Failure& failure) {
    return failure.is<StateError>() || isRefusal(failure);
}

class TeamReadBoundaryState : public StateOf<TempiTeamReadBoundary> {
    void started() override {
        resumes_ = processWide<AppLifecycle>().onResume([this] { refresh(); });
        timer_.startPeriodic(kRefreshInterval, [this] { refresh(); });
        refresh();
    }

    void disposed() override {
        timer_.stop();
        resumes_.cancel();
    }

    Future<> refresh() {
        if (std::exchange(inFlight_, true)) co_return;
        const auto directory = co_await settle(withTimeout(inputs().read(), kRefreshInterval));
        inFlight_ = false;
        if (!mounted()) co_return;
        if (directory.ok())
            hold(directory.value().scopeRevision);
        else if (!scopeRevision_ || withdrawsTheDirectory(directory.failure()))
            hold(std::nullopt);
    }

    void hold(const OptionalText& revision) {
        const bool changed = std::exchange(scopeRevision_, revision) != revision;
        if (changed || failed_ != !revision) set(failed_, !revision);
        try {
            if (changed) inputs().onScopeChanged();
        } catch (const std::exception&) {
            // What could not be purged must not be shown.
            scopeRevision_.reset();
            failed_ = true;
        }
    }

    View build(Context) override {
        // The dialogs that were opened for one directory go with it.
        if (scopeRevision_) return OverlayBoundary{*scopeRevision_, inputs().child};
        if (!failed_) {
            return TempiLoadingPanel{.title = u"Vérification des équipes"_s,
                                     .message = u"Chargement des personnes autorisées dans cet espace."_s};
        }
        return TempiLoadingPanel{.title = u"Équipes indisponibles"_s,
                                 .message = u"Votre accès aux équipes doit être vérifié pour afficher cet espace."_s,
                                 .busy = false,
                                 .action = RetryButton{.onTap = [this] { refresh(); }}};
    }

    /// None while no directory is verified.
    OptionalText scopeRevision_;
    bool failed_ = false;
    bool inFlight_ = false;
    Timer timer_;
    Subscription resumes_;
};

} // namespace

std::shared_ptr<ViewState> TempiTeamReadBoundary::createState() {
    return std::make_shared<TeamReadBoundaryState>();
}

} // namespace tempi
