/*
 * Drives the view layer from the outside: a test gives a WindowDriver a tree of views, acts on it
 * as a user would, and reads back texts, bounds, focus and paint calls. New content mostly goes in
 * through show(), which sets it on the host and then pumps; values that a Builder watches are set
 * directly and need a pump of their own. Timers and delays move on with advance(). What the views
 * do is collected in locals or in a shared journal and compared with an expected order, so the
 * sequence of steps matters.
 */
#include <QLineEdit>
#include <QPaintEvent>

#include "support/ui/window_driver.h"
#include "ui/view/native.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

using testing::ElementsAre;

using Journal = std::shared_ptr<QStringList>;

/// Counts its taps, and writes down what happens to it.
struct Counter {
    // Serves three ends: the identity by which the state is found again among its siblings, the
    // name that a tap looks for, and the start of the text, so that b tapped once reads b1.
    QString key;
    // Copies of one Counter append to the same list, while a Counter written afresh starts its
    // own.
    Journal journal = std::make_shared<QStringList>();

    // Defined below CounterState, which has to be complete for make_shared.
    static std::shared_ptr<ViewState> createState();
};

// Writes its life into the journal of its inputs. The taps are state and not input, so they last
// as long as the state is matched, whatever Counter it is given next.
class CounterState : public StateOf<Counter> {
    void started() override {
        // The future is dropped; the coroutine goes on by itself until its delay of 1 s is over,
        // even where the state has been disposed of meanwhile.
        load();
        // Due after the load has ended and let the state go: it must die with it.
        tick_.start(2s, [this] { note(u"tick"_s); });
    }
    void scopesChanged() override { note(context().isActive() ? u"active"_s : u"inactive"_s); }
    void disposed() override { note(u"disposed"_s); }
    void note(const QString& event) const { inputs().journal->append(event); }

    // mounted() has to be asked after the wait, since the view may have gone during it. rebuild()
    // follows in both cases, so it is also called on a state that is no longer mounted.
    Future<void> load() {
        co_await delay(1s);
        note(mounted() ? u"loaded"_s : u"too late"_s);
        rebuild();
    }

    View build(Context) override {
        // The tap goes through set() rather than a plain assignment, since the count shows only in
        // what the next build returns.
        return Interactive{.name = inputs().key,
                           .onTap = [this] { set(taps_, taps_ + 1); },
                           .child = Text{.text = inputs().key + QString::number(taps_)}};
    }

    int taps_ = 0;
    // Its callback holds a bare this, so the timer may not outlive the state; as a member it goes
    // with it.
    Timer tick_;
};

std::shared_ptr<ViewState> Counter::createState() {
    return std::make_shared<CounterState>();
}

// The pump runs the frame that the new content asks for, so that the checks after it read the new
// tree. The Frames tests call setContent themselves to look at what happens in between.
void show(WindowDriver& window, View content) {
    window.host().setContent(std::move(content));
    pump();
}

// The default tap does nothing, for tests that look at place, showing or focus.
View button(const QString& name, Callback<> onTap = [] {}) {
    return Interactive{.name = name, .onTap = std::move(onTap), .child = Box{.width = 80, .height = 30}};
}

TEST(Matching, StateFollowsItsKeyAndGoesWithIt) {
    WindowDriver window(Column{.children = {Counter{u"a"_s}, Counter{u"b"_s}}});
    // Only b is tapped: its text becomes b1, which tells its state apart from a fresh one at 0.
    window.tap(u"b");
    // b moves from second to first and c is new. Matching by position would give b the state of a,
    // and the first text would read b0.
    show(window, Column{.children = {Counter{u"b"_s}, View(), Counter{u"c"_s}, Counter{u"a"_s}}});
    EXPECT_THAT(window.texts(), ElementsAre(u"b1"_s, u"c0"_s, u"a0"_s));
    // One page without b is enough to end its state: when it comes back it reads b0, not b1.
    show(window, Column{.children = {Counter{u"a"_s}}});
    show(window, Column{.children = {Counter{u"b"_s}}});
    EXPECT_THAT(window.texts(), ElementsAre(u"b0"_s));
}

TEST(Matching, TypedTextCaretFocusAndScrollSurviveARebuild) {
    // The list has four children with or without the banner, so the field keeps its position in
    // it. The field lies below 2000 px, more than the window shows, and its bounds therefore tell
    // whether the scroll offset has survived.
    const auto page = [](bool banner) {
        return Scroll{.child = Column{.children = {when(banner, Text{.text = u"!"_s}), Box{.height = 2000},
                                                   Native<QLineEdit>{.name = u"field"_s}, Box{.height = 2000}}}};
    };
    WindowDriver window(page(false));
    window.fill(u"field", u"ac"_s);
    // Leaves the caret between a and c. A field made or filled anew would lose that place, and the
    // b typed below would not give abc.
    window.press(Qt::Key_Left);
    const QRect before = window.bounds(u"field");
    // The bounds are compared on an unchanged page, since the banner of the next one adds to the
    // height above the field.
    show(window, page(false));
    EXPECT_EQ(window.bounds(u"field"), before);
    show(window, page(true));
    window.type(u"b"_s);
    EXPECT_TRUE(window.shows(u"abc"));
}

