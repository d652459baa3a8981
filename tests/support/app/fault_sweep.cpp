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

/// The figures in the region by kind: the name of the nearest named view around them and their shape, digits aside
/// in both ("tempi-metric-Suivi # h # min", "tempi-5min-bucket-# #:# - #:#"), so that words which come and go beside
/// them leave them in their places. Those of a kind are in tree order. The views are those named ones on show, by
/// the shape of their names.
struct Figures {
    QMap<QString, QStringList> kinds;
    QSet<QString> views;
};

QString nameAround(const Element* element) {
    for (; element; element = element->parent())
        if (!element->view().node().name.isEmpty()) return element->view().node().name;
    return {};
}

QString shapeOf(const QString& text) {
    static const QRegularExpression kNumber(u"\\d+"_s);
    return QString(text).replace(kNumber, u"#"_s);
}

/// That of a value from the cache while it is read again.
constexpr QStringView kRefreshingMark = u" *";

/// What a sight says, or the label of one that draws rather than writes, such as a bar's five minutes.
QString figureOf(const Sight& sight) {
    const QString said = sight.text.isEmpty() ? sight.label : sight.text;
    return said.endsWith(kRefreshingMark) ? said.chopped(kRefreshingMark.size()) : said;
}

/// A dash says plainly that a figure is not known, and "Calcul…" that it is not known yet, even beside another
/// figure in the label of a pair ("Suivi 20 h 42 min, Productif Calcul…").
bool saysUnknown(const QString& figure) {
    return figure.contains(u'—') || figure.contains(u"Calcul…");
}

/// The shape of the name of the view around a figure, or the thing that the view stands for.
QString viewKind(const FigureRegion& region, const QString& name) {
    for (const auto& [pattern, thing] : region.things) {
        const QRegularExpression names(pattern);
        if (names.match(name).hasMatch()) return QString(name).replace(names, thing);
    }
    return shapeOf(name);
}

bool isUnchecked(const FigureRegion& region, const QString& kind) {
    return std::ranges::any_of(
        region.unchecked, [&](const QString& pattern) { return QRegularExpression(pattern).match(kind).hasMatch(); });
}

Figures figuresOn(const Driver& app, const FigureRegion& region) {
    Figures figures;
    Element* view = app.host().root().findNamed(region.view);
    if (!view) return figures;
    view->visit([&](Element& element) {
        if (element.widget() && element.widget()->isHidden()) return false;
        QList<Sight> sights;
        element.describe(sights);
        const QString around = viewKind(region, nameAround(&element));
        figures.views.insert(around);
        for (const Sight& sight : std::as_const(sights)) {
            const QString figure = figureOf(sight);
            const QString shape = shapeOf(figure);
            const QString kind = around + u" " + shape;
            if (shape != figure && !saysUnknown(figure) && !isUnchecked(region, kind))
                figures.kinds[kind].append(figure);
        }
        return true;
    });
    return figures;
}

QString briefly(const QStringList& figures) {
    if (figures.size() <= 3) return u"\""_s + figures.join(u"\", \""_s) + u"\"";
    return u"%1 figures, \"%2\" to \"%3\""_s.arg(figures.size()).arg(figures.first(), figures.last());
}

/// Words of failure, a retry, a value of the cache marked as being read again, or a sign of waiting.
bool ownsUpToTrouble(const Driver& app) {
    static const QRegularExpression kWords(u"éessay|indisponible|impossible|échou|\\*$"_s);
    return !signsOfWaiting(app).isEmpty() || !app.texts().filter(kWords).isEmpty();
}

/// What the screen shows at a glance between the journey and its recovery. While a write is not applied, the day
/// differs from that of a run without faults in ways of its own, and is not compared.
struct Look {
    Figures figures;
    bool ownsUp = false;
    bool compared = true;
};

