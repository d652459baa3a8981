/*
 * A periodic timer runs only while two signals agree; the scope's and the program's changes both
 * end in `update`, which acts only when the answer differs from the timer's state.
 */
#include "features/planning/tempi_while_shown.h"

#include "core/process_wide.h"
#include "ui/view/app_lifecycle.h"

namespace tempi {

void TempiWhileShown::follow(ViewState& state, Duration period, Callback<> tick) {
    period_ = period;
    tick_ = std::move(tick);
    inFront_ = processWide<AppLifecycle>().inFront.listen([this, &state] { update(state.context().isActive()); });
}

void TempiWhileShown::update(bool active) {
    const bool shown = active && processWide<AppLifecycle>().inFront.value();
    if (!tick_ || shown == timer_.isActive()) return;
    if (!shown) {
        // Set on every stop, so the next start also ticks at once.
        missed_ = true;
        return timer_.stop();
    }
    timer_.startPeriodic(period_, tick_);
    if (std::exchange(missed_, false)) tick_();
}

void TempiWhileShown::stop() {
    timer_.stop();
    inFront_.cancel();
}

} // namespace tempi