TEST(Matching, AHiddenSubtreeKeepsItsStateAndARemovedOneEndsItsLoadAndItsTimerSafely) {
    const Counter counter{u"a"_s};
    WindowDriver window(Kept{.child = counter});
    window.tap(u"a");
    show(window, Kept{.shown = false, .child = counter});
    // Out of sight, but the count is kept: the next page shows a1 again without another tap.
    EXPECT_FALSE(window.shows(u"a1"));
    show(window, Kept{.child = counter});
    EXPECT_TRUE(window.shows(u"a1"));
    // Removes the state before any time has passed. Advancing by 3 s then goes beyond both the
    // load of 1 s and the timer of 2 s: the load ends and notes that it is too late, while the
    // timer has gone with the state and no tick is written.
    show(window, {});
    advance(3s);
    EXPECT_EQ(counter.journal->join(u','), u"active,inactive,active,disposed,too late"_s);
}

TEST(Matching, AHiddenSubtreeBuildsNothingUntilItIsShownAndANestedStateHearsThatItIsHidden) {
    int builds = 0;
    ValueNotifier<int> figure;
    // page is captured by value because the Builder runs after this call has returned. What is
    // captured by reference is declared before the window and so outlives it.
    const auto reader = [&](int page) {
        return Builder{[&, page](Context context) {
            ++builds;
            context.watch(figure);
            return Text{.text = u"page %1, figure %2"_s.arg(page).arg(figure.value())};
        }};
    };
    const Counter counter{u"a"_s};
    // The inner Kept stays shown and just the outer one switches, so the counter hears of it only
    // if hiding reaches through the inner one.
    const auto section = [&](bool shown, int page) {
        return Kept{.shown = shown, .child = Kept{.child = Column{.children = {reader(page), counter}}}};
    };
    WindowDriver window(section(true, 1));
    show(window, section(false, 2));
    // Taken after hiding, so that a build which hiding itself may cause is left out of the
    // comparison.
    const int whenHidden = builds;
    // Neither what its parent gives it nor what it watches builds it while it is hidden.
    show(window, section(false, 3));
    figure.set(1);
    figure.set(2);
    pump();
    EXPECT_EQ(builds, whenHidden);
    // Page 3, figure 1 and figure 2 were held back. Showing the section makes up for them with a
    // single build, from page 4 and figure 2.
    show(window, section(true, 4));
    EXPECT_EQ(builds, whenHidden + 1);
    EXPECT_TRUE(window.shows(u"page 4, figure 2"));
    EXPECT_THAT(counter.journal->mid(0, 3), ElementsAre(u"active"_s, u"inactive"_s, u"active"_s));
}

/// What a section offers beneath it; with no ==, its readers hear of every build of its provider.
struct SectionLoads {
    bool wanted = false;
};

TEST(Matching, HidingASectionBuildsOnlyItsReadersOfTheActivityAndShowingItBuildsItFromWhatItIsThen) {
    int builds = 0;
    ValueNotifier<int> figure;
    QStringList heard;
    // The same View is handed down each time, so what makes it build is what it reads: the figure
    // and the SectionLoads above it.
    const View reader = Builder{[&](Context context) {
        ++builds;
        context.watch(figure);
        return Text{.text = u"figure %1, loads %2"_s.arg(figure.value()).arg(context.find<SectionLoads>()->wanted)};
    }};
    // Asks for the activity and so is built on hiding as well, to pass on that loads are no longer
    // wanted.
    const View loads = Builder{[&, reader](Context context) {
        heard.append(context.isActive() ? u"shown"_s : u"hidden"_s);
        return Provide{SectionLoads{context.isActive()}, reader};
    }};
    WindowDriver window(Kept{.child = loads});
    // Built again for what it watches, while shown: that does not make it a reader of the activity.
    figure.set(1);
    pump();
    // One build at the start and one for figure 1; the count then starts over.
    EXPECT_EQ(builds, 2);
    builds = 0;
    show(window, Kept{.shown = false, .child = loads});
    // The provider has been built and provides anew, which calls for a build of reader. Being
    // hidden, reader puts it off and builds stays 0.
    EXPECT_THAT(heard, ElementsAre(u"shown"_s, u"hidden"_s));
    EXPECT_EQ(builds, 0);
    figure.set(3);
    pump();
    EXPECT_EQ(builds, 0);
    // The pending changes, a new SectionLoads and figure 3, end in one build. The bool true prints
    // as 1.
    show(window, Kept{.child = loads});
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(window.shows(u"figure 3, loads 1"));
}

