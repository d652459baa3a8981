#include "features/agent_connect/tempi_employee_otp_gate.h"

#include "access/corvana_explicit_logout_marker.h"
#include "access/supabase_ready.h"
#include "access/tempi_agent_contract.h"
#include "access/tempi_auth_urls.h"
#include "access/tempi_employee_otp_recovery.h"
#include "core/log.h"
#include "features/agent_connect/tempi_agent_connect_handoff_panel.h"
#include "features/agent_connect/tempi_agent_connect_page.h"
#include "features/agent_connect/tempi_employee_otp_card.h"
#include "features/agent_connect/tempi_employee_otp_service.h"
#include "features/session/tempi_router.h"
#include "features/session/tempi_session_scope.h"
#include "platform/url_launcher.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"

namespace tempi {
namespace {

using namespace TempiAgentConnectContract;

const QString kEmployeeTitle = u"Connexion employé Tempiro"_s;
constexpr int kPendingRetries = 12;
constexpr Duration kPendingRetryDelay = 500ms;

} // namespace

Future<TempiEmployeeOtpSessionRequirement> tempiResumeEmployeeOtpConnectSession(std::shared_ptr<BackendClient> client,
                                                                                std::function<bool()> isShown,
                                                                                QString route) {
    co_await tempiWaitForRecoverableSession(client, isShown);
    if (!isShown()) co_return TempiEmployeeOtpSessionRequirement{};
    const auto current = SupabaseReady::clientOrNull() ? SupabaseReady::clientOrNull() : client;
    if (!current->userId() && !co_await tempiRecoverPersistedEmployeeOtpSession(current))
        co_return TempiEmployeeOtpSessionRequirement{
            .message = u"Session employé Tempiro validée, mais la reprise locale est encore en attente. Actualisez "
                       "puis réessayez."_s};
    co_return co_await tempiRequireEmployeeOtpSessionForRoute({.route = route,
                                                               .client = current,
                                                               .pendingRetries = kPendingRetries,
                                                               .pendingRetryDelay = kPendingRetryDelay,
                                                               .resolveAfterOtp = true});
}

namespace {

/// The account platform's sign-on start, which returns to `route`.
Future<void> openSignOn(QString route) {
    try {
        co_await processWide<UrlLauncher>().launch(
            TempiAuthUrls::handoffUri({.nextPath = route, .current = Uri::parse(route)}));
    } catch (...) {
        logFailure(u"[AUTH] agent sign-on start"_s, Failure::current());
    }
}

class EmployeeGateState : public StateOf<TempiAgentConnectEmployeeOtpGate> {
    void started() override {
        const QString route = returnRoute();
        resuming_ = TempiAgentLoginContract::isEmployeeOtpRoute(route) &&
                    tempiHasRecentEmployeeOtpPostAuthRecovery(
                        TempiAgentLoginContract::inviteTokenFromRoute(route).value_or(QString()), route);
    }

    QString returnRoute() const { return connectRouteFor(inputs().routeUri); }

    View build(Context) override {
        if (success_) return successScaffold();
        if (!resuming_ && !tempiHasConnectSession(inputs().client))
            return TempiAgentLoginRequiredPage{.returnRoute = returnRoute(),
                                               .sessionController =
                                                   std::make_shared<TempiSupabaseSessionController>(inputs().client),
                                               .onSignedIn = [this] { handleSignedIn(); }};
        if (!error_) scheduleContinuation();
        return TempiLoadingScaffold{.name = u"tempi-employee-check"_s,
                                    .title = kEmployeeTitle,
                                    .message = u"Connexion de l'employé validée. Ouverture de Tempiro..."_s,
                                    .detail = error_.value_or(u"Vérification de la session employé."_s),
                                    .busy = !error_,
                                    .action = error_ ? View(Button{.label = u"Réessayer la connexion"_s,
                                                                   .icon = Icons::refresh,
                                                                   .kind = ButtonKind::filled,
                                                                   .onTap = [this] { retryContinuation(); }})
                                                     : View()};
    }

