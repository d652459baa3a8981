// A view's place in the tree: a cheap weak handle, safe to keep and to use after a wait.
#pragma once

#include <memory>

#include <QRect>

#include "core/callback.h"
#include "core/notifier.h"

namespace tempi {

class Element;

namespace detail {

/// A type's identity is the address of its tag.
template <class T>
inline char typeTag = 0;

} // namespace detail

class Context {
public:
    Context() = default;
    explicit Context(std::weak_ptr<Element> element) : element_(std::move(element)) {}

    bool mounted() const;

    /// The value of the nearest Provide<T> above, or null. This view is rebuilt when that value changes.
    template <class T>
    std::shared_ptr<const T> find() const {
        return std::static_pointer_cast<const T>(findScope(&detail::typeTag<T>, true));
    }

    /// As find, without subscribing: for callbacks.
    template <class T>
    std::shared_ptr<const T> peek() const {
        return std::static_pointer_cast<const T>(findScope(&detail::typeTag<T>, false));
    }

    /// Rebuilds this view whenever `notifier` notifies, for as long as both live. Asking again costs nothing.
    void watch(const Notifier& notifier) const;

    /// False inside a kept but hidden subtree. Subscribes.
    bool isActive() const;

    /// Subscribes.
    QSize windowSize() const;

    /// Where this view was last laid out, in the window's coordinates.
    QRect bounds() const;

    /// Calls `callback` after the next layout, unless this view is gone by then. It may capture the view's state.
    void afterFrame(Callback<> callback) const;

    /// Gives the focus to the first control of the descendant called `name`, or of this view.
    void focus(const QString& name = {}) const;

    /// Moves the focus as Tab and Shift+Tab do.
    void moveFocus(bool forward) const;

    /// Scrolls the descendant called `name`, or this view, into sight.
    void reveal(const QString& name = {}) const;

    /// Null once the view is gone.
    std::shared_ptr<Element> element() const;

private:
    std::shared_ptr<const void> findScope(const void* type, bool subscribe) const;

    std::weak_ptr<Element> element_;
};

} // namespace tempi