TEST(Matching, AViewThatFirstAsksWhetherItIsShownWhenBuiltAgainForWhatItWatchesHearsThatItIsHidden) {
    ValueNotifier<int> figure;
    QStringList heard;
    // While figure is 0 the activity is not asked for, so the first build makes no reader of it.
    // With figure at 1 the second build asks and hears that it is shown. That late question has to
    // count, or hiding would not build the view and heard would end there.
    const View late = Builder{[&](Context context) {
        context.watch(figure);
        if (figure.value() > 0) heard.append(context.isActive() ? u"shown"_s : u"hidden"_s);
        return Text{.text = u"figure %1"_s.arg(figure.value())};
    }};
    WindowDriver window(Kept{.child = late});
    figure.set(1);
    pump();
    show(window, Kept{.shown = false, .child = late});
    EXPECT_THAT(heard, ElementsAre(u"shown"_s, u"hidden"_s));
}

TEST(Scopes, OnlyTheReadersOfAChangedValueAreRebuilt) {
    int builds = 0;
    ValueNotifier<bool> visible;
    const View reader = Builder{[&](Context context) {
        ++builds;
        context.watch(visible);
        return when(visible.value(), Text{.text = QString::number(*context.find<int>())});
    }};
    const View page = Column{.gap = 10, .children = {reader, button(u"below"_s)}};
    WindowDriver window(Provide{1, page});
    // Provides the same 1 to the same page: nothing that the reader depends on has changed, and
    // builds stays 1.
    show(window, Provide{1, page});
    EXPECT_EQ(builds, 1);
    // The reader shows nothing yet and the column leaves no gap for it, so the button starts at 0
    // and not at 10.
    EXPECT_EQ(window.bounds(u"below").top(), 0);

    // Two changes before one frame, visible and the provided 2, make a single build. The button
    // moves down by the height of the text and the gap of 10.
    visible.set(true);
    show(window, Provide{2, page});
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(window.bounds(u"below").top(), window.bounds(u"2").height() + 10);
}

TEST(Layout, SharesWrapsAndStretches) {
    // A width of 0 leaves the box without one of its own: in the first case Expanded gives it 300
    // - 50 - 10 = 240, and in the grid the cell gives it 145.
    const auto box = [](const char16_t* name, int width, int height) {
        return Box{.name = QString::fromUtf16(name), .width = width, .height = height};
    };
    // The expected rectangles follow from a window 300 px wide. In the rows, a child of 400 beside
    // one of 50 shrinks to 250, the free space between puts the last box at 300 - 50 = 250, and
    // stretching gives a box of 20 the row's height of 40. Without stretching it is centred, (40 -
    // 20) / 2 = 10 from the top.
    const struct {
        View parent;
        QRect x;
    } cases[] = {
        {Row{.gap = 10, .children = {box(u"", 50, 40), Expanded{.child = box(u"x", 0, 20)}}}, {60, 10, 240, 20}},
        {Row{.children = {box(u"x", 400, 20), box(u"", 50, 20)}}, {0, 0, 250, 20}},
        {Row{.justify = Justify::spaceBetween, .children = {box(u"", 50, 20), box(u"x", 50, 20)}}, {250, 0, 50, 20}},
        {Row{.align = Cross::stretch, .children = {box(u"", 50, 40), Gap{60}, box(u"x", 50, 20)}}, {110, 0, 50, 40}},
        {Wrap{.gap = 4, .children = {box(u"", 200, 20), box(u"x", 97, 20)}}, {0, 24, 97, 20}},
        {Grid{.minItemWidth = 120, .gap = 10, .children = {box(u"", 0, 30), box(u"x", 0, 10)}}, {155, 0, 145, 30}},
        {Stack{.children = {box(u"", 0, 50), Positioned{.right = 5, .bottom = 5, .child = box(u"x", 10, 10)}}},
         {285, 35, 10, 10}},
        {ByWidth{[&](Context, int width) { return Align{.child = box(u"x", width / 3, 10)}; }}, {100, 0, 100, 10}},
    };
    // The other cases: wrapping comes from 200 + 4 + 97 = 301, one px too many, so the second box
    // starts at 20 + 4 = 24. The grid fits two columns of at least 120, each (300 - 10) / 2 = 145,
    // the second at 155. In the stack, 300 - 10 - 5 = 285 and 50 - 10 - 5 = 35. ByWidth hears 300,
    // asks for 100 and is centred at 100.
    for (const auto& [parent, expected] : cases) {
        const WindowDriver window(Column{.children = {parent}}, {300, 200});
        EXPECT_EQ(window.bounds(u"x"), expected) << "case " << &parent - &cases[0].parent;
    }
}

