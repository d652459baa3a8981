/*
 * Passes the session of the browser on to the native agent by means of a login ticket, and shows
 * how far this has got. A tap asks for a ticket, launches the agent's address once by itself and
 * waits for an outcome, which becomes either a success or an error. A ticket that was launched but
 * not confirmed is kept, so that a retry can use it again instead of asking for another. The
 * buttons follow from the state left behind: ask, retry, or go back to the application. The
 * success panel and the step to an employee's dashboard can also be used from outside this panel.
 */
#include "features/agent_connect/tempi_agent_connect_handoff_panel.h"

#include "access/tempi_agent_contract.h"
#include "access/tempi_route_map.h"
#include "features/agent_connect/tempi_agent_handoff.h"
#include "features/agent_connect/tempi_employee_otp_service.h"
#include "features/session/tempi_router.h"
#include "features/session/tempi_session_scope.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"

namespace tempi {
namespace {

using namespace TempiAgentSuccessActionsContract;

// The headings of the panel outside a success: before a first attempt, during an attempt, and
// after a failure, whose own message stands below.
const QString kReady = u"Votre session Tempiro est active."_s;
const QString kOpening = u"Ouverture de Tempiro Agent..."_s;
const QString kActionRequired = u"Action requise pour connecter Tempiro Agent."_s;

// Read from the address that the page was opened with. A part that the address does not give stays
// an empty string.
struct AgentDevice {
    QString identifier;
    QString nonce;
};

AgentDevice deviceOf(const Uri& routeUri) {
    const UriQuery query = routeUri.query();
    // The first key present wins, in the order given: `device_id=a&nonce=n&state=s` gives "a" and
    // "n", and `state` counts only when the two keys before it are absent.
    const auto first = [&](std::initializer_list<const char16_t*> keys) {
        for (const auto* key : keys)
            if (const auto value = query.value(QString::fromUtf16(key))) return value->trimmed();
        return QString();
    };
    return {first({u"device_identifier", u"device_id"}), first({u"device_nonce", u"nonce", u"state"})};
}

// Has no state of its own: it turns the flags into one of three offers, which are the success
// panel, a retry of the kept ticket, or a request for a new one.
struct TempiAgentHandoffActions {
    bool success = false;
    bool busy = false;
    Uri routeUri;
    std::optional<Uri> pendingUri;
    bool hasError = false;
    Callback<> onIssue;
    Callback<> onRetry;
    Callback<> onDashboard;
    Callback<Uri> onOpen;

    View build(Context) const {
        // After a success the pending address is no longer that of the ticket but the way back to
        // the application, as succeed() has replaced it.
        if (success)
            return TempiAgentSuccessActionsPanel{
                .routeUri = routeUri, .onOpen = onOpen, .nativeReturnUri = pendingUri, .showNativeReturn = true};
        // An error alone is not enough. A failure that cleared the pending address leads to a new
        // ticket, while one that kept it leads back to the same ticket.
        const bool retryable = hasError && pendingUri;
        const QString label = busy        ? kOpening
                              : retryable ? u"Ouvrir Tempiro Agent"_s
                                          : u"Continuer vers l’application"_s;
        // While busy, the dashboard button gets an empty callback, so the page is not left from
        // here in the middle of a handoff.
        return Wrap{.gap = 12,
                    .lineGap = 8,
                    .children = {Button{.label = label,
                                        .icon = Icons::open_in_new,
                                        .kind = ButtonKind::filled,
                                        .busy = busy,
                                        .onTap = retryable ? onRetry : onIssue},
                                 Button{.label = u"Ouvrir le dashboard"_s,
                                        .icon = Icons::dashboard,
                                        .kind = ButtonKind::outlined,
                                        .onTap = busy ? Callback<>() : onDashboard}}};
    }
};

struct TempiAgentHandoffErrorPanel {
    QString message;

