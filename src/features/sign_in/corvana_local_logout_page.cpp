/*
 * Clears the local session and then opens the return address carried by the route. The address is
 * settled once, at the start, and everything depends on it: without an accepted one, nobody is
 * logged out and the blocked panel stays. Otherwise the page shows progress until the logout ends,
 * then success while the address is launched.
 */
#include "features/sign_in/corvana_local_logout_page.h"

#include "access/tempi_logout.h"
#include "core/process_wide.h"
#include "features/sign_in/tempi_home_button.h"
#include "platform/url_launcher.h"
#include "ui/kit/status_panel.h"
#include "ui/view/state.h"

namespace tempi {
namespace {

class LogoutPageState : public StateOf<CorvanaLocalLogoutPage> {
    void started() override {
        const auto route = CorvanaLogoutContract::routeUriFromBrowser(inputs().routeUri);
        // A route that cannot be read becomes an empty Uri and goes through the same check as any
        // other.
        continueTo_ = CorvanaLogoutContract::continueToFrom(route.value_or(Uri()));
        if (continueTo_) context().afterFrame([this] { logOut(); });
    }

    Future<void> logOut() {
        co_await corvanaLogOutLocally(inputs().appLabel);
        // The page may have been closed during the logout, in which case its state must not be
        // touched and nothing is launched.
        if (!mounted()) co_return;
        set(done_, true);
        co_await processWide<UrlLauncher>().launch(*continueTo_);
    }

    View build(Context) override {
        if (!continueTo_)
            return StatusPanel{.icon = Icons::block,
                               .tone = Tone::danger,
                               .title = u"Déconnexion bloquée"_s,
                               .message = u"La destination de retour n'est pas autorisée."_s,
                               .actions = {TempiHomeButton{}}};
        if (done_)
            return StatusPanel{.icon = Icons::exit_to_app,
                               .tone = Tone::success,
                               .title = u"Déconnexion %1 terminée"_s.arg(inputs().appLabel),
                               .message = u"La session locale a été nettoyée sur ce domaine."_s,
                               .actions = {TempiHomeButton{}}};
        return StatusPanel{.icon = Icons::exit_to_app,
                           .title = u"Déconnexion %1"_s.arg(inputs().appLabel),
                           .message = u"Nettoyage de la session locale en cours."_s,
                           .busy = true};
    }

    std::optional<Uri> continueTo_;
    bool done_ = false;
};

} // namespace

std::shared_ptr<ViewState> CorvanaLocalLogoutPage::createState() {
    return std::make_shared<LogoutPageState>();
}

} // namespace tempi