TEST(Layout, TextWrapsUpToItsLastLine) {
    const QString words = u"mot "_s.repeated(200);
    WindowDriver window(Column{
        .children = {Text{.name = u"one"_s, .text = words, .maxLines = 1}, Text{.name = u"all"_s, .text = words}}});
    const int wide = window.bounds(u"all").height();
    window.resize({400, 720});
    // 400 px is less than a third of the first width, so twice the height is a loose bound that
    // does not depend on the exact breaks. The text held to one line stays at 18 px.
    EXPECT_GT(window.bounds(u"all").height(), 2 * wide);
    EXPECT_EQ(window.bounds(u"one").height(), 18);
    // Back at the first width the first height has to return, so nothing measured in the narrow
    // layout may stay in use.
    window.resize({1280, 720});
    EXPECT_EQ(window.bounds(u"all").height(), wide);
}

TEST(Layout, ACentredChildKeepsItsTopAsItShrinksAndStaysInside) {
    ValueNotifier<int> height(200);
    const View content = Builder{[&](Context context) {
        context.watch(height);
        return Box{.name = u"x"_s, .width = 100, .height = height.value()};
    }};
    // Centred at first: (300 - 100) / 2 = 100 across and (400 - 200) / 2 = 100 down.
    WindowDriver window(CentredOnce{.child = content}, {300, 400});
    EXPECT_EQ(window.bounds(u"x"), QRect(100, 100, 100, 200));
    // Centring afresh would put the tops at 175 and 140. Both are lower than 100, so the top
    // stays, also when the box grows again from 50 to 120.
    for (const int shorter : {50, 120}) {
        height.set(shorter);
        pump();
        EXPECT_EQ(window.bounds(u"x"), QRect(100, 100, 100, shorter));
    }
    // The centred top, (400 - 300) / 2 = 50, is now higher than the kept 100, and the box moves up
    // to it, although it would end at 400 and still fit without moving.
    height.set(300);
    pump();
    EXPECT_EQ(window.bounds(u"x"), QRect(100, 50, 100, 300));
    // 600 is more than the window's 400, and the top stops at 0 rather than at the centred -100.
    height.set(600);
    pump();
    EXPECT_EQ(window.bounds(u"x").top(), 0);
    // A new window size centres again: (300 - 100) / 2 = 100, where the top kept so far was 0.
    height.set(100);
    window.resize({300, 300});
    EXPECT_EQ(window.bounds(u"x"), QRect(100, 100, 100, 100));
}

TEST(Scroll, ASidewaysBarTakesALineOfItsOwnBelowTheContent) {
    // 200 fits in the window of 300 and needs no bar, so the next box follows at 50. 1000 does not
    // fit, and the bar adds its 10 px.
    for (const int width : {200, 1000}) {
        const WindowDriver window(
            Column{.children = {Scroll{.axis = Qt::Horizontal, .child = Box{.width = width, .height = 50}},
                                Box{.name = u"below"_s, .height = 10}}},
            {300, 200});
        EXPECT_EQ(window.bounds(u"below").top(), width > 300 ? 60 : 50) << width;
    }
}

/// What a widget has been asked to paint, in the window's coordinates.
class PaintedArea final : public QObject {
public:
    explicit PaintedArea(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    // Grows with each paint event and is never emptied: the sum of what was painted since the
    // object was made.
    QRegion area;

private:
    // Paint regions come in the widget's own coordinates and are moved to the window's, so that
    // they can be compared with the driver's bounds. Returning false lets the widget paint as
    // usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            area += static_cast<QPaintEvent*>(event)->region().translated(widget_->mapTo(widget_->window(), QPoint()));
        return false;
    }

    QWidget* widget_;
};

TEST(Scroll, ContentThatGrowsOrShrinksRepaintsWhatMovesAndNotWhatStaysInPlace) {
    const auto page = [](int height) {
        return Scroll{
            .child =
                Column{.children = {Interactive{.name = u"still"_s, .child = Box{.height = 50}}, Box{.height = height},
                                    Interactive{.name = u"moved"_s, .child = Box{.height = 50}}, Box{.height = 1000}}}};
    };
    WindowDriver window(page(20), {300, 200});
    // Qt sends no paint events while updates are disabled. The pump lets the first painting pass
    // before the filters are set, so that they record the changes alone.
    window.host().window()->setUpdatesEnabled(true);
    pump();
    const PaintedArea still(window.find(u"still").element->widget());
    const PaintedArea moved(window.find(u"moved").element->widget());
    // Going from 20 to 40 pushes the lower element down to 90, and 10 brings it up to 60; the
    // upper one stays at the top both times.
    for (const int height : {40, 10}) {
        show(window, page(height));
        EXPECT_EQ(window.bounds(u"moved").top(), 50 + height);
    }
    // The bar that lies over the content shows its new length; under it is all that is painted of what stays.
    ASSERT_EQ(window.scrollBars(Qt::Vertical).size(), 1);
    EXPECT_EQ(still.area - window.scrollBars(Qt::Vertical).first(), QRegion());
    EXPECT_TRUE(moved.area.contains(window.bounds(u"moved")));
}

