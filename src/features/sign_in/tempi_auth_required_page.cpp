#include "features/sign_in/tempi_auth_required_page.h"

#include "features/session/tempi_session_scope.h"
#include "features/session/tempi_tab_title.h"
#include "features/sign_in/tempi_account_entry.h"
#include "features/sign_in/tempi_welcome_panel.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"

namespace tempi {
namespace {

constexpr int kFormWidth = 360;
constexpr int kFormMargin = 24;
/// Below this window width the form stands alone.
constexpr int kWelcomeFrom = 960;
/// The form's top is placed for this height, so that it stays put as messages and buttons come and go.
constexpr int kUsualFormHeight = 470;

const QString kRightsHint = u"Connectez-vous avec votre compte. "
                            "Vos droits Tempiro déterminent l’accès à votre espace et à votre équipe."_s;

View entryOf(const TempiAuthRequiredPage& page, const Context& context) {
    if (!page.controller || !page.onSignedIn) return {};
    const bool leadsToAccount = TempiRouteMap::resolve(page.nextPath).key == TempiRouteKey::account;
    const auto onRegistered = [onSignedIn = page.onSignedIn, router = tempiRouter(context), leadsToAccount] {
        onSignedIn();
        if (!leadsToAccount) router->navigate(TempiRouteMap::kAccountPath);
    };
    return Layer{.enabled = !page.waiting,
                 .child = TempiIdentityEntryOptions{page.controller, page.onSignedIn, onRegistered}};
}

} // namespace

View TempiAuthRequiredPage::build(Context context) const {
    const QSize window = context.windowSize();
    const bool wide = window.width() >= kWelcomeFrom;

    const View heading =
        Column{.gap = 8,
               .children = {Text{.text = message, .style = TempiTextStyles::display()},
                            Text{.text = kRightsHint, .style = TempiTextStyles::body(tempiColors(context).muted)}}};
    const View form = Column{
        .gap = 24,
        .children = {when(!wide, TempiBrandMark{.dashboard = true, .size = 40}), heading, entryOf(*this, context),
                     when(waiting, LoadingLine{u"Chargement de connexion en cours, patientez."_s})}};
    const int top = wide ? std::max(kFormMargin, (window.height() - kUsualFormHeight) / 2) : kFormMargin;
    const View formSide = Scroll{.padding = {kFormMargin, top, kFormMargin, kFormMargin},
                                 .child = Align{Qt::AlignHCenter, Box{.width = kFormWidth, .child = form}}};

    return TempiTabTitle{u"Connexion"_s, Row{.align = Cross::stretch,
                                             .children = {when(wide, Expanded{.child = TempiWelcomePanel{}}),
                                                          Expanded{.child = formSide}}}};
}

} // namespace tempi
