#include "features/sso/tempi_remindo_export_page.h"

#include "access/tempi_route_map.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "features/session/tempi_router.h"
#include "features/session/tempi_session_scope.h"
#include "features/sign_in/tempi_home_button.h"
#include "platform/url_launcher.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"
#include "ui/kit/tempi_timeline_glass_dialog.h"

namespace tempi {
namespace {

constexpr int kReasonWidth = 520;

QString productName(const QString& target) {
    return target == u"crewpod" ? u"Crewpod"_s : u"Remindo"_s;
}

/// The sibling's own address opens in the browser; a failure to do so is an answer, not an error.
Future<bool> launch(Uri address) {
    const auto opened = co_await settle(processWide<UrlLauncher>().launch(address));
    co_return opened.ok() && opened.value();
}

std::optional<Uri> manualLogin(const QString& target) {
    try {
        return TempiRemindoNavigation::manualLoginFor(target);
    } catch (const Error&) {
        return std::nullopt;
    }
}

class ExportPageState : public StateOf<TempiRemindoExportPage> {
    void started() override { start(); }

    /// Crewpod and Remindo opened without a context may fall back to their own sign-in.
    bool contextRequired() const { return inputs().target == u"shipora" || inputs().routeUri.hasQuery(); }

    std::shared_ptr<TempiRemindoExportCoordinator> coordinator() {
        if (!coordinator_)
            coordinator_ = TempiRemindoExportCoordinator::forRoute(inputs().target,
                                                                   TempiOutgoingSsoRequest::parse(inputs().routeUri));
        return coordinator_;
    }

    static Future<bool> handOver(std::shared_ptr<TempiRemindoExportCoordinator> coordinator) {
        const TempiRemindoExportReceipt receipt = co_await coordinator->prepare();
        co_return co_await coordinator->redirectIfCurrent(receipt, launch);
    }

    /// The desktop has no tab to leave: once the browser has the sibling's address, the user is back home.
    void leave() { tempiRouter(context())->navigate(TempiRouteMap::kHomePath); }

    Future<void> start() {
        std::shared_ptr<TempiRemindoExportCoordinator> steps;
        try {
            steps = coordinator();
        } catch (const FormatError&) {
        }
        const auto outcome = steps ? co_await settle(handOver(steps)) : Settled<bool>(Future<bool>::ready(false));
        if (!mounted()) co_return;
        if (outcome.ok() && outcome.value()) co_return leave();
        if (!outcome.ok()) logFailure(u"[SSO] hand-off to "_s + inputs().target, outcome.failure());

        if (contextRequired()) {
            set(failed_, true);
            co_await explainRefusal();
            co_return;
        }
        const auto fallback = manualLogin(inputs().target);
        const bool opened = fallback && co_await launch(*fallback);
        if (!mounted()) co_return;
        if (opened) co_return leave();
        set(failed_, true);
    }

    Future<void> explainRefusal() {
        std::optional<TempiSsoExportReasonReader> reader;
        try {
            reader = tempiSsoExportReasonReader(inputs().target,
                                                TempiOutgoingSsoRequest::parse(inputs().routeUri).workspaceId);
        } catch (const FormatError&) {
        }
        const auto reason = reader ? co_await (*reader)() : std::nullopt;
        if (!mounted() || !reason || !failed_) co_return;
        set(reason_, reason);
        if (co_await showTempiSsoExportReasonDialog(context(), *reason) && mounted()) retry();
    }

    void retry() {
        failed_ = false;
        set(reason_, std::nullopt);
        start();
    }

    View action() {
        const QString target = inputs().target;
        if (contextRequired())
            return Button{.label = u"Réessayer"_s, .icon = Icons::refresh, .kind = ButtonKind::text, .onTap = [this] {
                              retry();
                          }};
        const auto fallback = manualLogin(target);
        return Button{.label = u"Se connecter à "_s + productName(target),
                      .icon = Icons::login,
                      .kind = ButtonKind::text,
                      .onTap = tapIf(fallback.has_value(), [address = fallback.value_or(Uri())] { launch(address); })};
    }

    View failedView() {
        const View explanation =
            reason_ ? View(Column{.gap = 12,
                                  .children = {Text{.text = reason_->title, .style = TempiTextStyles::heading()},
                                               TempiSsoExportReasonBody{*reason_}}})
                    : View(Text{.text = u"Connexion automatique indisponible. Vérifiez le compte et les accès à cet "
                                        "espace."_s});
        // The page has no window chrome: the way home keeps it from being a dead end.
        const View actions = Wrap{.gap = 8, .lineGap = 8, .children = {action(), TempiHomeButton{}}};
        return Scroll{
            .padding = kPagePadding,
            .child =
                Align{Qt::AlignCenter,
                      Box{.name = u"tempi-export-failed"_s,
                          .maxWidth = kReasonWidth,
                          .child = Column{
                              .gap = 16,
                              .align = Cross::center,
                              .children = {TempiBrandMark{.size = 32},
                                           Card{.child = Column{.gap = 16, .children = {explanation, actions}}}}}}}};
    }

    View build(Context) override {
        if (!failed_) return Align{Qt::AlignCenter, Spinner{.name = u"tempi-export-working"_s}};
        return failedView();
    }

    std::shared_ptr<TempiRemindoExportCoordinator> coordinator_;
    std::optional<TempiSsoExportReason> reason_;
    bool failed_ = false;
};

} // namespace

View TempiSsoExportReasonBody::build(Context context) const {
    Views lines{Text{.text = reason.message}};
    if (!reason.steps.isEmpty()) {
        lines.append(Text{.text = u"Marche à suivre"_s, .style = TempiTextStyles::strong()});
        for (int i = 0; i < reason.steps.size(); ++i)
            lines.append(Text{.text = QString::number(i + 1) + u". " + reason.steps[i],
                              .style = TempiTextStyles::body(tempiColors(context).text)});
    }
    return Column{.name = u"tempi-export-reason"_s, .gap = 8, .children = lines};
}

View TempiSsoExportReasonDialog::build(Context) const {
    return TempiTimelineGlassDialog{
        .title = reason.title,
        .content = TempiSsoExportReasonBody{reason},
        .actions = {
            Button{.label = u"Fermer"_s, .kind = ButtonKind::text, .onTap = [close = onClose] { close(false); }},
            Button{.label = u"Réessayer"_s, .kind = ButtonKind::filled, .autofocus = true, .onTap = [close = onClose] {
                       close(true);
                   }}}};
}

Future<bool> showTempiSsoExportReasonDialog(Context context, TempiSsoExportReason reason) {
    const auto answer = co_await tempiShowDialog<bool>(
        context, {.maxWidth = TempiTimelineGlassDialog::kWidth}, [reason](Context, Close<bool> close) -> View {
            return TempiSsoExportReasonDialog{reason, [close](bool retry) { close(retry); }};
        });
    co_return answer.value_or(false);
}

std::shared_ptr<ViewState> TempiRemindoExportPage::createState() {
    return std::make_shared<ExportPageState>();
}

} // namespace tempi