TEST(Painted, HearsWhichPartItPaintsWhereNotAllOfIt) {
    std::vector<std::optional<QRectF>> exposed;
    const View canvas =
        Painted{.height = 100, .paint = [&](QPainter&, const Canvas& canvas) { exposed.push_back(canvas.exposed); }};
    WindowDriver window(Scroll{.child = Column{.children = {Box{.height = 170}, canvas}}}, {300, 200});
    window.host().window()->setUpdatesEnabled(true);
    pump();
    ASSERT_FALSE(exposed.empty());
    // The canvas starts at 170 of 200 px, so the upper 30 of its 100 are in sight. The rectangle
    // is in the canvas's own coordinates.
    EXPECT_EQ(exposed.back(), QRectF(0, 0, 300, 30));
    // The content is 270 px high and can scroll by 70 at most, which puts the canvas from 100 to
    // 200. All of it is painted now, and exposed is unset.
    window.wheel({50, 50}, 1);
    EXPECT_EQ(exposed.back(), std::nullopt);
}

TEST(Scroll, RevealBringsANamedDescendantIntoSightFromEitherSide) {
    // Kept outside the build because reveal() is called on the context after the build has ended.
    std::optional<Context> page;
    WindowDriver window(
        Builder{[&](Context context) {
            page = context;
            return Scroll{.child = Column{.children = {Box{.height = 1000}, Box{.name = u"target"_s, .height = 40},
                                                       Box{.name = u"end"_s, .height = 1000}}}};
        }},
        {300, 200});
    const QRect sight(0, 0, 300, 200);
    EXPECT_FALSE(sight.intersects(window.bounds(u"target")));
    page->reveal(u"target"_s);
    pump();
    EXPECT_TRUE(sight.contains(window.bounds(u"target")));
    // Scrolls to the end: content of 2040 px moves by 1840, which puts the target at -840. The
    // second reveal has to scroll back up, where the first one scrolled down.
    window.wheel({50, 50}, 100);
    EXPECT_FALSE(sight.intersects(window.bounds(u"target")));
    page->reveal(u"target"_s);
    pump();
    EXPECT_TRUE(sight.contains(window.bounds(u"target")));
    // A name that is not there moves nothing.
    const QRect before = window.bounds(u"target");
    page->reveal(u"missing"_s);
    pump();
    EXPECT_EQ(window.bounds(u"target"), before);
}

TEST(LazyList, HoldsOnlyTheRowsInSight) {
    WindowDriver window(Scroll{.child = LazyList{.count = 10'000, .rowHeight = 30, .builder = [](int index) {
                                                     return Box{.height = 30,
                                                                .child = Text{.text = QString::number(index)}};
                                                 }}});
    EXPECT_TRUE(window.shows(u"0"));
    window.wheel({50, 50}, 1000);
    // 1000 steps of the wheel move 84,000 px, and at 30 px a row that is row 2800.
    EXPECT_EQ(window.bounds(u"2800").top(), 0);
    // 720 px hold 24 rows. The bound leaves room for some near them and for the widgets around,
    // but not for the rows passed on the way.
    EXPECT_LT(window.host().findChildren<QWidget*>().size(), 45);
}

TEST(LazyList, BuildsTheRowsNearSightAFrameAfterThoseInSight) {
    const auto row = [](int index) { return Box{.height = 30, .child = Text{.text = QString::number(index)}}; };
    WindowDriver window(Scroll{.child = LazyList{.count = 100, .rowHeight = 30, .builder = row}});
    // 720 px show rows 0 to 23.
    EXPECT_TRUE(window.shows(u"23"));
    // Row 24 is the first out of sight and waits for a later frame. Afterwards 28 is near enough
    // to be built and 40 is not.
    EXPECT_FALSE(window.shows(u"24"));
    advance(1s);
    EXPECT_TRUE(window.shows(u"28"));
    EXPECT_FALSE(window.shows(u"40"));
    // Rows that come into sight later come with those near them, as before.
    window.wheel({50, 50}, 10);
    // Read from what is shown rather than worked out from the wheel. Unlike above, no advance is
    // made before the check.
    const int top = window.texts().first().toInt();
    EXPECT_TRUE(window.shows(QString::number(top + 28)));
}

