#include "app/tempi_route_host.h"

#include "access/supabase_ready.h"
#include "access/tempi_agent_contract.h"
#include "access/tempi_auth_urls.h"
#include "app/tempi_routes.h"
#include "app/tempi_sign_in_gate.h"
#include "core/process_wide.h"
#include "features/session/tempi_router.h"
#include "features/sign_in/tempi_bootstrap_gate.h"
#include "ui/kit/messages.h"
#include "ui/view/app_lifecycle.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

class RouteHostState : public StateOf<TempiRouteHost> {
    void started() override {
        router_ = std::make_shared<TempiRouter>(inputs().initialRoute);
        resumes_ = processWide<AppLifecycle>().onResume([this] {
            if (guard_) guard_->revalidate();
        });
    }

    void disposed() override {
        resumes_.cancel();
        accessChanges_.cancel();
    }

    void startGuard(std::shared_ptr<BackendClient> client) {
        guard_ = TempiAccessGuard::start(std::move(client));
        accessChanges_ = guard_->state().listen([this] { clearMessages(context()); });
    }

    /// A page, with its dialogs, lasts as long as its visit.
    View visitOf(View page) const { return OverlayBoundary{QString::number(router_->visit()), std::move(page)}; }

    View behindGate(const QString& route) {
        const auto client = SupabaseReady::clientOrNull();
        if (!client)
            return TempiAgentConnectBootstrapGate{
                .title = u"Ouverture de Tempiro"_s,
                .subtitle = u"Tempiro prépare votre connexion."_s,
                .failureText = u"Le service de configuration ou de connexion n’a pas pu démarrer."_s,
                .onReady = [this] { rebuild(); }};

        if (!guard_) startGuard(client);
        const QString path = TempiAuthUrls::safeNextPath(route, TempiRouteMap::kHomePath);
        return TempiSignInGate{guard_, path, visitOf(TempiProtectedRoute{Uri::parse(path)})};
    }

    View page() {
        const Uri& address = router_->openedAddress();
        if (TempiAgentConnectContract::usesExistingEmployeeAccountLogin(address))
            return behindGate(TempiRouteMap::kHomePath);
        if (TempiRouteMap::resolve(address).isProtected) return behindGate(address.toString());
        return visitOf(TempiOpenRoute{address});
    }

    View build(Context context) override {
        context.watch(*router_);
        return Provide{router_, page()};
    }

    std::shared_ptr<TempiRouter> router_;
    std::shared_ptr<TempiAccessGuard> guard_;
    Subscription resumes_;
    Subscription accessChanges_;
};

} // namespace

std::shared_ptr<ViewState> TempiRouteHost::createState() {
    return std::make_shared<RouteHostState>();
}

} // namespace tempi
