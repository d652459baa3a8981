/*
 * Shows a tree of views in a widget and brings it up to date in frames. Marked elements collect in
 * a list, and a timer of no delay or a resize starts a frame, which builds, lays out and places
 * until nothing is marked or the rounds run out. Only after the frame flag is cleared is focus
 * brought back into reach and the waiting callbacks run. What the tree lets go of is held in two
 * lists that a second timer empties.
 */
#include "ui/view/view_host.h"

#include "core/task_queue.h"
#include "core/text.h"
#include "ui/view/overlay_stack.h"
#include "ui/view/tooltip.h"
#include "ui/view/widget_element.h"

namespace tempi {
namespace {

/// Views that keep marking one another get this many rounds; the rest waits, so that the window stays alive.
constexpr int kRoundsPerFrame = 32;
constexpr auto kRestlessFrameInterval = 16ms;

/// The content and, above it, the overlays, each as large as the window.
struct Root {
    const View* content;

    static std::shared_ptr<Element> createElement();
};

class RootElement : public WidgetElement {
    void build() override {
        watch(host().overlays().changes);
        // The content comes first because later children paint above earlier ones.
        const Views layers = Views{*inputs<Root>().content} + host().overlays().views();
        setChildren({layers.data(), size_t(layers.size())});
    }

    QSize arrange(Constraints constraints) override {
        for (const auto& layer : children())
            if (layer) layer->layout(constraints);
        return constraints.max;
    }
};

std::shared_ptr<Element> Root::createElement() {
    return std::make_shared<RootElement>();
}

QList<Element*> tabStopsIn(Element& root) {
    QList<Element*> stops;
    root.visit([&](Element& element) {
        const QWidget* widget = element.widget();
        if (!widget) return true;
        // A hidden or disabled widget takes everything beneath it out of the tab order too; an
        // element without a widget is merely passed through.
        if (widget->isHidden() || !widget->isEnabled()) return false;
        if (widget->focusPolicy() & Qt::TabFocus) stops.append(&element);
        return true;
    });
    return stops;
}

void focusOn(Element& element, Qt::FocusReason reason) {
    element.widget()->setFocus(reason);
    element.reveal(element.bounds());
}

} // namespace

ViewHost::ViewHost(View content, QWidget* parent)
    : QWidget(parent),
      overlays_(std::make_unique<OverlayStack>()),
      tooltips_(std::make_unique<Tooltips>()),
      root_(Root::createElement()) {
    setFocusPolicy(Qt::ClickFocus);
    // The root keeps a pointer to the member, not a view of its own, so a change of content only
    // has to assign it and mark the root.
    root_->mount(*this, nullptr, Root{&content_});
    setContent(std::move(content));
}

ViewHost::~ViewHost() {
    // With the flag set, marks and callbacks that arrive during the unmounting are stored but
    // start no timer.
    inFrame_ = true;
    root_->unmount();
    overlays_->closeAll();
}

void ViewHost::setContent(View content) {
    content_ = std::move(content);
    root_->markForBuild();
}

void ViewHost::requestFrame() {
    // A timer already running is left alone, so many requests share one frame and the longer wait
    // of a restless tree is not cut short.
    if (!nextFrame_.isActive()) nextFrame_.start(0s, [this] { runFrame(); });
}

void ViewHost::scheduleBuild(const std::shared_ptr<Element>& element) {
    marked_.push_back(element);
    if (!inFrame_) requestFrame();
}

void ViewHost::afterFrame(Callback<> callback) {
    afterFrame_.push_back(std::move(callback));
    if (!inFrame_) requestFrame();
}

void ViewHost::retire(View view) {
    retiredViews_.push_back(std::move(view));
    releaseLater();
}

void ViewHost::retire(std::shared_ptr<Element> element) {
    retiredElements_.push_back(std::move(element));
    releaseLater();
}

/// The window's painting is a posted event, which Qt delivers before the timers of the turn after the frame: a timer of
/// no delay started in the frame fires once the frame has been painted, after the beats of any timer already due.
void ViewHost::releaseLater() {
    if (release_.isActive()) return;
    release_.start(0s, [this] {
        // The lists are emptied before anything is freed, so a destructor that retires more adds
        // to fresh lists, not to the ones being destroyed.
        const auto elements = std::exchange(retiredElements_, {});
        const auto views = std::exchange(retiredViews_, {});
    });
}

void ViewHost::buildMarked() {
    // Marks made while these elements build land in the new list and wait for the next round.
    auto marked = std::exchange(marked_, {});
    stableSort(marked, [](const auto& a, const auto& b) { return a->depth() < b->depth(); });
    for (const auto& element : marked) runLogged([&] { element->buildIfMarked(); });
}

void ViewHost::runFrame() {
    // A frame asked for from within a frame, as by a resize, is put off to the timer instead of
    // nesting.
    if (std::exchange(inFrame_, true)) return requestFrame();
    nextFrame_.stop();
    for (int round = 0; round < kRoundsPerFrame; ++round) {
        buildMarked();
        // Rounds 0 to 30 skip the layout while marks remain; round 31 lays out regardless, so a
        // restless tree is still placed.
        if (!marked_.empty() && round + 1 < kRoundsPerFrame) continue;
        runLogged([this] {
            root_->layout(Constraints::tight(size()));
            root_->place({});
        });
        overlays_->closeOrphans();
        placements_.notifyListeners();
        if (marked_.empty()) break;
    }
    // Cleared before the callbacks, so that a mark or callback added by one of them requests a new
    // frame.
    inFrame_ = false;
    if (!marked_.empty()) nextFrame_.start(kRestlessFrameInterval, [this] { runFrame(); });

    keepFocusInReach();
    for (const auto& callback : std::exchange(afterFrame_, {})) runLogged(callback);
}

void ViewHost::resizeEvent(QResizeEvent*) {
    resizes_.notifyListeners();
    runFrame();
}

Element& ViewHost::inputRoot() const {
    Element* barrier = overlays_->topBarrier();
    return barrier ? *barrier : *root_;
}

void ViewHost::keepFocusInReach() {
    QWidget* reach = inputRoot().widget();
    const QWidget* focused = focusWidget();
    if (focused && focused->isVisibleTo(this) && reach->isAncestorOf(focused)) return;
    reach->setFocus(Qt::OtherFocusReason);
}

bool ViewHost::focusFirstIn(Element& element) {
    const auto stops = tabStopsIn(element);
    // A stop outside the topmost modal overlay is refused, since the next frame would take the
    // focus away again.
    if (stops.isEmpty() || !inputRoot().widget()->isAncestorOf(stops.first()->widget())) return false;
    focusOn(*stops.first(), Qt::OtherFocusReason);
    return true;
}

bool ViewHost::focusNextPrevChild(bool forward) {
    // Qt also asks when the focused widget is hidden, which happens while the tree is being changed.
    if (inFrame_) return false;
    const auto stops = tabStopsIn(inputRoot());
    if (stops.isEmpty()) return true;

    const auto count = stops.size();
    const auto current = std::ranges::find(stops, focusWidget(), &Element::widget) - stops.begin();
    // With 3 stops, forward from 2 gives (2 + 1) % 3 = 0 and backward from 0 gives (0 + 2) % 3 =
    // 2. When no stop has the focus, the move starts at the first or last one.
    const auto next = current == count ? (forward ? 0 : count - 1) : (current + (forward ? 1 : count - 1)) % count;
    focusOn(*stops[next], forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace tempi