TEST(Gestures, TellTapDoubleTapAndDragApart) {
    QStringList seen;
    // The callback takes arguments of any kind and number, so one helper serves the four gestures.
    const auto note = [&](const char16_t* what) {
        return [&, what](auto...) { seen.append(QString::fromUtf16(what)); };
    };
    WindowDriver window(Painted{.regions = [&](QSizeF) {
        return QList<HitRegion>{{.name = u"cell"_s,
                                 .area = {100, 100, 50, 50},
                                 .gestures = {note(u"tap"), note(u"double"), note(u"menu"), note(u"drag")}}};
    }});
    // Outside the region, which starts at 100, so it adds nothing to the list.
    window.clickAt({10, 10});
    // Of three quick taps the first two make the double and the third is alone. It can be told as
    // a tap only once no other has followed, which the advance of 1 s settles.
    window.tap(u"cell");
    window.tap(u"cell");
    window.tap(u"cell");
    advance(1s);
    window.secondaryTap(u"cell");
    // Starts inside the region and ends far outside it. One drag calls the callback three times
    // and must not leave a tap behind, not even a second later.
    window.drag({110, 110}, {300, 110});
    advance(1s);
    EXPECT_EQ(seen.join(u','), u"double,tap,menu,drag,drag,drag"_s);
}

TEST(Gestures, QuickTapsOnTwoRegionsAreTwoTaps) {
    QStringList seen;
    const auto cell = [&](const QString& name, double left, bool doubles) {
        HitRegion region{.name = name, .area = {left, 0, 50, 50}};
        // name refers to the caller's string and the callback runs later, so it is copied.
        region.gestures.onTap = [&, name](auto) { seen.append(name); };
        if (doubles) region.gestures.onDoubleTap = [&](auto) { seen.append(u"double"_s); };
        return region;
    };
    WindowDriver window(Painted{.regions = [&](QSizeF) {
        return QList<HitRegion>{cell(u"a"_s, 0, true), cell(u"b"_s, 50, true), cell(u"c"_s, 100, false)};
    }});
    // a and b may still become double taps, while c has no such gesture. The order must hold all
    // the same: a tap elsewhere settles the one that is waiting, so b is told before c.
    for (const QStringView name : {u"a", u"b", u"c"}) window.tap(name);
    advance(1s);
    EXPECT_EQ(seen.join(u','), u"a,b,c"_s);
}

/// The widgets that Qt shows, each with the widget that it is shown in, in the order of their show events.
class ShowJournal : public QObject {
public:
    // Set on the application, so that the show events of widgets made later are heard as well.
    // What was shown before this object was made does not count.
    ShowJournal() { qApp->installEventFilter(this); }
    ~ShowJournal() override { qApp->removeEventFilter(this); }

    /// Whether `widget` was shown as a part of its parent's showing, whose event Qt sends after its children's.
    bool shownWithItsParent(const QWidget* widget) const {
        // Children a and b shown within their parent give the list a, b, parent, and the search
        // from a onwards finds the parent. A widget shown by itself in a parent that is already
        // visible has no such entry after it, and one that was not shown gives -1 and so false.
        const qsizetype own = shown_.indexOf(widget);
        return own >= 0 && shown_.indexOf(widget->parentWidget(), own) > own;
    }

private:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->isWidgetType()) shown_.append(static_cast<QWidget*>(object));
        return false;
    }

    QList<const QWidget*> shown_;
};

TEST(Showing, NewWidgetsInAContentThatShowsNoneYetAppearWithItInTreeOrderAndAHiddenOneStaysHidden) {
    const auto page = [](bool loaded) {
        return Scroll{.child = Column{.children = {when(loaded, button(u"a"_s)),
                                                   when(loaded, Kept{.shown = false, .child = button(u"hidden"_s)}),
                                                   when(loaded, button(u"b"_s))}}};
    };
    WindowDriver window(page(false));
    const ShowJournal journal;
    show(window, page(true));
    const auto* a = window.host().findChild<QWidget*>(u"a"_s);
    const auto* b = window.host().findChild<QWidget*>(u"b"_s);
    ASSERT_TRUE(a && b);
    for (const QWidget* arrived : {a, b}) {
        EXPECT_TRUE(arrived->isVisible()) << arrived->objectName().toStdString();
        EXPECT_TRUE(journal.shownWithItsParent(arrived)) << arrived->objectName().toStdString();
    }
    EXPECT_FALSE(window.shows(u"hidden"));
    // Their order among the children of their parent has to be that of the tree, whatever the
    // hidden button between them does.
    const QObjectList& order = a->parentWidget()->children();
    EXPECT_LT(order.indexOf(a), order.indexOf(b));
}

