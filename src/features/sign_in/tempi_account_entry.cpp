#include "features/sign_in/tempi_account_entry.h"

#include "access/corvana_explicit_logout_marker.h"
#include "core/log.h"
#include "features/sign_in/tempi_account_auth_form.h"
#include "features/sign_in/tempi_login_fallback.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

using Mode = TempiAccountAuthMode;

View orDivider() {
    const View line = Expanded{.child = Divider{}};
    return Row{.gap = 12, .children = {line, Muted{.text = u"ou"_s}, line}};
}

Callback<> endingLogout(Callback<> next) {
    return [next = std::move(next)] {
        CorvanaExplicitLogoutMarker::clear();
        next();
    };
}

class EntryPanelState : public StateOf<TempiAccountEntryPanel> {
    View accountForm(Mode mode) {
        return TempiAccountAuthForm{.key = QString::number(int(mode)),
                                    .mode = mode,
                                    .service = inputs().service,
                                    .onCompleted =
                                        mode == Mode::register_ ? inputs().onRegistered : inputs().onSignedIn,
                                    .onBack = [this] { set(mode_, std::nullopt); }};
    }

    View modeButton(Mode mode, const QString& label, Icons icon) {
        return Button{.label = label, .icon = icon, .onTap = tapIf(!signingIn_, [this, mode] { set(mode_, mode); })};
    }

    View otherWays() {
        return Column{.gap = 8,
                      .children = {modeButton(Mode::emailCode, u"Me connecter avec un code email"_s, Icons::dialpad),
                                   modeButton(Mode::recovery, u"Mot de passe oublié"_s, Icons::help_outline),
                                   modeButton(Mode::register_, u"Créer mon compte Tempiro"_s, Icons::person_add)}};
    }

    View build(Context) override {
        const bool offersMore = inputs().service != nullptr;
        if (mode_ && offersMore) return accountForm(*mode_);

        const View password = TempiLoginFallback{.controller = inputs().controller,
                                                 .onSignedIn = inputs().onSignedIn,
                                                 .onBusy = [this](bool busy) { set(signingIn_, busy); }};
        return Column{.gap = 16, .children = {password, when(offersMore, orDivider()), when(offersMore, otherWays())}};
    }

    std::optional<Mode> mode_;
    bool signingIn_ = false;
};

class EntryOptionsState : public StateOf<TempiIdentityEntryOptions> {
    void started() override { loadService(); }

    Future<void> loadService() {
        try {
            set(service_, co_await tempiLoadIdentityAuth());
        } catch (...) {
            logFailure(u"[AUTH] tempiLoadIdentityAuth"_s, Failure::current());
        }
    }

    View build(Context) override {
        return TempiAccountEntryPanel{.controller = inputs().controller,
                                      .service = service_,
                                      .onSignedIn = endingLogout(inputs().onSignedIn),
                                      .onRegistered = endingLogout(inputs().onRegistered)};
    }

    std::shared_ptr<TempiAccountAuthService> service_;
};

} // namespace

std::shared_ptr<ViewState> TempiAccountEntryPanel::createState() {
    return std::make_shared<EntryPanelState>();
}

std::shared_ptr<ViewState> TempiIdentityEntryOptions::createState() {
    return std::make_shared<EntryOptionsState>();
}

} // namespace tempi
