/*
 * Moves a shown number towards its input by rebuilding every 16 ms. A changed input records a
 * starting value and time, and build() works out the number from the time gone, so a late step
 * skips ahead and the glide takes no longer.
 */
#include "ui/view/animated.h"

#include <cmath>

#include "core/clock.h"
#include "ui/view/state.h"

namespace tempi {
namespace {

constexpr auto kStep = 16ms;

class AnimatedState : public StateOf<Animated> {
    void started() override { glideFrom(inputs().from.value_or(inputs().value)); }

    void inputsChanged(const Animated& old) override {
        // Starts from the number now shown, so a change in mid-glide makes no jump.
        if (old.value != inputs().value) glideFrom(shown_);
    }

    void disposed() override { nextStep_.stop(); }

    void glideFrom(double value) {
        from_ = value;
        startedAt_ = elapsed();
    }

    View build(Context context) override {
        const Duration gone = elapsed() - startedAt_;
        if (from_ == inputs().value || gone >= inputs().duration || !context.isActive()) {
            // Moving from_ too ends the glide: a view shown again does not resume it.
            shown_ = from_ = inputs().value;
        } else {
            const double left = 1 - double(gone.count()) / double(inputs().duration.count());
            // Half-way, `left` is 0.5 and the number has covered 1 - 0.125, or 87.5 %, of its way.
            shown_ = std::lerp(from_, inputs().value, 1 - left * left * left);
            nextStep_.start(kStep, [this] { rebuild(); });
        }
        return inputs().builder(shown_);
    }

    double from_ = 0;
    double shown_ = 0;
    Duration startedAt_{};
    Timer nextStep_;
};

} // namespace

std::shared_ptr<ViewState> Animated::createState() {
    return std::make_shared<AnimatedState>();
}

} // namespace tempi