TEST(Showing, AnElementThatGainsWidgetsKeepsItsFocusItsTooltipAndTheHoverOfItsShownNeighbours) {
    const TooltipLook look{[](const QString& text) -> View { return Text{.name = u"bubble"_s, .text = text}; }};
    const auto card = [&](bool filled) {
        const View content = Column{
            .children = {Box{.width = 80, .height = 30}, when(filled, button(u"x"_s)), when(filled, button(u"y"_s))}};
        // Another tab stop, where hiding the card would move its focus.
        return Provide{
            look, Align{.align = Qt::AlignTop | Qt::AlignLeft,
                        .child = Column{
                            .children = {
                                Interactive{.name = u"card"_s, .tooltip = u"Aide"_s, .onTap = [] {}, .child = content},
                                button(u"other"_s)}}}};
    };
    // The first round checks the focus, with no bubble, and the second the hover, with no focus.
    // Hiding the card to take in its buttons would put either at risk.
    for (const bool focused : {true, false}) {
        WindowDriver window(card(false));
        if (focused)
            window.press(Qt::Key_Tab);
        else {
            window.hover(u"card");
            advance(kTooltipDelay);
            ASSERT_TRUE(window.shows(u"bubble"));
        }
        ASSERT_EQ(window.hasFocus(u"card"), focused);
        show(window, card(true));
        EXPECT_TRUE(window.shows(u"x") && window.shows(u"y")) << focused;
        EXPECT_EQ(window.hasFocus(u"card"), focused) << focused;
        EXPECT_EQ(window.shows(u"bubble"), !focused) << focused;
    }

    // A widget that is already shown appears again with those that arrive beside it only where more of them arrive
    // than are shown, and never while it is under the pointer.
    const auto list = [](int rows) {
        Column column{.children = {button(u"first"_s)}};
        for (int row = 1; row < rows; ++row) column.children.push_back(button(u"row"_s + QString::number(row)));
        return Scroll{.child = column};
    };
    // Going from 1 to 4 brings three beside one, so the first is shown again with them, unless the
    // pointer is on it. Going from 2 to 4 brings two beside two, which is not more, and the first
    // is left alone.
    const struct {
        int shown, then;
        bool hovered, again;
    } cases[] = {{1, 4, false, true}, {1, 4, true, false}, {2, 4, false, false}};
    for (const auto& [shown, then, hovered, again] : cases) {
        WindowDriver window(list(shown));
        // Without a hover the pointer is put in the far corner, since where it rests decides the
        // outcome.
        if (hovered)
            window.hover(u"first");
        else
            window.moveTo({WindowDriver::kDefaultSize.width() - 1, WindowDriver::kDefaultSize.height() - 1});
        const ShowJournal journal;
        show(window, list(then));
        const auto* first = window.host().findChild<QWidget*>(u"first"_s);
        EXPECT_EQ(journal.shownWithItsParent(first), again) << shown << then << hovered;
        EXPECT_TRUE(first->isVisible() && window.shows(u"row3")) << shown << then << hovered;
        if (hovered) EXPECT_TRUE(first->underMouse()) << shown << then;
    }
}

TEST(Frames, FreeWhatTheyReplaceInALaterTurnAndNothingPaintsFromIt) {
    // The old view replaced by a new one of its kind, then the element that showed it removed with its widget.
    for (const bool removed : {false, true}) {
        // The token is also held by the paint callback of the old view. Once the local one is
        // reset, held tells whether that callback still exists.
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> held = token;
        int oldPaints = 0;
        int newPaints = 0;
        WindowDriver window(
            Painted{.height = 100, .paint = [token, &oldPaints](QPainter&, const Canvas&) { ++oldPaints; }},
            {300, 200});
        token.reset();
        window.host().window()->setUpdatesEnabled(true);
        pump();
        ASSERT_GT(oldPaints, 0);
        const int paintsBefore = oldPaints;
        // Done by hand in place of show(): right after runFrame() the old callback must still
        // exist, and the pump that follows has to let it go.
        window.host().setContent(
            removed ? View(Box{.height = 100})
                    : View(Painted{.height = 100, .paint = [&](QPainter&, const Canvas&) { ++newPaints; }}));
        window.host().runFrame();
        EXPECT_FALSE(held.expired()) << removed;
        pump();
        EXPECT_TRUE(held.expired()) << removed;
        // A paint from the old view between its replacement and its release would have raised this
        // count.
        EXPECT_EQ(oldPaints, paintsBefore) << removed;
        EXPECT_EQ(newPaints > 0, !removed) << removed;
    }
}

