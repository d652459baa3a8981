/*
 * Gives the three views that own a widget their elements. One paints a frame and lays its child
 * out within the padding, one puts opacity, enabling and pointer handling on its widget, and one
 * keeps a hidden subtree built while telling it that it is inactive. Each reads its description
 * anew through `inputs`, and passes the child on in `build`.
 */
#include "ui/view/surface.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

#include "ui/view/frame.h"
#include "ui/view/scope.h"
#include "ui/view/widget_element.h"

namespace tempi {
namespace {

class SurfaceElement : public WidgetElement {
    void viewChanged(const View& old) override {
        // Only what `paint` reads is compared; the padding and the child are left to `arrange` and
        // `build`.
        const auto look = [](const Surface& s) { return std::tie(s.fill, s.border, s.borderWidth, s.radius); };
        if (look(*old.as<Surface>()) != look(inputs<Surface>())) widget()->update();
    }

    void build() override { setChild(inputs<Surface>().child); }

    QSize arrange(Constraints constraints) override {
        const Insets padding = inputs<Surface>().padding;
        if (onlyChild()) onlyChild()->moveTo({padding.left, padding.top});
        // The padding is taken off before the child is measured and put back after: with 8 on each
        // side, a child of 50 by 20 gives 66 by 36.
        return WidgetElement::arrange(constraints.inset(padding)) + padding.size();
    }

    bool paints() const override { return true; }

    void paint(QPainter& painter) override {
        const auto& surface = inputs<Surface>();
        paintFrame(painter, widget()->rect(), widget()->devicePixelRatioF(),
                   {.fill = surface.fill,
                    .border = surface.border,
                    .borderWidth = surface.borderWidth,
                    .radius = surface.radius});
    }
};

class LayerElement : public WidgetElement {
    void build() override {
        const auto& layer = inputs<Layer>();
        widget()->setEnabled(layer.enabled);
        widget()->setAttribute(Qt::WA_TransparentForMouseEvents, layer.ignoresPointer);
        fade(layer.opacity);
        setChild(layer.child);
    }

    void fade(double opacity) {
        // Full opacity removes the effect rather than setting it to 1, as an effect renders the
        // whole subtree off screen first. The widget owns the effect and deletes it here.
        if (opacity >= 1) return widget()->setGraphicsEffect(nullptr);
        if (!widget()->graphicsEffect()) widget()->setGraphicsEffect(new QGraphicsOpacityEffect);
        static_cast<QGraphicsOpacityEffect*>(widget()->graphicsEffect())->setOpacity(opacity);
    }
};

class KeptElement : public WidgetElement {
    bool isShown() const override { return inputs<Kept>().shown; }

    // A subtree that is hidden is told so with the very child that it was built from, so that only its readers of
    // the activity hear of it; what changed meanwhile is taken when it is next shown. The pages kept behind the shown
    // one so cost nothing while another is built.
    void build() override {
        const bool active = context().isActive() && isShown();
        if (!active && built_ && !builtActive_) return;
        // Shown with child A, then hidden with B, it provides A as inactive; a C given while
        // hidden returns above; shown again with D, it takes D.
        if (active || !built_) builtChild_ = inputs<Kept>().child;
        built_ = true;
        builtActive_ = active;
        setChild(Provide{SubtreeActivity{active}, builtChild_});
    }

    QSize arrange(Constraints constraints) override {
        return isShown() ? WidgetElement::arrange(constraints) : constraints.min;
    }

    View builtChild_;
    bool built_ = false;
    bool builtActive_ = false;
};

} // namespace

std::shared_ptr<Element> Surface::createElement() {
    return std::make_shared<SurfaceElement>();
}

std::shared_ptr<Element> Layer::createElement() {
    return std::make_shared<LayerElement>();
}

std::shared_ptr<Element> Kept::createElement() {
    return std::make_shared<KeptElement>();
}

} // namespace tempi