/// One pass through the journey, in a world of its own. All passes keep the same timetable, so that the figures of
/// a day in progress compare.
class Pass {
public:
    explicit Pass(const SweptJourney& journey) : journey_(journey), app_(journey.options) {
        journey_.prepare(app_);
        app_.sandbox().forgetRequests();
        began_ = elapsed();
        kept_ = figures();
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

    /// Looks at the screen every few seconds until the time limits have passed.
    void watch(Duration patience) {
        for (Duration mark = kJourneyTime; mark < patience; mark += kGlance) lookAt(mark);
        lookAt(patience);
        EXPECT_EQ(signsOfWaiting(app_), QStringList()) << "once the time limits have passed";
    }

    /// Gives what the screen says in the end.
    QStringList recover(Duration patience) {
        app_.faults().clear();
        tapEveryRetry();
        journey_.recover(app_);
        if (journey_.write && !announced_) journey_.act(app_);
        watchUntil(patience + kRecoveryTime);
        EXPECT_EQ(signsOfWaiting(app_), QStringList()) << "after the recovery";
        if (journey_.write) EXPECT_EQ(journey_.write->timesApplied(app_), 1);
        return app_.texts(journey_.screen);
    }

    const QList<Look>& looks() const { return looks_; }

    /// The figures of the first glance that shows any that mean nothing, beside those of `sound`.
    QStringList meaningless(const QList<Look>& sound) const {
        for (qsizetype glance = 0; glance < looks_.size(); ++glance) {
            if (!looks_[glance].compared) continue;
            const QStringList found = meaningless(looks_[glance], sound.mid(0, glance + 1));
            if (!found.isEmpty()) return QStringList{u"%1 s after the journey began:"_s.arg(seconds(glance))} + found;
        }
        return {};
    }

private:
    Figures figures() const { return journey_.figures ? figuresOn(app_, *journey_.figures) : Figures(); }

    void lookAt(Duration mark) {
        watchUntil(mark);
        const bool applied = !journey_.write || journey_.write->timesApplied(app_) > 0;
        if (journey_.figures) looks_.append({figures(), ownsUpToTrouble(app_), applied});
    }

    static qint64 seconds(qsizetype glance) {
        return std::chrono::duration_cast<std::chrono::seconds>(kJourneyTime + glance * kGlance).count();
    }

    /// A kind of figure is shown whole: as a run without faults shows it then or a little earlier, since a retry
    /// puts off the polls that follow; as it was before the journey; or not at all, while the screen owns up to
    /// trouble or where the view around it says something else in its place.
    QStringList meaningless(const Look& look, const QList<Look>& sound) const {
        const Figures& now = sound.last().figures;
        QStringList found;
        QStringList kinds = look.figures.kinds.keys() + now.kinds.keys();
        kinds.removeDuplicates();
        for (const QString& kind : std::as_const(kinds)) {
            const QStringList shown = look.figures.kinds.value(kind);
            const bool asSound =
                std::ranges::any_of(sound, [&](const Look& then) { return then.figures.kinds.value(kind) == shown; });
            const bool kept = shown == kept_.kinds.value(kind);
            const bool replaced =
                shown.isEmpty() && (look.ownsUp || look.figures.views.contains(kind.section(u' ', 0, 0)));
            if (asSound || kept || replaced) continue;
            found.append(u"%1: %2 where a run without faults shows %3 and the screen before the journey %4"_s.arg(
                kind, briefly(shown), briefly(now.kinds.value(kind)), briefly(kept_.kinds.value(kind))));
        }
        return found;
    }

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
    Figures kept_;
    QList<Look> looks_;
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
    QList<Look> looks;
    {
        resetWorld(journey.start);
        Pass sound(journey);
        requests = sound.act();
        sound.watch(patience);
        expected = sound.recover(patience);
        looks = sound.looks();
    }
    ASSERT_FALSE(HasFailure() || requests.isEmpty() || expected.isEmpty()) << "The journey fails without any fault.";

    for (int position = 1; position <= requests.size(); ++position) {
        if (!isSwept(position)) continue;
        SCOPED_TRACE(u"request %1, %2"_s.arg(position).arg(requests[position - 1]).toStdString());
        resetWorld(journey.start);
        Pass pass(journey);
        arrange(pass.faults(), mishap, position);
        ASSERT_EQ(pass.act().value(position - 1), requests[position - 1]) << "The journey does not repeat itself.";
        pass.watch(patience);
        const QStringList shown = pass.recover(patience);
        EXPECT_EQ(pass.meaningless(looks), QStringList()) << "Before the recovery, figures that mean nothing.";
        EXPECT_TRUE(shown == expected) << "The screen has not recovered. It lacks "
                                       << testing::PrintToString(without(expected, shown)) << " and adds "
                                       << testing::PrintToString(without(shown, expected));
    }
}

} // namespace tempi