    Future<void> scheduleContinuation() {
        if (scheduled_) co_return;
        scheduled_ = true;
        co_await nextFrame();
        if (!mounted()) co_return;
        const auto isShown = [this] { return mounted(); };
        try {
            const auto requirement = co_await withTimeout(
                tempiResumeEmployeeOtpConnectSession(inputs().client, isShown, returnRoute()), inputs().timeout);
            if (!mounted()) co_return;
            if (requirement.resolution && requirement.resolution->isWorkspaceEmployee()) {
                CorvanaExplicitLogoutMarker::clear();
                tempiClearEmployeeOtpPostAuthRecovery();
                tempiClearPendingEmployeeOtpStep();
                resuming_ = false;
                error_.reset();
                set(success_, true);
            } else {
                showRecoveryError(requirement.message.value_or(u"Session employé Tempiro requise."_s));
            }
        } catch (const TimeoutError&) {
            debugLog(u"Tempi employee continuation: TimeoutError"_s);
            showRecoveryError(u"La vérification prend trop de temps. Réessayez la connexion."_s);
        } catch (...) {
            debugLog(u"Tempi employee continuation: "_s + Failure::current().kind());
            showRecoveryError(u"La vérification de la session est temporairement indisponible. Réessayez la "
                              "connexion."_s);
        }
    }

    Future<void> nextFrame() {
        Completer<void> done;
        context().afterFrame([done] { done.complete(); });
        return done.future();
    }

    void showRecoveryError(const QString& message) {
        if (!mounted()) return;
        scheduled_ = false;
        set(error_, message);
    }

    void handleSignedIn() {
        if (!mounted()) return;
        resuming_ = true;
        set(error_, std::nullopt);
        scheduleContinuation();
    }

    void retryContinuation() {
        if (scheduled_) return;
        set(error_, std::nullopt);
        scheduleContinuation();
    }

    View successScaffold() {
        const Uri& route = inputs().routeUri;
        if (hasNativeHandoffParams(route))
            return TempiAgentConnectFrame{.icon = Icons::verified_user,
                                          .child = TempiAgentConnectHandoffPanel{inputs().client, route}};
        // Both dashboard buttons lead into this program's own dashboard, through the address's fragment.
        const auto router = tempiRouter(context());
        return TempiAgentConnectFrame{
            .icon = Icons::verified_user,
            .child = TempiAgentSuccessActionsPanel{.routeUri = route, .onOpen = [router](const Uri& address) {
                                                       router->navigate(cleaned(address.fragment()).value_or(u"/my"_s));
                                                   }}};
    }

    bool resuming_ = false;
    bool scheduled_ = false;
    bool success_ = false;
    OptionalText error_;
};

} // namespace

std::shared_ptr<ViewState> TempiAgentConnectEmployeeOtpGate::createState() {
    return std::make_shared<EmployeeGateState>();
}

View TempiAgentLoginRequiredPage::build(Context context) const {
    const bool employee = TempiAgentLoginContract::isEmployeeOtpRoute(returnRoute);
    const auto& colors = tempiColors(context);
    const View way =
        employee
            ? View(TempiEmployeeOtpLoginCard{.sessionController = sessionController,
                                             .route = returnRoute,
                                             .onSignedIn = onSignedIn,
                                             .inviteToken = TempiAgentLoginContract::inviteTokenFromRoute(returnRoute)})
            : View(Button{.label = u"Ouvrir la connexion"_s,
                          .icon = Icons::open_in_new,
                          .kind = ButtonKind::filled,
                          .onTap = [route = returnRoute] { openSignOn(route); }});
    return Scroll{
        .name = u"tempi-agent-login"_s,
        .padding = {24, 32, 24, 32},
        .child =
            Align{Qt::AlignHCenter,
                  Box{.maxWidth = 480,
                      .child = Column{
                          .gap = 16,
                          .align = Cross::stretch,
                          .children = {Text{.text = u"Connexion Tempiro Agent"_s,
                                            .style = TempiTextStyles::label(colors.muted),
                                            .align = Qt::AlignHCenter},
                                       Align{Qt::AlignHCenter, Icon{.icon = employee ? Icons::email : Icons::login,
                                                                    .size = 44,
                                                                    .color = colors.accent}},
                                       Text{.text = employee ? kEmployeeTitle : u"Connexion Corvana requise"_s,
                                            .style = TempiTextStyles::display(),
                                            .align = Qt::AlignHCenter},
                                       Text{.text = employee ? u"Utilisez le code OTP reçu par e-mail. Cette page est "
                                                               "réservée aux employés rattachés à une workspace."_s
                                                             : u"Connectez-vous avant de lier Tempiro Agent."_s,
                                            .style = TempiTextStyles::body(colors.muted),
                                            .align = Qt::AlignHCenter},
                                       way, TempiCacheRefreshAction{}}}}}};
}

} // namespace tempi
