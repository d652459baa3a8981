/*
 * Takes a single step of the walk, as a person at the window would. takeOne() lists the targets
 * within reach, draws a gesture by its weight and hands the list to that gesture's method, which
 * draws a target, acts on it through app_ and returns the words that tell what was done. A gesture
 * that finds nothing to act on falls back on a tap or a key, and a tap on a key, so that a step
 * does something on any screen. The methods share one dice: a draw added, removed or moved changes
 * what follows it in the step.
 */
#include "walk/walk_steps.h"

#include <array>

#include <QRegularExpression>

namespace tempi {
namespace {

// The weights below add up to 100, so each reads as a percentage: 34 steps in 100 are drawn as
// taps. Taps and keys come more often than that, as other gestures fall back on them. A gesture
// added here needs its weight at the same place in kWeights and its case in takeOne().
enum class Gesture { tap, section, choose, type, key, drag, secondaryTap, doubleTap, scroll, resize, theme, wait };

/// How often each gesture is drawn, in the order of Gesture.
constexpr std::array kWeights{34, 8, 6, 10, 12, 6, 3, 4, 5, 3, 2, 7};

/// The workspace, team, member, period and zone selectors, which a person changes more often than anything.
const QRegularExpression kSelectors(
    u"^tempi-(global-team-filter|global-member-filter|team-filter-toggle|period-presets|period-summary|calendar-icon|"
    "timezone-trigger|workspace-picker)"_s);

struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
    const char* name;
};

// Shift+Tab is here in two forms, since Qt may report it as Key_Tab with Shift or as Key_Backtab.
const std::array kKeys{
    Press{Qt::Key_Tab, {}, "Tab"},
    Press{Qt::Key_Tab, Qt::ShiftModifier, "Shift+Tab"},
    Press{Qt::Key_Backtab, Qt::ShiftModifier, "Backtab"},
    Press{Qt::Key_Escape, {}, "Escape"},
    Press{Qt::Key_Return, {}, "Return"},
    Press{Qt::Key_Space, {}, "Space"},
    Press{Qt::Key_Left, {}, "Left"},
    Press{Qt::Key_Right, {}, "Right"},
    Press{Qt::Key_Up, {}, "Up"},
    Press{Qt::Key_Down, {}, "Down"},
    Press{Qt::Key_PageDown, {}, "Page Down"},
    Press{Qt::Key_PageUp, {}, "Page Up"},
    Press{Qt::Key_Home, {}, "Home"},
    Press{Qt::Key_End, {}, "End"},
    Press{Qt::Key_Backspace, {}, "Backspace"},
    Press{Qt::Key_Delete, {}, "Delete"},
    Press{Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    Press{Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    Press{Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    Press{Qt::Key_F, Qt::ControlModifier, "Ctrl+F"},
    Press{Qt::Key_F5, {}, "F5"},
    Press{Qt::Key_Menu, {}, "Menu"},
};

/// What a person types, and what a careless or hostile one does.
const QStringList kTexts{
    u"Awa"_s,
    u"diallo"_s,
    u"2h"_s,
    u"12:30"_s,
    u"08:00"_s,
    u"-5"_s,
    u"0"_s,
    u"18,5"_s,
    u"1e309"_s,
    u"nan"_s,
    u"   "_s,
    u"<b>gras</b> & co"_s,
    u"'; drop table members; --"_s,
    u"2026-02-31"_s,
    u"owner@demo.test"_s,
    u"100000000000000000000"_s,
    QString(300, u'é'),
    u"Équipe\tNord"_s,
    u"%s%n"_s,
    u"../../etc/passwd"_s,
};

} // namespace

// Outside the unnamed namespace, because the check of private words calls it too. The word may be
// any part of a typed text, in any case: "nord" is found in "Équipe<tab>Nord", while "Équipe Sud"
// is found in none.
bool isTypedByWalks(const QString& word) {
    // A field may drop a tab that it is typed, or keep a space in its place.
    return std::ranges::any_of(kTexts, [&](const QString& text) {
        return std::ranges::any_of(QStringList{text, QString(text).remove(u'\t'), QString(text).replace(u'\t', u' ')},
                                   [&](const QString& kept) { return kept.contains(word, Qt::CaseInsensitive); });
    });
}

namespace {

// Width and height are drawn apart, so odd windows such as 240×1080 come up too, among 45 sizes.
const std::array kWidths{240, 360, 480, 640, 800, 1024, 1280, 1600, 1920};
const std::array kHeights{420, 600, 720, 900, 1080};

/// A selector names the view around its button rather than the button itself.
bool isSelector(const WalkTarget& target) {
    // The element itself is the first of the six, so at most five of its ancestors are looked at.
    constexpr int kLevelsUp = 6;
    int level = 0;
    for (const Element* element = target.sight.element; element && level < kLevelsUp; element = element->parent()) {
        if (kSelectors.match(element->view().node().name).hasMatch()) return true;
        ++level;
    }
    return false;
}

// Returns copies in a list of its own. dice_.pick() gives a reference into that list, so the
// callers keep it in a variable for as long as they use the target.
template <class Wanted>
QList<WalkTarget> only(const QList<WalkTarget>& targets, Wanted wanted) {
    QList<WalkTarget> kept;
    for (const WalkTarget& target : targets)
        if (wanted(target)) kept.append(target);
    return kept;
}

// Keeps a step's description short: of the text of 300 "é", 40 are printed, then an ellipsis.
QString quoted(const QString& text) {
    return u"\""_s + (text.size() > 40 ? text.first(40) + u"…" : text) + u"\"";
}

} // namespace

QString WalkSteps::takeOne() {
    const QList<WalkTarget> targets = targetsWithinReach(app_);
    QString done;
    switch (Gesture(dice_.weighted(kWeights))) {
    case Gesture::tap: done = tap(targets); break;
    case Gesture::section: done = openSection(targets); break;
    case Gesture::choose: done = choose(targets); break;
    case Gesture::type: done = typeText(targets); break;
    case Gesture::key: done = pressKey(); break;
    case Gesture::drag: done = drag(targets); break;
    case Gesture::secondaryTap: done = secondaryTap(targets); break;
    case Gesture::doubleTap: done = doubleTap(targets); break;
    case Gesture::scroll: done = scroll(targets); break;
    case Gesture::resize: done = resize(); break;
    case Gesture::theme: done = switchTheme(); break;
    case Gesture::wait: done = wait(); break;
    }
    return done;
}

// Stays one pixel inside the edges: an area 5 wide from x = 10 gives 11 to 13. An area of two
// pixels or fewer either way has no inside left, and its centre is taken.
QPoint WalkSteps::pointIn(const WalkTarget& target) {
    const QRect inner = target.area.adjusted(1, 1, -1, -1);
    if (inner.isEmpty()) return target.area.center();
    return {dice_.between(inner.left(), inner.right()), dice_.between(inner.top(), inner.bottom())};
}

QString WalkSteps::tap(const QList<WalkTarget>& targets) {
    const auto tappable = only(targets, [](const WalkTarget& target) { return target.taps; });
    // pick() must not be given an empty list, as it would read a first element that is not there.
    // A key needs no target, so the fallbacks end there.
    if (tappable.isEmpty()) return pressKey();
    const WalkTarget& target = dice_.pick(tappable);
    app_.clickAt(pointIn(target));
    return u"taps "_s + quoted(target.what());
}

QString WalkSteps::openSection(const QList<WalkTarget>& targets) {
    const auto entries = only(targets, [](const WalkTarget& target) {
        return target.taps && target.sight.name.startsWith(u"tempi-section-");
    });
    if (entries.isEmpty()) return tap(targets);
    const WalkTarget& entry = dice_.pick(entries);
    app_.clickAt(entry.area.center());
    // Lets the page begin to change, so that the next step does not draw from the screen at the
    // very moment of the click.
    advance(1s);
    return u"opens "_s + quoted(entry.sight.name);
}

// Follows up a click that may have opened a menu or a list. `before` must have been taken before
// that click; when the same elements are still within reach, in the same order, nothing has opened
// and the result is empty. Otherwise it taps one of all the targets then within reach, not only of
// the new ones.
QString WalkSteps::pickFromWhatOpened(const QList<Sight>& before) {
    advance(500ms);
    const QList<Sight> now = app_.withinReach();
    // The elements in `before` may be gone by now, so their pointers are compared and never
    // followed.
    const bool opened =
        now.size() != before.size() ||
        !std::ranges::equal(now, before, [](const Sight& a, const Sight& b) { return a.element == b.element; });
    if (!opened) return {};
    const auto offered = only(targetsWithinReach(app_), [](const WalkTarget& target) { return target.taps; });
    if (offered.isEmpty()) return {};
    const WalkTarget& choice = dice_.pick(offered);
    app_.clickAt(pointIn(choice));
    return u", then "_s + quoted(choice.what());
}

QString WalkSteps::choose(const QList<WalkTarget>& targets) {
    const auto selectors = only(targets, [](const WalkTarget& target) { return target.taps && isSelector(target); });
    if (selectors.isEmpty()) return tap(targets);
    const WalkTarget& selector = dice_.pick(selectors);
    // Taken before the click, or what the click opens would already be in it and seem not to be
    // new.
    const QList<Sight> before = app_.withinReach();
    app_.clickAt(selector.area.center());
    return u"changes "_s + quoted(selector.what()) + pickFromWhatOpened(before);
}

QString WalkSteps::typeText(const QList<WalkTarget>& targets) {
    const auto fields = only(targets, [](const WalkTarget& target) { return target.edits; });
    if (fields.isEmpty()) return pressKey();
    const WalkTarget& field = dice_.pick(fields);
    app_.clickAt(pointIn(field));
    // Six times in ten the text replaces what the field holds; otherwise it is added to it, which
    // also makes values that are not in kTexts.
    if (dice_.chance(0.6)) {
        app_.press(Qt::Key_A, Qt::ControlModifier);
        app_.press(Qt::Key_Backspace);
    }
    // A run of one letter, such as "kkkk", is unknown to isTypedByWalks(); the check of private
    // words leaves such runs out by a rule of its own.
    const QString text =
        dice_.chance(0.3) ? QString(dice_.between(1, 12), QChar(u'a' + dice_.below(26))) : dice_.pick(kTexts);
    app_.type(text);
    const bool submits = dice_.chance(0.3);
    if (submits) app_.press(Qt::Key_Return);
    return u"types "_s + quoted(text) + u" into "_s + quoted(field.what()) + (submits ? u" and Return"_s : QString());
}

QString WalkSteps::pressKey() {
    const Press& press = kKeys.at(size_t(dice_.below(kKeys.size())));
    app_.press(press.key, press.modifiers);
    return u"presses "_s + QString::fromUtf8(press.name);
}

QString WalkSteps::drag(const QList<WalkTarget>& targets) {
    const auto draggable = only(targets, [](const WalkTarget& target) { return target.drags; });
    if (draggable.isEmpty()) return tap(targets);
    const WalkTarget& target = dice_.pick(draggable);
    const QPoint from = pointIn(target);
    // Mostly within the target, as across the cells of a planning; now and then far beyond it.
    const QPoint to = dice_.chance(0.8)
                          ? pointIn(target)
                          : QPoint(dice_.between(0, app_.host().width()), dice_.between(0, app_.host().height()));
    app_.drag(from, to);
    return u"drags across "_s + quoted(target.what());
}

QString WalkSteps::secondaryTap(const QList<WalkTarget>& targets) {
    const auto menus = only(targets, [](const WalkTarget& target) { return target.secondaryTaps; });
    if (menus.isEmpty()) return tap(targets);
    const WalkTarget& target = dice_.pick(menus);
    const QList<Sight> before = app_.withinReach();
    app_.clickAt(pointIn(target), Qt::RightButton);
    // Three times in ten nothing is picked, and a menu that has opened is left for the next steps
    // to deal with.
    return u"right-clicks "_s + quoted(target.what()) + (dice_.chance(0.7) ? pickFromWhatOpened(before) : QString());
}

QString WalkSteps::doubleTap(const QList<WalkTarget>& targets) {
    // Targets that only take single taps count too, as people double-click buttons: the second
    // click then meets whatever the first has brought about.
    const auto doubles = only(targets, [](const WalkTarget& target) { return target.doubleTaps || target.taps; });
    if (doubles.isEmpty()) return pressKey();
    const WalkTarget& target = dice_.pick(doubles);
    // Drawn once for both clicks, since two clicks far apart would not make a double click.
    const QPoint point = pointIn(target);
    // Two clicks without time passing are one double click on the virtual clock.
    app_.clickAt(point);
    app_.clickAt(point);
    return u"double-clicks "_s + quoted(target.what());
}

QString WalkSteps::scroll(const QList<WalkTarget>& targets) {
    // From 1 to 6 notches either way, never 0, which would leave the step without effect.
    const int notches = dice_.chance(0.5) ? dice_.between(1, 6) : -dice_.between(1, 6);
    const QPoint point = targets.isEmpty() ? app_.host().rect().center() : pointIn(dice_.pick(targets));
    app_.wheel(point, notches);
    return u"scrolls %1 notches"_s.arg(notches);
}

QString WalkSteps::resize() {
    const QSize size(kWidths.at(size_t(dice_.below(kWidths.size()))),
                     kHeights.at(size_t(dice_.below(kHeights.size()))));
    app_.resize(size);
    return u"resizes the window to %1×%2"_s.arg(size.width()).arg(size.height());
}

QString WalkSteps::switchTheme() {
    const QList<Sight> before = app_.withinReach();
    // A screen without the theme button gets a key instead. The same list then tells
    // pickFromWhatOpened() what was there before the menu.
    if (std::ranges::none_of(before, [](const Sight& sight) { return sight.name == u"tempi-theme-menu"; }))
        return pressKey();
    app_.tap(u"tempi-theme-menu");
    return u"opens the theme menu"_s + pickFromWhatOpened(before);
}

QString WalkSteps::wait() {
    // One wait in five is long. At up to 150 s it can outlast the latest of the late answers, 40
    // s, and the two minutes between two readings of figures still being calculated.
    const auto time = std::chrono::seconds(dice_.chance(0.8) ? dice_.between(3, 30) : dice_.between(31, 150));
    advance(time);
    return u"waits %1 s"_s.arg(time.count());
}

} // namespace tempi
