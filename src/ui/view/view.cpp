/*
 * Joins view descriptions to the elements that carry them out. A view made of others builds
 * through its node, a layout hands its node the children that show something, and a stateful view
 * passes its element's life on to a state object that outlasts single descriptions.
 */
#include "ui/view/view.h"

#include <QVarLengthArray>

#include "core/task_queue.h"
#include "ui/view/element.h"
#include "ui/view/state.h"

namespace tempi {
namespace {

class ComposedElement : public Element {
    void build() override {
        setChild(buildSafely([this] { return view().node().build(context()); }));
    }
};

class LayoutElement : public Element {
    bool isWrapper() const override { return false; }
    void build() override { setChildren(view().node().children()); }

    QSize arrange(Constraints constraints) override {
        QVarLengthArray<LayoutChild, 16> shown;
        // Children that show nothing are left out, so the layout sees no entry to put a gap
        // around.
        for (const auto& child : children())
            if (child && !child->showsNothing()) shown.append(LayoutChild(*child));
        return view().node().arrange(constraints, {shown.data(), size_t(shown.size())});
    }
};

} // namespace

class StatefulElement : public Element {
public:
    explicit StatefulElement(std::shared_ptr<ViewState> state) : state_(std::move(state)) {}

private:
    void started() override {
        // The state gets its view and context before its own `started` runs, which may use both.
        state_->view_ = view();
        state_->context_ = context();
        state_->mounted_ = true;
        runLogged([this] { state_->started(); });
    }

    void viewChanged(const View& old) override {
        state_->view_ = view();
        runLogged([&] { state_->viewChanged(old); });
    }

    void scopeChanged() override {
        // Only noted here; `prepareBuild` tells the state once before the next build, however many
        // scopes changed meanwhile.
        scopesChanged_ = true;
        Element::scopeChanged();
    }

    void prepareBuild() override {
        if (std::exchange(scopesChanged_, false)) runLogged([this] { state_->scopesChanged(); });
    }

    void build() override {
        setChild(buildSafely([this] { return state_->build(context()); }));
    }

    void stopped() override {
        state_->mounted_ = false;
        runLogged([this] { state_->disposed(); });
    }

    std::shared_ptr<ViewState> state_;
    // Starts true, so the state hears of its scopes before the first build as well.
    bool scopesChanged_ = true;
};

void ViewState::rebuild() {
    // Without an element there is nothing to build, and the call does nothing.
    if (const auto element = context_.element()) element->markForBuild();
}

View detail::ViewNode::build(Context) const {
    return {};
}

std::span<const View> detail::ViewNode::children() const {
    return {};
}

std::shared_ptr<Element> detail::makeComposedElement() {
    return std::make_shared<ComposedElement>();
}

std::shared_ptr<Element> detail::makeStatefulElement(std::shared_ptr<ViewState> state) {
    return std::make_shared<StatefulElement>(std::move(state));
}

std::shared_ptr<Element> detail::makeLayoutElement() {
    return std::make_shared<LayoutElement>();
}

QSize LayoutChild::layout(Constraints constraints) const {
    return element_->layout(constraints);
}

QSize LayoutChild::size() const {
    return element_->size();
}

void LayoutChild::moveTo(QPoint offset) const {
    element_->moveTo(offset);
}

const void* LayoutChild::builtAs(const void* type) const {
    // Looks at the element itself, then down through wrappers: a `Tagged` around a `T` is found as
    // that `T`. A layout is no wrapper, so the search ends there and never takes a layout's child
    // for the layout.
    for (const Element* element = element_; element; element = element->isWrapper() ? element->onlyChild() : nullptr)
        if (element->view().node().type == type) return element->view().node().value;
    return nullptr;
}

} // namespace tempi
