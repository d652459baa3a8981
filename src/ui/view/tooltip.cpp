/*
 * Takes one tooltip at a time from request through waiting to an open overlay, and back to
 * nothing. The owner's address decides whose calls may change or hide it, and an event filter on
 * the application, installed only while one is awaited or shown, ends it on input.
 */
#include "ui/view/tooltip.h"

#include <QCoreApplication>

#include "ui/view/element.h"

namespace tempi {
namespace {

const OverlayOptions kAboveAll{.modal = false, .closesWithOpener = true, .layer = 100};
constexpr int kGap = 6;
constexpr int kMaxWidth = 340;

} // namespace

void Tooltips::request(Element& owner, QString text, QRect anchor, Duration wait) {
    // Must come first: it clears the owner and removes the filter, both of which are set below.
    hide();
    owner_ = &owner;
    text_ = std::move(text);
    anchor_ = anchor;
    qApp->installEventFilter(this);
    waiting_.start(wait, [this, context = owner.context()] { show(context); });
}

void Tooltips::refresh(Element& owner, const std::function<QString()>& current) {
    if (owner_ != &owner) return;
    const QString text = current();
    if (text.isEmpty()) return hide();
    // While still waiting, storing the text is enough, since `show` reads it when the timer ends.
    if (std::exchange(text_, text) != text && shown_.isOpen()) show(owner.context());
}

void Tooltips::show(const Context& context) {
    shown_.close();
    const auto look = context.peek<TooltipLook>();
    if (!look) return;
    shown_ = openOverlay(context, kAboveAll,
                         Anchored{.anchor = anchor_,
                                  .align = Qt::AlignHCenter,
                                  .gap = kGap,
                                  .maxWidth = kMaxWidth,
                                  .child = look->bubble(text_)});
}

void Tooltips::release(const Element& owner) {
    if (owner_ == &owner) hide();
}

void Tooltips::hide() {
    owner_ = nullptr;
    qApp->removeEventFilter(this);
    waiting_.stop();
    shown_.close();
}

bool Tooltips::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate: hide(); break;
    default: break;
    }
    // The event is only watched, and goes on to its receiver.
    return false;
}

} // namespace tempi
