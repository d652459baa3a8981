#include "app/tempi_routes.h"

#include "access/supabase_ready.h"
#include "access/tempi_agent_contract.h"
#include "access/tempi_auth_urls.h"
#include "access/tempi_outgoing_sso.h"
#include "app/dashboard/tempi_unified_dashboard_page.h"
#include "features/account/tempi_identity_account_host.h"
#include "features/agent_connect/tempi_agent_connect_page.h"
#include "features/reviewer/tempi_reviewer_workspace_page.h"
#include "features/session/tempi_session_scope.h"
#include "features/sign_in/corvana_local_logout_page.h"
#include "features/sign_in/tempi_bootstrap_gate.h"
#include "features/sign_in/tempi_home_button.h"
#include "features/sso/tempi_agent_dashboard_page.h"
#include "features/sso/tempi_remindo_export_page.h"
#include "features/sso/tempi_sso_callback_page.h"
#include "ui/kit/status_panel.h"

namespace tempi {
namespace {

View notFound(const QString& title) {
    return StatusPanel{.icon = Icons::explore,
                       .title = title,
                       .message = u"Ce lien ne mène à aucune page de Tempiro."_s,
                       .actions = {TempiHomeButton{}}};
}

/// A page that needs the backend client, which it waits for while the client starts.
View onceStarted(Context context, const std::function<View()>& page) {
    context.watch(SupabaseReady::changes());
    if (SupabaseReady::clientOrNull()) return page();
    return TempiAgentConnectBootstrapGate{.title = u"Ouverture de Tempiro"_s,
                                          .subtitle = u"Tempiro prépare votre connexion."_s,
                                          .failureText =
                                              u"Le service de configuration ou de connexion n’a pas pu démarrer."_s,
                                          .onReady = [] {}};
}

} // namespace

View TempiProtectedRoute::build(Context context) const {
    if (const TempiAccessScope scope = tempiAccessScope(context); scope.isReviewer() && scope.reviewerAccess)
        return TempiReviewerWorkspacePage{*scope.reviewerAccess, routeUri, TempiRouteMap::resolve(routeUri).key};
    return TempiUnifiedDashboardPage::forRoute(routeUri);
}

View TempiOpenRoute::build(Context context) const {
    const TempiRouteDefinition& route = TempiRouteMap::resolve(routeUri);
    switch (route.key) {
    case TempiRouteKey::logout: return CorvanaLocalLogoutPage{u"Tempi"_s, routeUri};
    case TempiRouteKey::account:
        return onceStarted(context, [invitationId = TempiAuthUrls::invitationIdOf(routeUri)] {
            return View(TempiIdentityAccountHost{.backendReady = true, .invitationId = invitationId});
        });
    case TempiRouteKey::accountCallback: return TempiIdentityCallbackHost{.backendReady = true};
    case TempiRouteKey::ssoCallback:
        if (routeUri.queryValue(u"agent"_s) == u"1") return TempiAgentDashboardPage{routeUri};
        return onceStarted(context,
                           [routeUri = routeUri] { return View(TempiSsoCallbackPage{.callbackUri = routeUri}); });
    case TempiRouteKey::remindoExport:
    case TempiRouteKey::crewpodExport:
    case TempiRouteKey::shiporaExport: {
        const Uri reduced = Uri::parse(TempiOutgoingSsoRequest::exportRouteName(routeUri.toString()).value());
        return TempiRemindoExportPage{TempiRemindoNavigation::targetOf(reduced).value(), reduced};
    }
    case TempiRouteKey::agentConnect: return TempiAgentConnectPage{routeUri};
    case TempiRouteKey::agentLogin: return TempiAgentConnectPage{TempiAgentConnectContract::connectUriFor(routeUri)};
    case TempiRouteKey::notFound: return notFound(route.tabTitle);
    // The route host sends these behind the sign-in gate; reached without it, the dashboard finds no access scope
    // and refuses.
    case TempiRouteKey::my:
    case TempiRouteKey::planning:
    case TempiRouteKey::admin:
    case TempiRouteKey::productivity:
    case TempiRouteKey::reports:
    case TempiRouteKey::agents:
    case TempiRouteKey::sanctions:
    case TempiRouteKey::downloads: return TempiProtectedRoute{routeUri};
    }
    Q_UNREACHABLE();
}

} // namespace tempi
