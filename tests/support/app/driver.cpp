#include "support/app/driver.h"

#include "access/tempi_tab_title_state.h"
#include "app/tempi_app.h"
#include "features/session/tempi_router.h"
#include "ui/view/scope.h"

namespace tempi {

Driver::Driver(DriverOptions options)
    : sandbox_(std::make_shared<sandbox::Sandbox>(sandbox::SandboxOptions{.company = {.members = options.members}})),
      size_(options.size) {
    start(options.link);
}

void Driver::start(const QString& link) {
    connectToSandbox(sandbox_);
    fakePlatform().deepLinks.link = link.isEmpty() ? std::nullopt : Uri::tryParse(link);
    open(createTempiWindow(), size_);
}

void Driver::restart(const QString& link) {
    close();
    restartWorld();
    start(link);
}

void Driver::signInAs(Account account) {
    signIn(company().user(account).email, sandbox::kDemoPassword);
}

void Driver::signIn(const QString& email, const QString& password) {
    fill(u"login-email", email);
    fill(u"login-password", password);
    press(Qt::Key_Return);
}

void Driver::logOut() {
    tap(u"tempi-account-menu");
    tap(u"Se déconnecter");
}

void Driver::navigate(const QString& route) {
    host().root().visit([&](Element& element) {
        const auto* router = element.view().as<Provide<std::shared_ptr<TempiRouter>>>();
        if (router) router->value->navigate(route);
        return !router;
    });
    pump();
}

QString Driver::address() const {
    return TempiTabTitleState::currentAddress();
}

} // namespace tempi
