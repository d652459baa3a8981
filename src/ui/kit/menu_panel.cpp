/*
 * Draws the ground that menus share and keeps an open menu at a fixed offset from its opener. The
 * anchor's state turns the anchor into an offset once, then adds the opener's current place at
 * each build. After the frame it compares places again, and rebuilds or closes.
 */
#include "ui/kit/menu_panel.h"

#include "ui/kit/menu.h"
#include "ui/view/overlay.h"
#include "ui/view/views.h"

namespace tempi {

View MenuPanel::build(Context context) const {
    const MenuShape shape = tempiContextMenuShape(context);
    return FloatingPanel{
        .frost = frost,
        .fill = tempiContextMenuColor(context),
        .border = shape.border,
        .radius = shape.radius,
        .child = ArrowNavigation{Box{.maxHeight = maxHeight, .child = Scroll{.padding = padding, .child = child}}}};
}

namespace {

class OpenerAnchorState : public StateOf<TempiOpenerAnchor> {
    void started() override {
        at_ = inputs().opener.bounds().topLeft();
        // With the opener at (100, 50) and the anchor at (100, 82) this is (0, 32); an opener
        // moved to (140, 50) gives the builder (140, 82).
        offset_ = inputs().anchor.translated(-at_);
    }

    View build(Context here) override {
        // The opener is laid out anew after this build: once it is, a change of its place builds the menu again.
        here.windowSize();
        const Context opener = inputs().opener;
        // An opener that has gone leaves the last place standing, so this build still has an
        // anchor.
        if (opener.mounted()) at_ = opener.bounds().topLeft();
        here.afterFrame([this, here] {
            const Context opener = inputs().opener;
            if (!opener.mounted())
                dismissOverlay(here);
            else if (opener.bounds().topLeft() != at_)
                rebuild();
        });
        return inputs().builder(offset_.translated(at_));
    }

    QPoint at_;
    QRect offset_;
};

} // namespace

std::shared_ptr<ViewState> TempiOpenerAnchor::createState() {
    return std::make_shared<OpenerAnchorState>();
}

View CurrentMark::build(Context context) const {
    return Icon{Icons::check, 17, tempiColors(context).accent};
}

} // namespace tempi