    View build(Context context) const {
        return Text{.name = u"tempi-agent-handoff-error"_s,
                    .text = message,
                    .style = TempiTextStyles::strong(tempiColors(context).error())};
    }
};

struct TempiAgentHandoffSuccessPanel {
    View build(Context context) const {
        return Text{.name = u"tempi-agent-handoff-success"_s,
                    .text = u"L’application native est prête."_s,
                    .style = TempiTextStyles::strong(tempiColors(context).tone(Tone::success))};
    }
};

class HandoffPanelState : public StateOf<TempiAgentConnectHandoffPanel> {
    View build(Context context) override {
        // An error outranks a success, so the two messages cannot stand together.
        const bool showSuccess = success_ && !error_;
        const auto& colors = tempiColors(context);
        return Column{
            .name = u"tempi-agent-handoff"_s,
            .gap = 12,
            .children = {Text{.text = status_, .style = TempiTextStyles::heading()},
                         Text{.text =
                                  u"Continuez pour ouvrir l’application native sans repasser par la page de connexion. "
                                  "Aucun ticket n’est affiché dans le navigateur."_s,
                              .style = TempiTextStyles::body(colors.muted)},
                         when(bool(error_), TempiAgentHandoffErrorPanel{error_.value_or(QString())}),
                         when(showSuccess, TempiAgentHandoffSuccessPanel{}),
                         TempiAgentHandoffActions{.success = showSuccess,
                                                  .busy = busy_,
                                                  .routeUri = inputs().routeUri,
                                                  .pendingUri = pendingUri_,
                                                  .hasError = bool(error_),
                                                  .onIssue = [this] { issueTicket(); },
                                                  .onRetry = [this] { retryPendingHandoff(); },
                                                  .onDashboard = [this] { openDashboard(); },
                                                  .onOpen = [this](const Uri& address) { open(address); }}}};
    }

    // Runs one whole attempt, from the request for a ticket to the outcome of its launch.
    // deliverTicket is awaited inside the `try`, so an exception thrown there also ends in the
    // message below.
    Future<void> issueTicket() {
        // A second tap during an attempt does nothing. busy_ is set before the first wait, so
        // there is no gap in which another attempt could slip in.
        if (busy_) co_return;
        // A new ticket is entitled to a launch of its own, and what the last attempt left must not
        // show through or be retried.
        autoOpenUsed_ = false;
        busy_ = true;
        success_ = false;
        pendingUri_.reset();
        pendingResult_.reset();
        error_.reset();
        set(status_, kOpening);
        try {
            const auto result = co_await tempiCreateAgentLoginTicket(
                {.client = inputs().client,
                 .employeeSession = [this](std::shared_ptr<BackendClient>) { return requireEmployeeOtpSession(); },
                 .routeUri = inputs().routeUri,
                 .route = TempiAgentConnectContract::connectRouteFor(inputs().routeUri)});
            if (mounted() && result) {
                // The order matters: an employee's resolution leads to their dashboard without a
                // ticket being delivered, then a message means failure, and only an answer with
                // neither is treated as a ticket.
                if (result->employeeResolution)
                    tempiNavigateToEmployeeDashboard(context(), *result->employeeResolution);
                else if (result->message)
                    fail(*result->message);
                else
                    co_await deliverTicket(*result);
            }
        } catch (...) {
            // Clears the pending ticket as well, so the button goes back to asking for a new one.
            fail(u"La connexion Tempiro Agent n’a pas pu être finalisée. Réessayez."_s);
        }
        // Reached after success, failure and exception alike; without it the buttons would stay
        // blocked.
        if (mounted()) set(busy_, false);
    }

    // Handed to the ticket request as its way to obtain an employee session. When there is none it
    // shows the reason itself and returns nothing.
    Future<std::optional<TempiEmployeeOtpResolution>> requireEmployeeOtpSession() {
        const auto requirement = co_await tempiRequireEmployeeOtpSessionForRoute(
            {.route = TempiAgentConnectContract::connectRouteFor(inputs().routeUri), .client = inputs().client});
        if (!mounted()) co_return std::nullopt;
        if (requirement.resolution) co_return requirement.resolution;
        fail(requirement.message.value_or(u"Session employé Tempiro requise."_s));
        co_return std::nullopt;
    }

