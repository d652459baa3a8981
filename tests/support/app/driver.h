// The whole program on a sandbox, used as a person would:
//
//     Driver app;
//     app.signInAs(Account::teamManager);
//     EXPECT_TRUE(app.shows(u"Présence"));
#pragma once

#include "domain/workspace/tempi_unified_section.h"
#include "support/backend/test_backend.h"
#include "support/platform/fake_platform.h"
#include "support/ui/pictures.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

class TempiRouter;

struct DriverOptions {
    /// What the program is started with: a route such as "/planning", or an address.
    QString link;
    /// Of the company's first workspace.
    int members = 8;
    QSize size = WindowDriver::kDefaultSize;
    /// Through the program's own network transport and a server on the loopback, rather than in the process.
    bool overTheWire = false;
};

class Driver : public WindowDriver {
public:
    explicit Driver(DriverOptions options = {});

    /// Fills in the sign-in form, and lets the program do all that it can without time passing.
    void signInAs(Account account);
    void signIn(const QString& email, const QString& password);
    /// Through the account menu.
    void logOut();

    /// Ends the program and starts it again. The sandbox, the time, the secrets and the preferences stay.
    void restart(const QString& link = {});

    /// Opens a route as the program's own buttons do.
    void navigate(const QString& route);
    /// Through the sidebar, or through the section bar of a narrow window.
    void openSection(TempiUnifiedSection section);
    bool showsSection(TempiUnifiedSection section) const;

    /// That of the dashboard on show. Fails the test, saying so, when no dashboard is on show, as once signed out.
    std::shared_ptr<AdminTempiroVm> viewModel() const;

    /// The address that the page was opened with, or last reported.
    QString address() const;

    sandbox::Sandbox& sandbox() const { return *sandbox_; }
    sandbox::Company& company() const { return sandbox_->company(); }
    sandbox::Faults& faults() const { return sandbox_->faults(); }
    int requestCount(const char* request) const { return sandbox_->count(request); }
    Json lastParameters(const char* request) const { return sandbox_->lastParameters(request); }
    /// The first workspace, in which every account but the outsider belongs.
    QString workspaceId() const { return company().workspaces.front().id; }

private:
    void start(const QString& link);
    TempiRouter& router() const;

    std::shared_ptr<sandbox::Sandbox> sandbox_;
    QSize size_;
    bool overTheWire_ = false;
};

} // namespace tempi
