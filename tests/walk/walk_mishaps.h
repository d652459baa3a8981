// The share of requests that the sandbox spoils during a walk, each in a way drawn at random: refusals with each of
// the statuses and codes that the clients treat apart, an HTML page, a break before or after serving, a silence past
// the time limit, a late answer that overtakes others, a cut or reshaped body. Now and then an outage refuses all.
#pragma once

#include <memory>

#include "sandbox/frame/faults.h"
#include "walk/walk_dice.h"

namespace tempi {

class WalkMishaps {
public:
    WalkMishaps(quint64 seed, double share) : dice_(seed), share_(share) {}

    /// Spoils a share of every request that `faults` sees from now on.
    static void arrange(const std::shared_ptr<WalkMishaps>& mishaps, sandbox::Faults& faults);

    /// Draws the fates of the requests of a step from its own seed, so that a walk cut down to some of its steps
    /// spoils the same requests of those steps.
    void beginStep(quint64 seed) { dice_ = WalkDice(seed); }
    /// Every request fails during the next `steps`.
    void startOutage(int steps) { outageLeft_ = steps; }
    /// Called after each step.
    void stepTaken() { outageLeft_ = std::max(0, outageLeft_ - 1); }

    int spoilt() const { return spoilt_; }

private:
    sandbox::Reply strike(const std::function<sandbox::Reply()>& serve);

    WalkDice dice_;
    double share_;
    int outageLeft_ = 0;
    int spoilt_ = 0;
};

} // namespace tempi
