#include "walk/walk.h"

#include <array>
#include <iostream>

#include <QHashSeed>

#include "access/supabase_ready.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "support/app/driver.h"
#include "walk/walk_checks.h"
#include "walk/walk_mishaps.h"
#include "walk/walk_steps.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define TEMPIRO_WALK_SANITIZED 1
#endif
#endif

namespace tempi {
namespace {

/// Every kind of actor that can sign in.
constexpr std::array kActors{Account::owner,    Account::internalOwner, Account::teamManager, Account::internalStaff,
                             Account::employee, Account::trackingOnly,  Account::selfViewer,  Account::selfOperator,
                             Account::reviewer, Account::outsider};
constexpr double kSpoiltShare = 0.08;
constexpr double kOutageOdds = 0.004;
constexpr int kMembers = 8;
constexpr int kStepsRemembered = 12;
constexpr int kLongestPauseMs = 2000;
/// How a step that only lets time pass says so.
constexpr QStringView kWaits = u"waits ";
/// Sets the mishaps' draws apart from the steps'.
constexpr quint64 kMishapSeed = 0xFA17;
/// Beyond these, a walk that cannot sign out or in has found a dead end.
constexpr int kMostStepsToSwitch = 150;
/// How a person signs out, by order of preference: the menu's entry, the refused page's button, the account menu,
/// and the way back from the account area, which has none of them.
constexpr std::array<QStringView, 4> kWaysOut{u"Se déconnecter", u"Changer de compte", u"tempi-account-menu",
                                              u"tempi-account-back"};

/// Several legs, one account each, so that a long walk switches often and a short one still meets several actors.
int legLength(int steps) {
    return std::clamp(steps / 12, 20, 500);
}

/// The actors in an order drawn anew for every ten legs, never the same twice in a row.
Account actorOf(quint64 seed, int leg) {
    const auto order = [seed](int round) {
        QList<Account> actors(kActors.begin(), kActors.end());
        WalkDice dice(mixSeeds(seed, 0xAC70 + round));
        for (qsizetype i = actors.size() - 1; i > 0; --i) actors.swapItemsAt(i, dice.below(i + 1));
        return actors;
    };
    const int round = leg / int(kActors.size());
    const QList<Account> actors = order(round);
    const int place = leg % int(kActors.size());
    if (place == 0 && round > 0 && actors[0] == order(round - 1).last()) return actors[1];
    if (place == 1 && round > 0 && actors[0] == order(round - 1).last()) return actors[0];
    return actors[place];
}

QString actorName(Account actor) {
    constexpr std::array kNames{"owner",   "internal owner", "team manager",  "internal staff", "employee",
                                "tracked", "self viewer",    "self operator", "reviewer",       "outsider"};
    return QString::fromUtf8(kNames.at(size_t(actor)));
}

/// Whether a dialog, a menu or the page, whichever is topmost, holds something of that name or text.
bool reaches(const Driver& app, QStringView what) {
    return std::ranges::any_of(app.withinReach(), [&](const Sight& sight) {
        return sight.name == what || sight.text == what || sight.label == what;
    });
}

QStringList withinReachTexts(const Driver& app) {
    QStringList texts;
    for (const Sight& sight : app.withinReach()) {
        const QString said = sight.text.isEmpty() ? sight.label : sight.text;
        if (!said.isEmpty()) texts.append(said);
    }
    return texts;
}

/// The failures that escaped a task, a timer or the build of a view, which the event loop logs and goes on from:
/// in a program of its own they are crashes of a kind, a view that vanishes or work that stops half done.
/// It keeps nothing else, since a long walk logs far more than is worth holding; TEMPIRO_TEST_LOG still shows all.
class EscapedFailures : public LogSink {
public:
    void write(const QString& line) override {
        if (line.startsWith(u"[TEMPI] unhandled")) escaped.append(line.first(std::min<qsizetype>(line.size(), 400)));
        if (shown()) std::cerr << line.toStdString() << '\n';
    }