TEST(Frames, GoOnAfterAWidgetHasThrown) {
    // apply throws for the first content. The next content can appear within its 1 s only if
    // frames still run after the exception.
    WindowDriver window(Native<QLineEdit>{.apply = [](QLineEdit&) { throw StateError(u"broken"_s); }});
    window.host().setContent(Text{.text = u"Encore là"_s});
    EXPECT_TRUE(window.waitFor(u"Encore là", 1s));
}

TEST(Tooltips, ShowAfterARestAndGoOnAPress) {
    const TooltipLook look{[](const QString& text) -> View { return Text{.name = u"bubble"_s, .text = text}; }};
    WindowDriver window(
        Provide{look, Align{.child = Interactive{.tooltip = u"Aide"_s, .child = Box{.width = 30, .height = 30}}}});
    // Finds the element by the text of its tooltip, as it has no name.
    window.hover(u"Aide");
    EXPECT_FALSE(window.shows(u"bubble"));
    advance(kTooltipDelay);
    EXPECT_TRUE(window.shows(u"bubble"));
    // The pointer has not left the element; the press takes the bubble away.
    window.tap(u"Aide");
    EXPECT_FALSE(window.shows(u"bubble"));
}

TEST(Tooltips, FollowAPaintedRegionWhoseFiguresChange) {
    const TooltipLook look{[](const QString& text) -> View { return Text{.text = text}; }};
    const auto bar = [&](const QString& figure) {
        // The figure and the region are copied into the callbacks, which are called after this
        // function has returned.
        const HitRegion cell{.name = u"cell"_s, .area = {0, 0, 50, 50}, .tooltip = [figure] { return figure; }};
        return Provide{look, Painted{.regions = [cell](QSizeF) { return QList{cell}; }}};
    };
    WindowDriver window(bar(u"0 s"_s));
    window.hover(u"cell");
    advance(kTooltipDelay);
    // The pointer does not move here: the bubble already shown has to take its text from the new
    // region.
    show(window, bar(u"300 s"_s));
    EXPECT_THAT(window.texts(), ElementsAre(u"300 s"_s));
}

// A page that provides the number 7 and a button that opens an overlay on it. The overlay answers
// with that 7 or with nothing.
class Overlays : public testing::Test {
protected:
    View page(bool withOpener) {
        const View opener =
            Builder{[this](Context context) { return button(u"open"_s, [this, context] { result = open(context); }); }};
        return Provide{7, OverlayBoundary{.child = Column{.children = {when(withOpener, opener)}}}};
    }

    static Future<std::optional<int>> open(const Context& opener) {
        // Passing close itself as the tap calls it without a value, which gives nullopt. The other
        // button copies the number into its callback and closes with it.
        return showOverlay<int>(opener, {}, [](Context context, Close<int> close) {
            const int offered = *context.find<int>();
            return Align{.child = Row{.children = {button(u"no"_s, close), button(u"yes"_s, [=] { close(offered); })}}};
        });
    }

    // Declared before window and so destroyed after it, as the opener's tap writes here. A second
    // opening replaces the future of the first.
    std::optional<Future<std::optional<int>>> result;
    WindowDriver window{page(true)};
};

TEST_F(Overlays, TrapTheFocusAndGiveItBack) {
    window.tap(u"open");
    // Four presses go round the two buttons twice and end on yes. If the focus could reach the
    // opener behind the overlay, the round would have three stops and end elsewhere.
    for (int i = 0; i < 4; ++i) window.press(Qt::Key_Tab);
    window.press(Qt::Key_Return);
    EXPECT_EQ(wait(*result), 7);
    EXPECT_TRUE(window.hasFocus(u"open"));

    // Works because the focus is back on the opener: Space opens a second overlay, and Escape
    // closes it without an answer.
    window.press(Qt::Key_Space);
    window.press(Qt::Key_Escape);
    EXPECT_EQ(wait(*result), std::nullopt);
}

TEST_F(Overlays, OutliveTheirOpenerButNotTheirPage) {
    window.tap(u"open");
    // Takes away the button whose context opened the overlay, while the boundary and the overlay
    // stay.
    show(window, page(false));
    window.tap(u"yes");
    EXPECT_EQ(wait(*result), 7);

    show(window, page(true));
    window.tap(u"open");
    show(window, page(false));
    EXPECT_TRUE(window.shows(u"yes"));
    // Removes the boundary too. The overlay goes with it and its future ends with nullopt, so
    // whoever waits for it is not left hanging.
    show(window, {});
    EXPECT_FALSE(window.shows(u"yes"));
    EXPECT_EQ(wait(*result), std::nullopt);
}

} // namespace
} // namespace tempi
