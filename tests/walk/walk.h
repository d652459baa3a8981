// A random walk through the whole program: signed in as each kind of actor in turn, it taps, types, drags, presses
// keys, changes selectors, resizes the window and switches the theme, while the sandbox fails a share of the requests.
// After every step nothing may be waiting past the client's time limits, and nothing that only the account before
// could see may show. A crash or a sanitizer report ends the process, after the walk's position has been printed.
//
//     EXPECT_EQ(takeWalk({.seed = 7, .steps = 400}), std::nullopt);
//
// The walk is the same for the same seed: each step draws its choices from the seed and its own number, among what
// is on screen then. So a failing walk can be cut down to a few of its steps, which fail in the same way.
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "core/clock.h"

namespace tempi {

struct WalkOptions {
    quint64 seed = 1;
    int steps = 1000;
    /// Only these steps are taken, of a walk of `steps`: that of a failure cut down.
    std::optional<QList<int>> only;
    /// Every so many steps, the walk prints where it is.
    int reportEvery = 0;
    /// How long the clock runs before the first step: a walk cut down to its late steps begins at their hour.
    Duration startAfter{};
};

struct WalkFailure {
    int step = 0;
    /// What kind of check failed, to tell a cut-down walk that fails in the same way from one that fails otherwise.
    QString check;
    QString details;
    /// The last steps taken, in order.
    QStringList lastSteps;

    bool operator==(const WalkFailure&) const = default;
};

std::optional<WalkFailure> takeWalk(const WalkOptions& options);

/// The fewest steps of the walk that still fail as `failure` does, found by leaving out ever smaller runs of steps,
/// within `attempts` walks.
QList<int> cutDown(const WalkOptions& options, const WalkFailure& failure, int attempts = 60);

/// What to print of a failure: the seed, the step, what failed, and a line that replays it.
QString describe(const WalkOptions& options, const WalkFailure& failure, const QList<int>& cut = {});

} // namespace tempi