    QStringList escaped;

private:
    bool shown() const;

    const bool shown_ = qEnvironmentVariableIsSet("TEMPIRO_TEST_LOG");
    /// TEMPIRO_WALK_LOG_FROM shows the log from that step on, for a failure that only a long walk reaches.
    const int shownFrom_ = qEnvironmentVariableIsSet("TEMPIRO_WALK_LOG_FROM")
                               ? qEnvironmentVariableIntValue("TEMPIRO_WALK_LOG_FROM")
                               : std::numeric_limits<int>::max();
};

std::shared_ptr<EscapedFailures> watchEscapedFailures() {
    auto watch = std::make_shared<EscapedFailures>();
    installProcessWide<LogSink>(watch);
    return watch;
}

/// Where the walk is, for the last words of a process that a sanitizer or a crash ends.
struct Position {
    quint64 seed = 0;
    int step = -1;
    QStringList lastSteps;
};

Position& position() {
    static Position current;
    return current;
}

bool EscapedFailures::shown() const {
    return shown_ || position().step >= shownFrom_;
}

void printPosition() {
    const Position& at = position();
    if (at.step < 0) return;
    std::cerr << "\nThe walk of seed " << at.seed << " ended at step " << at.step << ", after:\n";
    for (const QString& step : at.lastSteps) std::cerr << "  " << step.toStdString() << '\n';
}

void watchForTheEnd() {
    static const bool installed = [] {
#ifdef TEMPIRO_WALK_SANITIZED
        __sanitizer_set_death_callback(printPosition);
#endif
        static const std::terminate_handler previous = std::set_terminate([] {
            printPosition();
            previous();
        });
        return true;
    }();
    (void)installed;
}

class Walker {
public:
    explicit Walker(const WalkOptions& options)
        : options_(options),
          leg_(legLength(options.steps)),
          app_({.members = kMembers}),
          mishaps_(std::make_shared<WalkMishaps>(mixSeeds(options.seed, kMishapSeed), kSpoiltShare)) {
        WalkMishaps::arrange(mishaps_, app_.faults());
    }

    std::optional<WalkFailure> run() {
        advance(options_.startAfter);
        for (int step = 0; step < options_.steps; ++step) {
            if (options_.only && !options_.only->contains(step)) continue;
            position().step = step;
            if (auto failure = take(step)) return failure;
            if (options_.reportEvery > 0 && step % options_.reportEvery == 0) report(step);
        }
        return std::nullopt;
    }

private:
    std::optional<WalkFailure> take(int step) {
        WalkDice dice(mixSeeds(options_.seed, quint64(step)));
        mishaps_->beginStep(mixSeeds(options_.seed ^ kMishapSeed, quint64(step)));
        const int leg = step / leg_;
        if (leg != currentLeg_) beginLeg(leg);
        if (dice.chance(kOutageOdds)) mishaps_->startOutage(dice.between(5, 30));

        QString done;
        try {
            done = act(dice);
        } catch (const std::logic_error& error) {
            // The driver could not aim at what the step chose, as when a control moved away meanwhile.
            done = u"could not act: "_s + QString::fromUtf8(error.what()).first(120);
        }
        if (!done.startsWith(kWaits)) lastAction_ = elapsed();
        // However the step went, a little time passes before the next, as between a person's gestures.
        advance(std::chrono::milliseconds(dice.between(0, kLongestPauseMs)));
        remember(u"%1 %2: %3"_s.arg(step).arg(actorName(actor_), done));
        mishaps_->stepTaken();
        return check(step);
    }

    void beginLeg(int leg) {
        const Account next = actorOf(options_.seed, leg);
        if (currentLeg_ >= 0) {
            watchedWords_ = collected_;
            previous_ = actor_;
            if (!std::exchange(switching_, true)) stepsSwitching_ = 0;
        }
        currentLeg_ = leg;
        actor_ = next;
        signedInOnce_ = false;
        const Account after = actorOf(options_.seed, leg + 1);
        toCollect_ = privateWords(app_.company(), actor_, after);
        collected_.clear();
    }