    // Taken by value, so that the ticket lives as long as the coroutine, whatever becomes of the
    // caller's copy.
    Future<void> deliverTicket(TempiAgentLoginTicketResult result) {
        // The address and the ticket are stored before the launch, because a handoff that is not
        // confirmed must leave both behind for a retry. The native address is preferred to the
        // callback address.
        pendingUri_ = result.nativeUri ? result.nativeUri : result.callbackUri;
        pendingResult_ = result;
        set(status_, u"Ticket prêt pour l’agent."_s);
        const auto openUri = tempiPreferredAutomaticAgentOpenUri(result);
        // Without an address to launch there is nothing to wait for. fail() also drops the ticket
        // just stored.
        if (!openUri) {
            fail(u"Aucune destination Tempiro Agent valide."_s);
            co_return;
        }
        const AgentDevice device = deviceOf(inputs().routeUri);
        const auto outcome = co_await tempiCompleteAutomaticAgentHandoff(
            {.primaryUri = *openUri,
             .client = inputs().client,
             .deviceIdentifier = device.identifier,
             .deviceNonce = device.nonce,
             .launch = [this](const Uri& primaryUri, const std::optional<Uri>&) { return tryAutoOpen(primaryUri); },
             .ticket = result});
        applyOutcome(outcome);
    }

    /// The automatic launch happens at most once for each ticket.
    Future<bool> tryAutoOpen(const Uri& primary) {
        // Answers "not launched" without trying. The flag is lifted only by issueTicket, when a
        // new ticket is asked for.
        if (autoOpenUsed_) return Future<bool>::ready(false);
        // Set before the launch and not after its answer, so that a second call made in the
        // meantime is refused too.
        autoOpenUsed_ = true;
        return tempiTryAutoLaunchExternalUriWithResult(primary);
    }

    // Both the first attempt and the retry end here, so an outcome means the same after either. It
    // comes after a wait, hence the test that the panel is still there.
    void applyOutcome(TempiAgentHandoffOutcome outcome) {
        if (!mounted()) return;
        switch (outcome) {
        // Here the way back is worked out from the route, while a confirmation by the agent uses
        // the fixed Windows address.
        case TempiAgentHandoffOutcome::androidDispatched:
            succeed(nativeReturnUriFor(inputs().routeUri), u"Retour envoyé vers l’application Android."_s);
            break;
        case TempiAgentHandoffOutcome::acknowledged:
            succeed(Uri::parse(kWindowsReturn), u"Connexion confirmée par l’agent."_s);
            break;
        // `false` keeps the ticket and its address: the launch may have gone astray, and the
        // button now offers to open the agent with the same ticket.
        case TempiAgentHandoffOutcome::failed:
            fail(u"L’Agent n’a pas confirmé la connexion. Utilisez le bouton pour ouvrir Tempiro Agent."_s, false);
            break;
        }
    }

    // Drops the ticket, as nothing is left to retry, and keeps only an address to go back to. That
    // address may be empty, and the success panel then works one out from the route.
    void succeed(std::optional<Uri> returnUri, const QString& status) {
        success_ = true;
        error_.reset();
        pendingResult_.reset();
        pendingUri_ = std::move(returnUri);
        set(status_, status);
    }

    // By default a failure ends the ticket. Callers pass `false` when the same ticket can still be
    // tried again. The test for a mounted panel is made here because the callers arrive after a
    // wait, some of them from a `catch`.
    void fail(const QString& message, bool clearPending = true) {
        if (!mounted()) return;
        error_ = message;
        success_ = false;
        if (clearPending) {
            pendingUri_.reset();
            pendingResult_.reset();
        }
        set(status_, kActionRequired);
    }

    Future<void> retryPendingHandoff() {
        if (busy_ || !pendingResult_ || !pendingResult_->nativeUri) co_return;
        // A copy for the coroutine to keep, since succeed() empties pendingResult_ before this
        // function has ended.
        const TempiAgentLoginTicketResult pending = *pendingResult_;
        busy_ = true;
        // Unlike issueTicket, clears only the error: the ticket and its address are what is being
        // retried.
        error_.reset();
        set(status_, kOpening);
        try {
            const AgentDevice device = deviceOf(inputs().routeUri);
            // Launches directly and not through tryAutoOpen, which would refuse a second launch of
            // the same ticket; this one answers a tap.
            const auto outcome = co_await tempiCompleteAutomaticAgentHandoff(
                {.primaryUri = *pending.nativeUri,
                 .client = inputs().client,
                 .deviceIdentifier = device.identifier,
                 .deviceNonce = device.nonce,
                 .launch = [](const Uri& primary,
                              const std::optional<Uri>&) { return tempiTryAutoLaunchExternalUriWithResult(primary); },
                 .ticket = pending});
            applyOutcome(outcome);
        } catch (...) {
            // Keeps the ticket, so that the user can tap again after an error on the way.
            fail(u"Impossible de confirmer le retour vers l’agent."_s, false);
        }
        if (mounted()) set(busy_, false);
    }

