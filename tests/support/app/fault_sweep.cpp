#include "support/app/fault_sweep.h"

#include <QRegularExpression>

#include <map>

#include "backend/http.h"
#include "ui/kit/progress.h"
#include "ui/view/interactive.h"
#include "ui/view/painted.h"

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

/// Long enough for the requests that follow to be answered first, and far within any time limit.
constexpr Duration kOvertaken = 5s;

Json ofAnotherShape(const Json& body) {
    if (body.isObject()) return JsonArray{"unexpected", 7};
    return JsonObject{{"unexpected", 7}};
}

enum class Spoil { otherType, null, outOfRange };

Json spoilt(const Json& value, Spoil spoil);

/// A field's value that a reader of the field would not expect.
Json spoiltValue(const Json& value, Spoil spoil) {
    if (value.isArray() || value.isObject()) return spoilt(value, spoil);
    switch (spoil) {
    case Spoil::otherType:
        if (value.isString()) return 7;
        if (value.isNumber()) return "sept";
        if (value.isBool()) return "oui";
        return JsonArray{};
    case Spoil::null: return Json();
    case Spoil::outOfRange:
        if (value.isNumber()) return value.isInteger() ? Json(std::numeric_limits<qint64>::min()) : Json(-1e300);
        if (value.isString())
            return value.optDateTime() ? Json("2026-13-45T25:61:61Z") : Json(u"\u202e"_s + QString(300, u'x'));
        return -1;
    }
    return value;
}

/// Every field of every row, at every depth; the shape stays.
Json spoilt(const Json& value, Spoil spoil) {
    if (value.isArray()) {
        JsonArray items;
        for (const Json& item : value.items()) items.append(item.isObject() ? spoilt(item, spoil) : item);
        return items;
    }
    if (!value.isObject()) return spoiltValue(value, spoil);
    JsonObject members;
    for (const JsonMember& member : value.members()) members.set(member.key, spoiltValue(member.value, spoil));
    return members;
}

constexpr QByteArrayView kProxyPage = "<html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway</h1>"
                                      "</body></html>";

/// The refusals that the clients tell apart, taken in turn.
void refuse(sandbox::Faults& faults, const char* name, int at, int kind) {
    constexpr int kKinds = 6;
    switch (kind % kKinds) {
    case 0: faults.fail(name, "PGRST301", "JWT expired", 401).nth(at); break;
    case 1: faults.fail(name, "42501", "permission denied for function", 403).nth(at); break;
    case 2: faults.fail(name, "PGRST202", "Could not find the function in the schema cache", 404).nth(at); break;
    case 3: faults.reply(name, sandbox::Reply::json(JsonObject{{"message", "Too Many Requests"}}, 429)).nth(at); break;
    case 4:
        faults.reply(name, sandbox::Reply::json(JsonObject{{"message", "Service Unavailable"}}, 503)).nth(at);
        break;
    default:
        faults
            .reply(name, {.status = 502, .headers = {{"content-type", "text/html"}}, .body = kProxyPage.toByteArray()})
            .nth(at);
    }
}

/// What a mishap strikes: the `occurrence`-th request of that name, or of any name when it has none.
struct Target {
    QString name;
    int occurrence = 1;
    /// Its place among the journey's requests; none for one that comes after the journey.
    std::optional<qsizetype> inJourney;
};

bool meetsEveryRequest(Mishap mishap) {
    return mishap <= Mishap::outage;
}

bool isOverTheWire(Mishap mishap) {
    return std::ranges::find(kWireMishaps, mishap) != kWireMishaps.end();
}

/// Every request of the journey in turn; or each kind of request, first in the journey and first afterwards.
QList<Target> targetsOf(Mishap mishap, const QStringList& journey, const QStringList& all) {
    QList<Target> targets;
    if (meetsEveryRequest(mishap)) {
        for (qsizetype place = 0; place < journey.size(); ++place) targets.append({{}, int(place + 1), place});
        return targets;
    }
    QSet<QString> seen;
    QSet<QString> seenLater;
    for (qsizetype place = 0; place < all.size(); ++place) {
        const QString& name = all[place];
        const bool later = place >= journey.size();
        QSet<QString>& kinds = later ? seenLater : seen;
        if (kinds.contains(name)) continue;
        kinds.insert(name);
        const int occurrence = int(all.mid(0, place + 1).count(name));
        targets.append({name, occurrence, later ? std::nullopt : std::optional(place)});
    }
    return targets;
}

