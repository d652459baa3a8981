#include "features/sso/tempi_agent_dashboard_page.h"

#include "access/tempi_agent_dashboard_contract.h"
#include "access/tempi_route_map.h"
#include "features/session/tempi_router.h"
#include "features/session/tempi_session_scope.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"

namespace tempi {
namespace {

constexpr int kPanelWidth = 520;

class AgentDashboardState : public StateOf<TempiAgentDashboardPage> {
    void started() override { connect(); }

    Future<void> connect() {
        bool parsed = true;
        try {
            TempiAgentDashboardContract::parse(inputs().routeUri);
        } catch (const FormatError&) {
            parsed = false;
        }
        const auto cleared = co_await settle(tempiClearAgentDashboardUrl());
        if (!mounted() || (parsed && cleared.ok())) co_return;
        set(message_,
            u"Le lien a expiré ou cet accès n’est plus autorisé. Ouvrez à nouveau le dashboard depuis Tempiro."_s);
    }

    View build(Context context) override {
        if (!message_)
            return TempiLoadingScaffold{.name = u"tempi-agent-dashboard"_s,
                                        .title = u"Connexion Tempiro"_s,
                                        .message = u"Ouverture de votre espace autorisé…"_s,
                                        .detail = u"Votre session navigateur est en cours de préparation."_s};
        const auto router = tempiRouter(context);
        return Align{Qt::AlignCenter,
                     Box{.maxWidth = kPanelWidth,
                         .child = StatusPanel{
                             .name = u"tempi-agent-dashboard"_s,
                             .icon = Icons::link_off,
                             .tone = Tone::danger,
                             .title = u"Connexion interrompue"_s,
                             .message = *message_,
                             .actions = {Button{.label = u"Retour à Tempiro"_s,
                                                .icon = Icons::arrow_back,
                                                .kind = ButtonKind::outlined,
                                                .onTap = [router] { router->navigate(TempiRouteMap::kHomePath); }}}}}};
    }

    OptionalText message_;
};

} // namespace

std::shared_ptr<ViewState> TempiAgentDashboardPage::createState() {
    return std::make_shared<AgentDashboardState>();
}

} // namespace tempi
