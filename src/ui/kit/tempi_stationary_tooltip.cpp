/*
 * Waits for the pointer to rest on a view for a second, then opens a panel with the explanation.
 * Hover events start the watch, and while it lasts an event filter on the whole application sends
 * presses, keys, wheel turns and window resizes to restart(). That method is the centre of it: it
 * closes the panel, stops the timer and starts it again only if the pointer is still over the view
 * with no button down. leave() ends the watch, and hovering again begins a new one.
 */
#include "ui/kit/tempi_stationary_tooltip.h"

#include <QGuiApplication>
#include <QMouseEvent>

#include "core/process_wide.h"
#include "ui/kit/tempi_stationary_tooltip_panel.h"
#include "ui/view/app_lifecycle.h"
#include "ui/view/element.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr auto kRest = 1s;
// Not modal, so the rest of the window stays usable while the panel is open.
const OverlayOptions kAboveAll{.modal = false, .closesWithOpener = true, .layer = 100};

class StationaryTooltipState : public StateOf<TempiStationaryTooltip>, private QObject {
    void inputsChanged(const TempiStationaryTooltip& old) override {
        if (old.message != inputs().message || old.restartKey != inputs().restartKey) restart();
    }

    // The filter is on the application, which outlives this state, so it has to be taken off here.
    void disposed() override { leave(); }

    void hover(const std::optional<Pointer>& pointer) {
        if (!pointer) return leave();
        // A finger has no resting place beside what it touches.
        if (pointer->touch) return;
        // An empty position_ means that nothing is being watched, so the filter is installed once
        // for each stay over the view.
        if (!position_) enter();
        // Only a real change of position restarts the wait. The first hover always counts as one,
        // since position_ was empty until then.
        if (std::exchange(position_, pointer->window) != pointer->window) restart();
    }

    /// Presses and scrolling anywhere in the program count, so it listens to all of it, but only while hovered.
    void enter() {
        // A button may have gone down before the filter was there to see it, as when a drag enters
        // the view.
        pressed_ = QGuiApplication::mouseButtons() != Qt::NoButton;
        qApp->installEventFilter(this);
        inFront_ = processWide<AppLifecycle>().inFront.listen([this] { leave(); });
    }

    void leave() {
        // Harmless when the filter was never installed, as when the view is disposed without
        // having been hovered.
        qApp->removeEventFilter(this);
        inFront_.cancel();
        // Cleared before restart(), which then closes the panel and stops the timer without
        // starting a new wait.
        position_.reset();
        restart();
    }

    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // Qt enters a view under a finger as it would under the mouse, and cannot tell them apart until here.
            if (isTouch(*static_cast<QMouseEvent*>(event))) {
                leave();
                break;
            }
            pressed_ = event->type() == QEvent::MouseButtonPress;
            [[fallthrough]];
        case QEvent::Wheel:
        case QEvent::KeyPress: restart(); break;
        case QEvent::Resize:
            // The filter sees the resizing of every object in the program, and only that of a
            // window counts.
            if (target->isWindowType()) restart();
            break;
        default: break;
        }
        // The events are only observed, so they go on to their targets.
        return false;
    }

    void restart() {
        panel_.close();
        rest_.stop();
        if (position_ && !pressed_) rest_.start(kRest, [this] { show(); });
    }

    void show() {
        // The view may have moved or been clipped under a pointer that stayed still, so its
        // visible part must still contain the position.
        if (inputs().message.isEmpty() || !context().element()->visibleBounds().contains(*position_)) return;
        panel_ = openOverlay(context(), kAboveAll,
                             TempiStationaryTooltipPanel{context().bounds(), inputs().message, Frost::of(context())});
    }

    View build(Context) override {
        return Interactive{.label = inputs().message,
                           .role = QAccessible::Grouping,
                           .onHover = [this](const auto& pointer) { hover(pointer); },
                           .child = inputs().child};
    }

    std::optional<QPoint> position_;
    bool pressed_ = false;
    Timer rest_;
    OverlayHandle panel_;
    Subscription inFront_;
};

} // namespace

std::shared_ptr<ViewState> TempiStationaryTooltip::createState() {
    return std::make_shared<StationaryTooltipState>();
}

} // namespace tempi