    QString act(WalkDice& dice) {
        if (switching_) return switchAccount(dice);
        if (isOnSignIn() && (!signedInOnce_ || dice.chance(0.7))) return signIn();
        return WalkSteps(app_, dice).takeOne();
    }

    bool fieldTakesInput(QStringView name) const {
        return std::ranges::any_of(app_.withinReach(), [&](const Sight& sight) {
            if (sight.name != name) return false;
            bool enabled = false;
            sight.element->visit([&](Element& element) {
                enabled = enabled || (element.widget() && element.widget()->isEnabled() &&
                                      element.widget()->focusPolicy() != Qt::NoFocus);
                return !enabled;
            });
            return enabled;
        });
    }

    /// The demo account that the program is signed in as, which is not the walk's actor when a sign-in submitted
    /// earlier is the one that went through.
    std::optional<Account> signedIn() const {
        const auto client = SupabaseReady::clientOrNull();
        const auto uid = client ? client->auth().currentUserId() : std::nullopt;
        for (const Account actor : kActors)
            if (uid && app_.company().user(actor).uid == *uid) return actor;
        return std::nullopt;
    }

    bool isOnSignIn() const { return reaches(app_, u"login-email"); }

    QString signIn() {
        // The form is disabled while a sign-in is being checked.
        if (!fieldTakesInput(u"login-email")) return u"waits for the sign-in form"_s;
        app_.signInAs(actor_);
        advance(2s);
        if (!isOnSignIn()) signedInOnce_ = true;
        return u"signs in"_s;
    }

    /// Signs out as a person would, through the account menu or the page's own button, then in as the next actor.
    QString switchAccount(WalkDice& dice) {
        if (++stepsSwitching_ > kMostStepsToSwitch) {
            stuck_ = u"could not change from %1 to %2 within %3 steps"_s.arg(actorName(previous_), actorName(actor_))
                         .arg(kMostStepsToSwitch) +
                     u"; within reach: "_s + withinReachTexts(app_).join(u" | ");
            return u"gives up changing accounts"_s;
        }
        if (isOnSignIn()) {
            const QString done = signIn();
            switching_ = signedIn() != actor_;
            return done;
        }
        for (const QStringView way : kWaysOut) {
            if (!reaches(app_, way)) continue;
            app_.tap(way);
            advance(1s);
            return u"taps "_s + way.toString();
        }
        // Somewhere without a way out that the walk knows of: a dialog to close, or a page to leave.
        if (dice.chance(0.5)) {
            app_.press(Qt::Key_Escape);
            advance(1s);
            return u"presses Escape to reach the account menu"_s;
        }
        return WalkSteps(app_, dice).takeOne();
    }

    std::optional<WalkFailure> check(int step) {
        const auto fail = [&](const QString& kind, const QString& details) {
            return WalkFailure{.step = step, .check = kind, .details = details, .lastSteps = position().lastSteps};
        };
        if (!stuck_.isEmpty()) return fail(u"dead end"_s, stuck_);
        if (!escaped_->escaped.isEmpty()) return fail(u"crash"_s, escaped_->escaped.join(u"\n"));
        if (const auto waiting = waiting_.look(app_, lastAction_)) return fail(u"waiting"_s, *waiting);
        // Until the program is signed in as this actor, what it shows is someone else's to see.
        const bool asActor = signedIn() == actor_;
        if (!switching_ && asActor && !watchedWords_.isEmpty()) {
            const QStringList leaked = shownAmong(app_, watchedWords_);
            if (!leaked.isEmpty())
                return fail(u"privacy"_s, u"%1 shows what only %2 saw: %3, in %4"_s.arg(
                                              actorName(actor_), actorName(previous_), leaked.join(u", "),
                                              whereShown(app_, leaked.first()).join(u"; ")));
        }
        if (!switching_ && asActor && signedInOnce_) {
            for (const QString& word : shownAmong(app_, toCollect_))
                if (!collected_.contains(word)) collected_.append(word);
        }
        return std::nullopt;
    }

