// The console's window as the program runs it: the real clock, threads and network, and every frame painted. Only the
// secrets and the preferences are kept in memory. The backend is the one that TEMPIRO_DEPLOYMENT describes.
#pragma once

#include "support/ui/window_driver.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

class CountingTransport;

/// What follows `option` on the command line, or nothing when it is not given.
std::optional<QString> argumentOf(QStringView option);

class LiveConsole final : public WindowDriver {
public:
    /// Ends on the dashboard, signed in as the sandbox's owner.
    LiveConsole();

    std::shared_ptr<AdminTempiroVm> viewModel() const;

    void runFor(Duration time) const;
    /// Runs until no request has been under way for a second.
    void runUntilQuiet() const;
    int bucketRequestCount() const;

    /// Builds, lays out and paints what has changed, without waiting for anything.
    void catchUp() override;

    /// How long the event loop runs before each input. A user's input comes to a loop that has served its timers;
    /// one that follows the measurement's own search of the window at once would count that search as the console's.
    Duration idleBeforeInput{};

private:
    void beforeInput() override;

    void runUntil(const std::function<bool()>& condition) const;

    std::shared_ptr<CountingTransport> transport_;
};

/// A measurement program's whole `main`: the application in the Fusion style, the console signed in and handed to
/// `measure`, then the process-wide state released before the application ends.
int runLiveConsole(int argc, char** argv, const std::function<void(LiveConsole&)>& measure);

} // namespace tempi