void arrange(sandbox::Faults& faults, Mishap mishap, const Target& target, int index) {
    const QByteArray named = target.name.toUtf8();
    const char* name = named.constData();
    const int at = target.occurrence;
    switch (mishap) {
    case Mishap::errorStatus: faults.fail(name, "XX000", "injected failure", 500).nth(at); break;
    case Mishap::noAnswer:
        faults.delay(name, kSilence).nth(at);
        faults.drop(name).nth(at);
        break;
    case Mishap::lostReply:
    case Mishap::closedConnection: faults.loseAnswer(name).nth(at); break;
    case Mishap::wrongShape: faults.tamper(name, ofAnotherShape).nth(at); break;
    case Mishap::outage: faults.fail(name, "XX000", "injected failure", 500).nth(at).always(); break;
    case Mishap::refusal: refuse(faults, name, at, index); break;
    case Mishap::badValues: {
        constexpr std::array kSpoils{Spoil::otherType, Spoil::null, Spoil::outOfRange};
        const Spoil spoil = kSpoils.at(size_t(index) % kSpoils.size());
        faults.tamper(name, [spoil](const Json& body) { return spoilt(body, spoil); }).nth(at);
        break;
    }
    case Mishap::outOfOrder: faults.delay(name, kOvertaken).nth(at); break;
    case Mishap::cutShort: faults.cutShort(name).nth(at); break;
    case Mishap::redirect: faults.redirect(name).nth(at); break;
    case Mishap::oversizedBody: faults.oversize(name).nth(at); break;
    }
}

template <class Sign>
bool isEndless(const Element& element) {
    const auto* sign = element.view().as<Sign>();
    return sign && !sign->value;
}

/// The pattern compiled once: the screen is looked at thousands of times a case, and compiling is most of a look.
const QRegularExpression& compiled(const QString& pattern) {
    static QHash<QString, QRegularExpression> patterns;
    auto found = patterns.find(pattern);
    if (found == patterns.end()) found = patterns.insert(pattern, QRegularExpression(pattern));
    return *found;
}

/// What is on show, hidden sections aside, found in one visit of the window: its texts, and the spinners and sweeping
/// bars among them, in tree order.
struct Screen {
    QStringList texts;
    QStringList endless;
};

/// What a view writes. A painted one writes nothing of its own: what its regions say to a screen reader is what they
/// show, so those labels count as its texts.
QStringList textsOf(Element& element) {
    QList<Sight> sights;
    element.describe(sights);
    const bool painted = element.view().as<Painted>() != nullptr;
    QStringList texts;
    // A painted view describes itself first, then each of its regions.
    for (qsizetype at = 0; at < sights.size(); ++at) {
        const Sight& sight = sights[at];
        const QString& said = painted && at > 0 && sight.text.isEmpty() ? sight.label : sight.text;
        if (!said.isEmpty()) texts.append(said);
    }
    return texts;
}

/// Visits each element on show within the named view, or within the window, in tree order.
template <typename Visit>
void visitShownOn(const Driver& app, const QString& screen, Visit visit) {
    Element* root = screen.isEmpty() ? &app.host().root() : app.host().root().findNamed(screen);
    if (root) visitShown(*root, visit);
}

/// The texts on show within the named view, or within the window, in tree order.
QStringList textsOn(const Driver& app, const QString& screen) {
    QStringList texts;
    visitShownOn(app, screen, [&](Element& element) { texts += textsOf(element); });
    return texts;
}

Screen screenOf(const Driver& app) {
    Screen screen;
    visitShownOn(app, {}, [&](Element& element) {
        screen.texts += textsOf(element);
        if (isEndless<Spinner>(element)) screen.endless.append(u"a spinner"_s);
        if (isEndless<ProgressBar>(element)) screen.endless.append(u"a progress bar"_s);
    });
    return screen;
}

/// The spinners, the sweeping bars and the words of waiting that are on show.
QStringList signsOfWaiting(const Screen& screen) {
    static const QRegularExpression kWaiting(u"^(Calcul|Chargement).*…$"_s);
    return screen.texts.filter(kWaiting) + screen.endless;
}

