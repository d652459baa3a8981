#include "support/app/fault_sweep.h"

#include <QRegularExpression>

#include "backend/http.h"
#include "ui/kit/progress.h"

namespace tempi {
namespace {

/// What is requested later belongs to the polls, not to the journey.
constexpr Duration kJourneyTime = 3s;
constexpr Duration kSilence = kDefaultHttpLimit + 1s;
/// By when a failure must have run its course: after a silence, and after one that came at once.
constexpr Duration kSilenceOver = kSilence + 11s;
constexpr Duration kRetriesOver = 22s;
/// Long enough for the last message to go.
constexpr Duration kRecoveryTime = 9s;
/// Shorter than a message stays.
constexpr Duration kGlance = 3s;
constexpr int kMostRetries = 3;

Json ofAnotherShape(const Json& body) {
    if (body.isObject()) return JsonArray{"unexpected", 7};
    return JsonObject{{"unexpected", 7}};
}

void arrange(sandbox::Faults& faults, Mishap mishap, int position) {
    switch (mishap) {
    case Mishap::errorStatus: faults.fail(kAnyRequest, "XX000", "injected failure", 500).nth(position); break;
    case Mishap::noAnswer:
        faults.delay(kAnyRequest, kSilence).nth(position);
        faults.drop(kAnyRequest).nth(position);
        break;
    case Mishap::lostReply: faults.loseAnswer(kAnyRequest).nth(position); break;
    case Mishap::wrongShape: faults.tamper(kAnyRequest, ofAnotherShape).nth(position); break;
    case Mishap::outage: faults.fail(kAnyRequest, "XX000", "injected failure", 500).nth(position).always(); break;
    }
}

template <class Sign>
bool isEndless(const Element& element) {
    const auto* sign = element.view().as<Sign>();
    return sign && !sign->value;
}

/// The spinners, the sweeping bars and the words of waiting that are on show.
QStringList signsOfWaiting(const Driver& app) {
    QStringList signs = app.texts().filter(QRegularExpression(u"^(Calcul|Chargement).*…$"_s));
    app.host().root().visit([&](Element& element) {
        if (element.widget() && element.widget()->isHidden()) return false;
        if (isEndless<Spinner>(element)) signs.append(u"a spinner"_s);
        if (isEndless<ProgressBar>(element)) signs.append(u"a progress bar"_s);
        return true;
    });
    return signs;
}

/// One pass through the journey, in a world of its own. All passes keep the same timetable, so that the figures of
/// a day in progress compare.
class Pass {
public:
    explicit Pass(const SweptJourney& journey) : journey_(journey), app_(journey.options) {
        journey_.prepare(app_);
        app_.sandbox().forgetRequests();
        began_ = elapsed();
    }

    sandbox::Faults& faults() const { return app_.faults(); }

    /// Gives the journey's requests, in order.
    QStringList act() {
        journey_.act(app_);
        watchUntil(kJourneyTime);
        QStringList names;
        for (const auto& request : app_.sandbox().requests()) names.append(request.name);
        return names;
    }

    /// Gives what the screen says in the end.
    QStringList recover(Duration patience) {
        watchUntil(patience);
        EXPECT_EQ(signsOfWaiting(app_), QStringList()) << "once the time limits have passed";

        app_.faults().clear();
        tapEveryRetry();
        journey_.recover(app_);
        if (journey_.write && !announced_) journey_.act(app_);
        watchUntil(patience + kRecoveryTime);
        EXPECT_EQ(signsOfWaiting(app_), QStringList()) << "after the recovery";
        if (journey_.write) EXPECT_EQ(journey_.write->timesApplied(app_), 1);
        return app_.texts(journey_.screen);
    }

private:
    void watchUntil(Duration mark) {
        while (elapsed() < began_ + mark) {
            const Duration left = began_ + mark - elapsed();
            const bool watching = journey_.write && !announced_;
            if (watching && app_.showsPart(journey_.write->successWords)) {
                announced_ = true;
                EXPECT_EQ(journey_.write->timesApplied(app_), 1) << "when the write is announced";
            }
            advance(watching ? std::min(left, kGlance) : left);
        }
    }

    void tapEveryRetry() {
        for (int tap = 0; tap < kMostRetries; ++tap) {
            const QStringList offers = app_.texts().filter(u"Réessayer"_s);
            if (offers.isEmpty()) return;
            app_.tap(offers.first());
        }
    }

    const SweptJourney& journey_;
    Driver app_;
    Duration began_{};
    bool announced_ = false;
};

bool isSwept(int position) {
    const QString wanted = qEnvironmentVariable("TEMPIRO_SWEEP");
    return wanted.isEmpty() || wanted.toInt() == position;
}

QStringList without(QStringList texts, const QStringList& others) {
    for (const QString& other : others) texts.removeOne(other);
    return texts;
}

} // namespace

void PrintTo(Mishap mishap, std::ostream* out) {
    constexpr std::array kNames{"ErrorStatus", "NoAnswer", "LostReply", "WrongShape", "Outage"};
    *out << kNames.at(size_t(mishap));
}

void FaultSweep::sweep(const SweptJourney& journey) const {
    const Mishap mishap = GetParam();
    const Duration patience = mishap == Mishap::noAnswer ? kSilenceOver : kRetriesOver;
    QStringList requests;
    QStringList expected;
    {
        resetWorld(journey.start);
        Pass sound(journey);
        requests = sound.act();
        expected = sound.recover(patience);
    }
    ASSERT_FALSE(HasFailure() || requests.isEmpty() || expected.isEmpty()) << "The journey fails without any fault.";

    for (int position = 1; position <= requests.size(); ++position) {
        if (!isSwept(position)) continue;
        SCOPED_TRACE(u"request %1, %2"_s.arg(position).arg(requests[position - 1]).toStdString());
        resetWorld(journey.start);
        Pass pass(journey);
        arrange(pass.faults(), mishap, position);
        ASSERT_EQ(pass.act().value(position - 1), requests[position - 1]) << "The journey does not repeat itself.";
        const QStringList shown = pass.recover(patience);
        EXPECT_TRUE(shown == expected) << "The screen has not recovered. It lacks "
                                       << testing::PrintToString(without(expected, shown)) << " and adds "
                                       << testing::PrintToString(without(shown, expected));
    }
}

} // namespace tempi