    void remember(const QString& step) {
        QStringList& last = position().lastSteps;
        last.append(step);
        if (last.size() > kStepsRemembered) last.removeFirst();
    }

    void report(int step) const {
        std::cerr << "step " << step << ", " << actorName(actor_).toStdString() << ", "
                  << std::chrono::duration_cast<std::chrono::minutes>(elapsed()).count() << " min ("
                  << std::chrono::duration_cast<std::chrono::seconds>(elapsed()).count() << " s) on the clock, "
                  << mishaps_->spoilt() << " requests spoilt, " << watchedWords_.size()
                  << " words of the actor before watched for; " << position().lastSteps.last().toStdString() << '\n';
    }

    const WalkOptions& options_;
    const int leg_;
    Driver app_;
    std::shared_ptr<EscapedFailures> escaped_ = watchEscapedFailures();
    std::shared_ptr<WalkMishaps> mishaps_;
    WaitingWatch waiting_;
    /// When the walk last did something other than wait.
    Duration lastAction_{};
    int currentLeg_ = -1;
    Account actor_ = Account::owner;
    Account previous_ = Account::owner;
    bool switching_ = false;
    bool signedInOnce_ = false;
    int stepsSwitching_ = 0;
    QString stuck_;
    /// The words that the next actor may not see, and those of them that this one was shown.
    QStringList toCollect_;
    QStringList collected_;
    /// Those that the actor before this one was shown.
    QStringList watchedWords_;
};

} // namespace

std::optional<WalkFailure> takeWalk(const WalkOptions& options) {
    watchForTheEnd();
    // Qt draws a new order for its hash tables in every process; the walk must take the same turns in each.
    QHashSeed::setDeterministicGlobalSeed();
    resetWorld();
    position() = {.seed = options.seed};
    auto failure = Walker(options).run();
    position().step = -1;
    return failure;
}

QList<int> cutDown(const WalkOptions& options, const WalkFailure& failure, int attempts) {
    QList<int> kept;
    for (int step = 0; step <= failure.step; ++step)
        if (!options.only || options.only->contains(step)) kept.append(step);
    const auto failsAlike = [&](const QList<int>& steps) {
        WalkOptions tried = options;
        tried.only = steps;
        tried.reportEvery = 0;
        const auto found = takeWalk(tried);
        return found && found->check == failure.check;
    };
    // Runs of steps ever shorter are left out while the walk still fails alike; the failing step is always kept.
    for (qsizetype run = std::max<qsizetype>(1, kept.size() / 2); run >= 1 && attempts > 0; run /= 2) {
        for (qsizetype from = 0; from + 1 < kept.size() && attempts > 0;) {
            QList<int> tried = kept;
            tried.remove(from, std::min(run, kept.size() - 1 - from));
            --attempts;
            if (failsAlike(tried))
                kept = tried;
            else
                from += run;
        }
    }
    return kept;
}

QString describe(const WalkOptions& options, const WalkFailure& failure, const QList<int>& cut) {
    QString text = u"The walk of seed %1 fails at step %2 (%3): %4\nIts last steps:\n"_s.arg(options.seed)
                       .arg(failure.step)
                       .arg(failure.check, failure.details);
    for (const QString& step : failure.lastSteps) text += u"  "_s + step + u"\n";
    QStringList steps;
    for (const int step : cut) steps.append(QString::number(step));
    if (!cut.isEmpty())
        text +=
            u"It fails alike with %1 steps. Replay it with:\n  takeWalk({.seed = %2, .steps = %3, .only = QList<int>{%4}})\n"_s
                .arg(cut.size())
                .arg(options.seed)
                .arg(options.steps)
                .arg(steps.join(u", "));
    return text;
}

} // namespace tempi
