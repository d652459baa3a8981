/*
 * Passes a view's requests on to its element through a weak pointer, so a handle that outlives its
 * view answers null, false or an empty size, or does nothing. Requests that depend on a finished
 * layout go through afterFrame(), which checks again that the view is mounted when their turn
 * comes.
 */
#include "ui/view/context.h"

#include "ui/view/element.h"
#include "ui/view/scope.h"
#include "ui/view/view_host.h"

namespace tempi {

std::shared_ptr<Element> Context::element() const {
    auto element = element_.lock();
    return element && element->mounted() ? element : nullptr;
}

bool Context::mounted() const {
    return element() != nullptr;
}

std::shared_ptr<const void> Context::findScope(const void* type, bool subscribe) const {
    // Locks the pointer directly instead of calling element(), so an unmounted element that is
    // still held can look up its scopes.
    const auto here = element_.lock();
    return here ? here->findScope(type, subscribe) : nullptr;
}

void Context::watch(const Notifier& notifier) const {
    if (const auto here = element()) here->watch(notifier);
}

bool Context::isActive() const {
    const auto activity = find<SubtreeActivity>();
    // With no SubtreeActivity above, a mounted view counts as active.
    return mounted() && (!activity || activity->active);
}

QSize Context::windowSize() const {
    const auto here = element();
    if (!here) return {0, 0};
    here->watch(here->host().resizes());
    return here->host().size();
}

QRect Context::bounds() const {
    const auto here = element();
    return here ? here->bounds() : QRect();
}

void Context::afterFrame(Callback<> callback) const {
    const auto here = element();
    if (!here) return;
    here->host().afterFrame([context = *this, callback = std::move(callback)] {
        if (context.mounted()) callback();
    });
}

void Context::focus(const QString& name) const {
    afterFrame([context = *this, name] {
        // afterFrame() has just checked mounted(), so element() is not null here.
        if (Element* target = context.element()->findNamed(name)) target->host().focusFirstIn(*target);
    });
}

void Context::moveFocus(bool forward) const {
    if (const auto here = element()) here->host().focusNextPrevChild(forward);
}

void Context::reveal(const QString& name) const {
    afterFrame([context = *this, name] {
        if (Element* target = context.element()->findNamed(name)) target->reveal(target->bounds());
    });
}

} // namespace tempi