QStringList signsOfWaiting(const Driver& app) {
    return signsOfWaiting(screenOf(app));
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
        const QRegularExpression& names = compiled(pattern);
        if (names.match(name).hasMatch()) return QString(name).replace(names, thing);
    }
    return shapeOf(name);
}

bool isUnchecked(const FigureRegion& region, const QString& kind) {
    return std::ranges::any_of(region.unchecked,
                               [&](const QString& pattern) { return compiled(pattern).match(kind).hasMatch(); });
}

Figures figuresOn(const Driver& app, const FigureRegion& region) {
    Figures figures;
    Element* view = app.host().root().findNamed(region.view);
    if (!view) return figures;
    visitShown(*view, [&](Element& element) {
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
    const Screen screen = screenOf(app);
    return !signsOfWaiting(screen).isEmpty() || !screen.texts.filter(kWords).isEmpty();
}

/// What the screen shows at a glance between the journey and its recovery. While a write is not applied, the day
/// differs from that of a run without faults in ways of its own, and is not compared.
struct Look {
    Figures figures;
    bool ownsUp = false;
    bool compared = true;
};

bool answers(const Gestures& gestures) {
    return gestures.onTap || gestures.onDoubleTap || gestures.onSecondaryTap || gestures.onDrag;
}

/// The regions of a painted view that answer a gesture, as they are laid out at the view's size now.
QStringList offersOf(const Element& element, const Painted& painted) {
    QStringList offers;
    if (!painted.regions) return offers;
    for (const HitRegion& region : painted.regions(QSizeF(element.size())))
        if (answers(region.gestures)) offers.append(QStringList{region.name, region.label, u"acts"_s}.join(u" | "));
    return offers;
}

/// What the screen offers: each control with its name, what it says to a screen reader and in its tooltip, whether
/// it is checked, and whether it does anything; each region of a painted view that a gesture acts on; each native
/// field that is disabled.
QStringList offersOn(const Driver& app, const QString& screen) {
    QStringList offers;
    visitShownOn(app, screen, [&](Element& element) {
        if (const auto* painted = element.view().as<Painted>()) {
            offers += offersOf(element, *painted);
        } else if (const auto* control = element.view().as<Interactive>()) {
            const bool acts = control->onTap || control->onTapAt || control->onDoubleTap || control->onSecondaryTap ||
                              control->onDrag;
            const QString state = control->mixed ? u"mixed"_s : control->checked ? u"checked"_s : QString();
            offers.append(
                QStringList{control->name, control->label, control->tooltip, state, acts ? u"acts"_s : u"inert"_s}.join(
                    u" | "));
        } else if (element.widget() && !element.widget()->isEnabled() && !element.view().node().name.isEmpty()) {
            offers.append(element.view().node().name + u" | disabled");
        }
    });
    return offers;
}

struct Outcome {
    QStringList texts;
    QStringList offers;
};

/// One pass through the journey, in a world of its own. All passes keep the same timetable, so that the figures of
/// a day in progress compare.
class Pass {
public:
    explicit Pass(const SweptJourney& journey) : journey_(journey), app_(journey.options) {
        journey_.prepare(app_);
        app_.sandbox().forgetRequests();
        startedIn_ = &app_.host().inputRoot();
        began_ = elapsed();
        kept_ = figures();
    }

    sandbox::Faults& faults() const { return app_.faults(); }

    /// Gives the journey's requests, in order.
    QStringList act() {
        journey_.act(app_);
        watchUntil(kJourneyTime);
        return requests();
    }

    /// Those of the journey and those that followed, in order.
    QStringList requests() const {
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

    /// Gives what the screen says and offers in the end.
    Outcome recover(Duration patience) {
        app_.faults().clear();
        closeEveryDialog();
        tapEveryRetry();
        journey_.recover(app_);
        if (journey_.write && !announced_) journey_.act(app_);
        watchUntil(patience + kRecoveryTime);
        EXPECT_EQ(signsOfWaiting(app_), QStringList()) << "after the recovery";
        if (journey_.write) EXPECT_EQ(journey_.write->timesApplied(app_), 1);
        return {textsOn(app_, journey_.screen), offersOn(app_, journey_.screen)};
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
        if (!journey_.figures) return;
        const bool changed = hasChanged();
        if (looks_.isEmpty() || changed) {
            looks_.append({figures(), ownsUpToTrouble(app_), applied});
        } else {
            looks_.append(looks_.last());
            looks_.last().compared = applied;
        }
    }

    /// Whether the window may show anything else than at the last glance. Views are built and laid out in frames
    /// only, so a window that has run none since looks as it did; a long wait runs few, and a glance visits every view.
    bool hasChanged() {
        const Notifier& frames = app_.host().placements();
        const bool listening = frames_.isActive() && framesOf_.lock() == frames.identity().lock();
        const bool changed = framed_ || !listening;
        framed_ = false;
        if (!listening) {
            framesOf_ = frames.identity();
            frames_ = frames.listen([this] { framed_ = true; });
        }
        return changed;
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
            if (watching && isAnnounced(*journey_.write)) {
                announced_ = true;
                EXPECT_EQ(journey_.write->timesApplied(app_), 1) << "when the write is announced";
            }
            advance(watching ? std::min(left, kGlance) : left);
        }
    }

    bool isAnnounced(const SweptWrite& write) {
        return write.announced ? write.announced(app_) : app_.showsPart(write.successWords);
    }

    /// As a user gives up a form that the journey opened and that is still waiting, before trying again. One that
    /// the journey began in stays.
    void closeEveryDialog() {
        for (int press = 0; press < kMostRetries && &app_.host().inputRoot() != startedIn_; ++press)
            app_.press(Qt::Key_Escape);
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
    const Element* startedIn_ = nullptr;
    bool announced_ = false;
    Figures kept_;
    QList<Look> looks_;
    std::weak_ptr<const void> framesOf_;
    Subscription frames_;
    bool framed_ = false;
};

bool isSwept(int position) {
    const QString wanted = qEnvironmentVariable("TEMPIRO_SWEEP");
    return wanted.isEmpty() || wanted.toInt() == position;
}

QStringList without(QStringList texts, const QStringList& others) {
    for (const QString& other : others) texts.removeOne(other);
    return texts;
}

std::map<std::string, SweptJourney>& journeys() {
    static std::map<std::string, SweptJourney> all;
    return all;
}

QString nameOf(Mishap mishap) {
    constexpr std::array kNames{"ErrorStatus", "NoAnswer",         "LostReply", "WrongShape",
                                "Outage",      "Refusal",          "BadValues", "OutOfOrder",
                                "CutShort",    "ClosedConnection", "Redirect",  "OversizedBody"};
    return QString::fromLatin1(kNames.at(size_t(mishap)));
}

/// The form opened through its `opener` and filled in with its `fields`.
bool openSweptForm(Driver& app, const SweptForm& form) {
    if (!app.shows(form.opener)) return false;
    app.tap(form.opener);
    if (!app.waitFor(form.dialog, 5s)) return false;
    for (const auto& [field, text] : form.fields) app.fill(field, text);
    return true;
}

} // namespace

void PrintTo(Mishap mishap, std::ostream* out) {
    *out << nameOf(mishap).toStdString();
}

void PrintTo(const SweepCase& sweepCase, std::ostream* out) {
    *out << sweepCase.journey << " under " << nameOf(sweepCase.mishap).toStdString();
    if (sweepCase.parts > 1) *out << ", part " << sweepCase.part << " of " << sweepCase.parts;
}

bool sendSweptForm(Driver& app, const SweptForm& form) {
    if (!app.shows(form.dialog) && !(form.open ? form.open(app) : openSweptForm(app, form))) return false;
    if (app.shows(form.check)) app.tap(form.check);
    advance(form.checked);
    if (app.shows(form.dialog)) app.tap(form.send);
    if (!form.confirm.isEmpty() && app.shows(form.confirm)) app.tap(form.confirm);
    advance(form.sent);
    return true;
}

bool sweepJourney(const char* name, SweptJourney journey) {
    return journeys().emplace(name, std::move(journey)).second;
}

std::vector<SweepCase> sweepCases() {
    std::vector<SweepCase> cases;
    for (const auto& [name, journey] : journeys()) {
        QList<Mishap> mishaps(kMishaps.begin(), kMishaps.end());
        if (journey.overTheWire) mishaps.append(QList<Mishap>(kWireMishaps.begin(), kWireMishaps.end()));
        for (const Mishap mishap : std::as_const(mishaps))
            for (int part = 1; part <= journey.parts; ++part) cases.push_back({name, mishap, part, journey.parts});
    }
    return cases;
}

std::string nameOfCase(const testing::TestParamInfo<SweepCase>& info) {
    const SweepCase& sweepCase = info.param;
    std::string name = sweepCase.journey + "_" + nameOf(sweepCase.mishap).toStdString();
    if (sweepCase.parts > 1) name += "_" + std::to_string(sweepCase.part) + "of" + std::to_string(sweepCase.parts);
    return name;
}

namespace {

struct Sound {
    const QStringList& requests;
    Duration patience;
    const Outcome& expected;
    const QList<Look>& looks;
};

void sweepOnce(const SweptJourney& journey, Mishap mishap, const Target& target, int index, const Sound& sound) {
    resetWorld(journey.start);
    Pass pass(journey);
    arrange(pass.faults(), mishap, target, int(index));
    const QStringList made = pass.act();
    if (target.inJourney && made.value(*target.inJourney) != sound.requests[*target.inJourney]) {
        ADD_FAILURE() << "The journey does not repeat itself.";
        return;
    }
    pass.watch(sound.patience);
    const Outcome shown = pass.recover(sound.patience);
    EXPECT_EQ(pass.meaningless(sound.looks), QStringList()) << "Before the recovery, figures that mean nothing.";
    // A spoilt value, such as the dashboard's zone, may be one that the program reads once a session and keeps; what
    // must hold then is that nothing breaks or hangs and that no write is announced that was not applied.
    if (mishap == Mishap::badValues) return;
    EXPECT_TRUE(shown.texts == sound.expected.texts)
        << "The screen has not recovered. It lacks "
        << testing::PrintToString(without(sound.expected.texts, shown.texts)) << " and adds "
        << testing::PrintToString(without(shown.texts, sound.expected.texts));
    EXPECT_TRUE(shown.offers == sound.expected.offers)
        << "The screen does not offer what it did. It lacks "
        << testing::PrintToString(without(sound.expected.offers, shown.offers)) << " and adds "
        << testing::PrintToString(without(shown.offers, sound.expected.offers));
}

} // namespace

void FaultSweep::sweep() const {
    const Mishap mishap = GetParam().mishap;
    SweptJourney journey = journeys().at(GetParam().journey);
    journey.options.overTheWire = isOverTheWire(mishap);
    // Spoilt values may stand for any figure; what counts there is that nothing breaks and the screen recovers.
    if (mishap == Mishap::badValues) journey.figures.reset();
    const Duration patience = mishap == Mishap::noAnswer ? kSilenceOver : kRetriesOver;
    QStringList requests;
    QStringList later;
    Outcome expected;
    QList<Look> looks;
    {
        resetWorld(journey.start);
        Pass sound(journey);
        requests = sound.act();
        sound.watch(patience);
        later = sound.requests();
        expected = sound.recover(patience);
        looks = sound.looks();
    }
    ASSERT_FALSE(HasFailure() || requests.isEmpty() || expected.texts.isEmpty())
        << "The journey fails without any fault.";

    const QList<Target> targets = targetsOf(mishap, requests, later);
    for (qsizetype index = 0; index < targets.size(); ++index) {
        if (!isSwept(int(index + 1)) || index % GetParam().parts != GetParam().part - 1) continue;
        const Target& target = targets[index];
        const QString name = target.name.isEmpty() ? requests.value(*target.inJourney) : target.name;
        SCOPED_TRACE(u"%1 %2, %3 (#%4)"_s.arg(target.inJourney ? u"request" : u"after the journey, request")
                         .arg(index + 1)
                         .arg(name)
                         .arg(target.occurrence)
                         .toStdString());
        // A pass that throws, such as one that cannot find what it taps, says so under its trace.
        try {
            sweepOnce(journey, mishap, target, int(index), {requests, patience, expected, looks});
        } catch (const std::exception& thrown) {
            ADD_FAILURE() << thrown.what();
        }
    }
}

} // namespace tempi
