// The planning's periodic tasks: each runs only while its view is in sight and the program in front, and at once on
// the return when a turn was missed meanwhile.
#pragma once

#include "core/clock.h"
#include "core/notifier.h"
#include "ui/view/state.h"

namespace tempi {

class TempiWhileShown {
public:
    /// From the state's start; `update` then follows its scopes.
    void follow(ViewState& state, Duration period, Callback<> tick);
    /// Told whether the view is in sight, as its scopes change.
    void update(bool active);
    void stop();

private:
    Duration period_{};
    Callback<> tick_;
    Timer timer_;
    Subscription inFront_;
    bool missed_ = false;
};

} // namespace tempi
