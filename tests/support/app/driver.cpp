/*
 * Runs the program's window on a sandbox and works it through the controls a person would use. The
 * constructor makes the sandbox once, and start() connects the program to it, sets the link and
 * opens the window. A restart goes through start() again with the same sandbox, so its data
 * carries over. The router and the view model are looked up in the page on show at each call.
 */
#include "support/app/driver.h"

#include "app/tempi_app.h"
#include "features/session/tempi_router.h"
#include "features/shell/tempi_section_presentation.h"
#include "support/backend/wire_transport.h"
#include "ui/view/scope.h"

namespace tempi {

Driver::Driver(DriverOptions options)
    : sandbox_(std::make_shared<sandbox::Sandbox>(sandbox::SandboxOptions{.company = {.members = options.members}})),
      size_(options.size),
      overTheWire_(options.overTheWire) {
    start(options.link);
}

void Driver::start(const QString& link) {
    if (overTheWire_)
        connectOverTheWire(sandbox_);
    else
        connectToSandbox(sandbox_);
    // Set on each start, so a restart without a link clears the one before it.
    fakePlatform().deepLinks.link = link.isEmpty() ? std::nullopt : Uri::tryParse(link);
    open(createTempiWindow(), size_);
}

void Driver::restart(const QString& link) {
    close();
    restartWorld();
    start(link);
}

void Driver::signInAs(Account account) {
    // A copy: the sandbox may change its users while the address is typed.
    const QString email = company().user(account).email;
    signIn(email, sandbox::kDemoPassword);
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

TempiRouter& Driver::router() const {
    TempiRouter* found = nullptr;
    // The visit goes on while the callback returns true, so it ends at the first router found.
    host().root().visit([&](Element& element) {
        if (const auto* provided = element.view().as<Provide<std::shared_ptr<TempiRouter>>>())
            found = provided->value.get();
        return !found;
    });
    if (!found) throw std::logic_error("No page is on show.");
    return *found;
}

void Driver::navigate(const QString& route) {
    router().navigate(route);
    pump();
}

void Driver::openSection(TempiUnifiedSection section) {
    const QString entry = u"tempi-section-"_s + tempiSectionName(section);
    // An entry under the apps is not on show until that section is open, so it is opened first by
    // the same route.
    if (tempiIsSubEntry(section) && !shows(entry)) openSection(TempiUnifiedSection::apps);
    if (!shows(u"tempi-sidebar")) tap(u"tempi_mobile_section_menu_button");
    tap(entry);
}

bool Driver::showsSection(TempiUnifiedSection section) const {
    return shows(QString(u"tempi-page-"_s + tempiSectionName(section)));
}

std::shared_ptr<AdminTempiroVm> Driver::viewModel() const {
    Element* shell = host().root().findNamed(u"tempi-shell"_s);
    const auto vm = shell ? shell->context().peek<std::shared_ptr<AdminTempiroVm>>() : nullptr;
    if (!vm || !*vm)
        throw std::logic_error(u"No dashboard is on show, so it has no view model: the program may have signed out. "
                               u"On screen: %1"_s.arg(texts().join(u" | "))
                                   .toStdString());
    // Returns a shared pointer, so the view model outlives the page for as long as the caller
    // holds it.
    return *vm;
}

QString Driver::address() const {
    return router().address().pathAndQuery();
}

} // namespace tempi
