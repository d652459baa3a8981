// View, an immutable description of a piece of screen. Any plain struct with one of these members converts to it:
//
//   View build(Context) const;                          made of other views
//   static std::shared_ptr<ViewState> createState();    the same, with state (state.h)
//   QSize arrange(Constraints, LayoutChildren) const;   places its `child` or `children` and owns no widget
//   static std::shared_ptr<Element> createElement();    a primitive of this layer
//
// A member `key` tells it from its siblings, and a changed key discards the state beneath. A member `name` is how
// tests and the focus find it. An empty View shows nothing and takes no gap, but keeps its siblings' positions.
#pragma once

#include <span>

#include <QList>

#include "core/literals.h"
#include "ui/view/context.h"
#include "ui/view/geometry.h"

namespace tempi {

class View;
class ViewState;

/// A child as its parent's `arrange` sees it.
class LayoutChild {
public:
    LayoutChild() = default;
    explicit LayoutChild(Element& element) : element_(&element) {}

    QSize layout(Constraints constraints) const;
    QSize size() const;
    void moveTo(QPoint offset) const;

    /// The child's view when it is, or builds to, a `T`: how Row sees an Expanded.
    template <class T>
    const T* as() const {
        return static_cast<const T*>(builtAs(&detail::typeTag<T>));
    }

private:
    const void* builtAs(const void* type) const;

    Element* element_ = nullptr;
};

/// The children that show something, in order.
using LayoutChildren = std::span<const LayoutChild>;

namespace detail {

struct ViewNode {
    virtual ~ViewNode() = default;
    virtual std::shared_ptr<Element> createElement() const = 0;
    virtual View build(Context) const;
    virtual std::span<const View> children() const;
    virtual QSize arrange(Constraints, LayoutChildren) const { return {}; }

    const void* type = nullptr;
    const void* value = nullptr;
    QString key;
    QString name;
};

template <class T>
struct NodeOf;

template <class T>
concept ViewType = requires { &T::build; } || requires { &T::createState; } || requires { &T::arrange; } ||
                   requires { &T::createElement; };

std::shared_ptr<Element> makeComposedElement();
std::shared_ptr<Element> makeStatefulElement(std::shared_ptr<ViewState> state);
std::shared_ptr<Element> makeLayoutElement();

} // namespace detail

class View {
public:
    View() = default;

    template <detail::ViewType T>
    View(T value) : node_(static_cast<const detail::ViewNode*>(new detail::NodeOf<T>(std::move(value)))) {}

    explicit operator bool() const { return node_ != nullptr; }

    template <class T>
    const T* as() const {
        return node_ && node_->type == &detail::typeTag<T> ? static_cast<const T*>(node_->value) : nullptr;
    }

    const detail::ViewNode& node() const { return *node_; }

    /// A pointer to a part of this view, which keeps it alive.
    std::shared_ptr<const void> share(const void* part) const { return {node_, part}; }

    /// True for the very same description, whose subtree need not be looked at again.
    bool operator==(const View&) const = default;

private:
    std::shared_ptr<const detail::ViewNode> node_;
};

using Views = QList<View>;
using ViewBuilder = std::function<View(Context)>;

template <class T>
struct detail::NodeOf final : ViewNode {
    explicit NodeOf(T&& given) : view(std::move(given)) {
        type = &typeTag<T>;
        value = &view;
        if constexpr (requires { key = view.key; }) key = view.key;
        if constexpr (requires { name = view.name; }) name = view.name;
    }

    std::shared_ptr<Element> createElement() const override {
        if constexpr (requires { &T::createElement; })
            return T::createElement();
        else if constexpr (requires { &T::createState; })
            return makeStatefulElement(T::createState());
        else if constexpr (requires { &T::arrange; })
            return makeLayoutElement();
        else
            return makeComposedElement();
    }

    View build([[maybe_unused]] Context context) const override {
        if constexpr (requires { &T::build; })
            return view.build(std::move(context));
        else
            return {};
    }

    std::span<const View> children() const override {
        if constexpr (!requires { &T::arrange; })
            return {};
        else if constexpr (requires { view.children; })
            return {view.children.data(), size_t(view.children.size())};
        else if constexpr (requires { view.child; })
            return {&view.child, 1};
        else
            return {};
    }

    QSize arrange([[maybe_unused]] Constraints constraints, [[maybe_unused]] LayoutChildren placed) const override {
        if constexpr (requires { &T::arrange; })
            return view.arrange(constraints, placed);
        else
            return {};
    }

    T view;
};

/// One view for each item.
template <class Items, class F>
Views each(const Items& items, F viewOf) {
    Views views;
    for (const auto& item : items) views.append(viewOf(item));
    return views;
}

/// `view` or nothing. It is made either way: where making it needs the condition, write `c ? View(…) : View()`.
inline View when(bool shown, View view) {
    return shown ? std::move(view) : View();
}

/// Gives any view a key or a name.
struct Tagged {
    QString key;
    QString name;
    View child;

    View build(Context) const { return child; }
};

/// Builds in a context of its own: one that sees the scopes just above, and alone follows what it watches.
struct Builder {
    ViewBuilder builder;

    View build(Context context) const { return builder(std::move(context)); }
};

} // namespace tempi