    // Takes the address by value, because the callback that starts it holds only a reference and
    // the launch outlasts that call.
    Future<void> open(Uri address) {
        if (opening_) co_return;
        opening_ = true;
        // settle turns a failed launch into a result instead of an exception, so opening_ is
        // cleared in either case and the next tap works.
        co_await settle(tempiLaunchExternalUri(address));
        opening_ = false;
    }

    void openDashboard() { tempiRouter(context())->navigate(TempiRouteMap::kHomePath); }

    // Shared by issueTicket and retryPendingHandoff, so that neither starts while the other runs.
    bool busy_ = false;
    // Kept apart from busy_, as it covers the addresses opened by hand from the success panel.
    bool opening_ = false;
    bool autoOpenUsed_ = false;
    bool success_ = false;
    QString status_ = kReady;
    OptionalText error_;
    // The ticket's address until the handoff is confirmed, then the address for going back.
    std::optional<Uri> pendingUri_;
    // Present only while a ticket awaits its outcome or a retry.
    std::optional<TempiAgentLoginTicketResult> pendingResult_;
};

} // namespace

std::shared_ptr<ViewState> TempiAgentConnectHandoffPanel::createState() {
    return std::make_shared<HandoffPanelState>();
}

View TempiAgentSuccessActionsPanel::build(Context context) const {
    // An address that was given wins over one worked out from the route. If there is neither, the
    // return button stays in view with an empty callback, and on Android a line of text asks the
    // user to open the application by hand.
    const std::optional<Uri> returnUri =
        showNativeReturn ? (nativeReturnUri ? nativeReturnUri : nativeReturnUriFor(routeUri)) : std::nullopt;
    const bool android = isAndroidContext(routeUri, {}, {});
    const std::optional<Uri> dashboard = dashboardUri();
    // Shared by the two lower buttons, which therefore do the same. It holds copies of onOpen and
    // of the address, as a tap comes after this build is over; without a dashboard address it is
    // empty.
    const Callback<> toDashboard =
        dashboard ? Callback<>([onOpen = onOpen, dashboard] { onOpen(*dashboard); }) : Callback<>();
    const auto& colors = tempiColors(context);
    return Column{
        .name = u"tempi-agent-success"_s,
        .gap = 12,
        .align = Cross::center,
        .children = {TempiBrandMark{.dashboard = true, .size = 34},
                     Text{.text = u"Connexion réussie"_s, .style = TempiTextStyles::heading()},
                     Text{.text = u"Votre agent Tempiro est prêt."_s, .style = TempiTextStyles::strong()},
                     Text{.text = u"Vous pouvez revenir dans l'application ou ouvrir votre dashboard."_s,
                          .style = TempiTextStyles::body(colors.muted),
                          .align = Qt::AlignHCenter},
                     when(showNativeReturn,
                          Button{.label = u"Retourner dans l'application"_s,
                                 .icon = Icons::open_in_new,
                                 .kind = ButtonKind::filled,
                                 .onTap = returnUri ? Callback<>([onOpen = onOpen, returnUri] { onOpen(*returnUri); })
                                                    : Callback<>()}),
                     when(showNativeReturn && !returnUri && android,
                          Text{.text = u"Ouvrez l'application Tempiro sur votre téléphone pour continuer."_s,
                               .style = TempiTextStyles::body(colors.muted),
                               .align = Qt::AlignHCenter}),
                     Button{.label = u"Ouvrir le dashboard"_s,
                            .icon = Icons::dashboard,
                            .kind = ButtonKind::outlined,
                            .onTap = toDashboard},
                     Button{.label = u"Continuer sur le web"_s, .kind = ButtonKind::text, .onTap = toDashboard}}};
}

void tempiNavigateToEmployeeDashboard(const Context& context, const TempiEmployeeOtpResolution& resolution) {
    // Settled now and copied into the callback, because `resolution` is only a reference and may
    // be gone after the frame. A route with nothing usable in it leads to the home page.
    const QString route = cleaned(resolution.defaultRoute).value_or(TempiRouteMap::kHomePath);
    // The navigation waits for the end of the frame, by which time the view may have been removed;
    // the context is therefore tested again before it is used.
    context.afterFrame([context, route] {
        if (context.mounted()) tempiRouter(context)->navigate(route);
    });
}

} // namespace tempi
