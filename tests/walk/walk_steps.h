// One step of a walk: a gesture drawn at random and aimed at something on screen, then a little time.
#pragma once

#include "support/app/driver.h"
#include "walk/walk_dice.h"
#include "walk/walk_targets.h"

namespace tempi {

/// Whether `word` is part of something that a walk types, which may then show on any account's screen.
bool isTypedByWalks(const QString& word);

class WalkSteps {
public:
    WalkSteps(Driver& app, WalkDice& dice) : app_(app), dice_(dice) {}

    /// Takes a step and says what it did.
    QString takeOne();

private:
    QString tap(const QList<WalkTarget>& targets);
    QString openSection(const QList<WalkTarget>& targets);
    QString choose(const QList<WalkTarget>& targets);
    QString typeText(const QList<WalkTarget>& targets);
    QString pressKey();
    QString drag(const QList<WalkTarget>& targets);
    QString secondaryTap(const QList<WalkTarget>& targets);
    QString doubleTap(const QList<WalkTarget>& targets);
    QString scroll(const QList<WalkTarget>& targets);
    QString resize();
    QString switchTheme();
    QString wait();

    /// A point of the target drawn at random, away from its edges.
    QPoint pointIn(const WalkTarget& target);
    /// Taps one of what the menu or dialog just opened offers, if it opened one.
    QString pickFromWhatOpened(const QList<Sight>& before);

    Driver& app_;
    WalkDice& dice_;
};

} // namespace tempi
