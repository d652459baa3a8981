/*
 * Opening an overlay builds one shared Entry and puts it into the window's OverlayStack, which
 * sorts entries by layer and tells its listeners about each change. The stack offers each entry's
 * view, whose element shows the content directly or, for a modal overlay, inside a barrier that
 * takes clicks and Escape. Handles, the barrier and dismissOverlay all end in OverlayStack::close.
 * The entry's `stack` pointer marks it as open, so it is set on adding and cleared first on
 * closing.
 */
#include "ui/view/overlay.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "ui/view/overlay_stack.h"
#include "ui/view/view_host.h"
#include "ui/view/widget_element.h"

namespace tempi {

struct OverlayHandle::Entry {
    OverlayOptions options;
    View content;
    Callback<> onClosed;
    /// The opener and all above it, kept so that what the content captured stays valid.
    Element::Children lineage;
    Context keeper;
    Context barrier;
    QPointer<QWidget> focusBefore;
    /// Set while the overlay is open.
    OverlayStack* stack = nullptr;
    View view;
};

namespace {

using Entry = OverlayHandle::Entry;

struct Overlay {
    QString key;
    // Weak, because the entry itself holds this view in `view`; a shared pointer here would be a
    // cycle that keeps the entry alive forever.
    std::weak_ptr<Entry> entry;

    static std::shared_ptr<Element> createElement();
};

struct Barrier {
    std::shared_ptr<Entry> entry;

    static std::shared_ptr<Element> createElement();
};

/// Hands its content the scopes of the opener instead of its own.
class OverlayElement : public Element {
public:
    std::shared_ptr<Entry> entry;

private:
    // From here on the element shares ownership, so the entry outlasts its removal from the stack
    // until this element is gone too.
    void started() override { entry = inputs<Overlay>().entry.lock(); }
    void build() override { setChild(entry->options.modal ? View(Barrier{entry}) : entry->content); }
    std::shared_ptr<ScopeElement> scopesForChildren() override { return scopesSeenFrom(*entry->lineage.front()); }
};

class BarrierElement : public WidgetElement {
    const std::shared_ptr<Entry>& entry() const { return inputs<Barrier>().entry; }
    QAccessible::Role role() const override { return QAccessible::Dialog; }

    void build() override {
        // Lets OverlayStack::topBarrier find this element. An overlay that is not modal builds no
        // barrier, so its context stays empty and is passed over.
        entry()->barrier = context();
        widget()->setFocusPolicy(Qt::ClickFocus);
        widget()->setAccessibleName(entry()->options.label);
        setChild(entry()->content);
    }

    void stopped() override {
        WidgetElement::stopped();
        // The focus goes back only after the frame. The pointer is copied because the entry may be
        // gone by then, and it is null if the widget was deleted. A widget that is hidden or
        // outside the current input root does not get the focus.
        host().afterFrame([&host = host(), before = entry()->focusBefore] {
            if (before && before->isVisible() && host.inputRoot().widget()->isAncestorOf(before))
                before->setFocus(Qt::PopupFocusReason);
        });
    }

    bool paints() const override { return true; }
    void paint(QPainter& painter) override { painter.fillRect(widget()->rect(), entry()->options.scrim); }

    void describe(QList<Sight>& sights) override {
        WidgetElement::describe(sights);
        if (!entry()->options.label.isEmpty())
            sights.append({.label = entry()->options.label, .bounds = bounds(), .element = this});
    }

    bool handle(QEvent& event) override {
        switch (event.type()) {
        case QEvent::MouseButtonPress:
            // No child widget at the point means that the click fell beside the content. The press
            // counts as handled either way, so it goes no further.
            if (!widget()->childAt(static_cast<QMouseEvent&>(event).position().toPoint())) dismiss();
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent&>(event).key() != Qt::Key_Escape) return false;
            dismiss();
            return true;
        default: return false;
        }
    }

    void dismiss() {
        const OverlayOptions& options = entry()->options;
        // `mayDismiss` is asked only for a dismissible overlay. Closing through a handle or
        // dismissOverlay does not come by here and asks nothing.
        if (options.dismissible && (!options.mayDismiss || options.mayDismiss())) OverlayHandle(entry()).close();
    }
};

std::shared_ptr<Element> Overlay::createElement() {
    return std::make_shared<OverlayElement>();
}

std::shared_ptr<Element> Barrier::createElement() {
    return std::make_shared<BarrierElement>();
}

/// `element` and all above it; from inside an overlay the line goes on through that overlay's opener.
Element::Children lineageOf(Element& element) {
    Element::Children lineage;
    // Starts with `element` itself, so the front of the list is the opener, which OverlayElement
    // relies on for its scopes, and the list is never empty.
    for (Element* above = &element; above; above = above->parent()) {
        lineage.push_back(above->self<Element>());
        if (const auto* overlay = dynamic_cast<OverlayElement*>(above)) {
            // The stored lineage is already complete up to the root, even through several nested
            // overlays, so the walk can stop here.
            lineage.insert(lineage.end(), overlay->entry->lineage.begin(), overlay->entry->lineage.end());
            break;
        }
    }
    return lineage;
}

Element& pageOf(const Element::Children& lineage) {
    for (const auto& element : lineage)
        if (element->view().as<OverlayBoundary>()) return *element;
    // Without a boundary the outermost element serves as the page.
    return *lineage.back();
}

} // namespace

bool OverlayHandle::isOpen() const {
    const auto entry = entry_.lock();
    return entry && entry->stack;
}

void OverlayHandle::close() const {
    if (const auto entry = entry_.lock(); entry && entry->stack) entry->stack->close(entry);
}

OverlayHandle openOverlay(const Context& opener, OverlayOptions options, View content, Callback<> onClosed) {
    const auto element = opener.element();
    if (!element) {
        if (onClosed) onClosed();
        return {};
    }
    const auto entry = std::make_shared<Entry>(options, std::move(content), std::move(onClosed), lineageOf(*element));
    // closeOrphans closes the overlay once this context is no longer mounted.
    entry->keeper = options.closesWithOpener ? opener : pageOf(entry->lineage).context();
    // Read before the entry is added, while the focus is still where the opener left it.
    entry->focusBefore = element->host().focusWidget();
    // The address is unique among living entries, so two open overlays never share a key.
    entry->view = Overlay{.key = QString::number(quintptr(entry.get())), .entry = entry};
    element->host().overlays().add(entry);
    return OverlayHandle(entry);
}

void dismissOverlay(const Context& context) {
    for (Element* above = context.element().get(); above; above = above->parent())
        if (const auto* overlay = dynamic_cast<OverlayElement*>(above)) return OverlayHandle(overlay->entry).close();
}

void OverlayStack::add(const std::shared_ptr<Entry>& entry) {
    const auto layerOf = [](const auto& open) { return open->options.layer; };
    // The new entry goes above those of its own layer: with layers 0, 0, 10 open, another 0 lands
    // at index 2, below the 10.
    entries_.insert(std::ranges::upper_bound(entries_, entry->options.layer, {}, layerOf) - entries_.begin(), entry);
    entry->stack = this;
    changes.notifyListeners();
}

void OverlayStack::close(const std::shared_ptr<Entry>& entry) {
    // A second call, even one made from a listener or from `onClosed`, ends here, so the callback
    // runs at most once.
    if (!std::exchange(entry->stack, nullptr)) return;
    entries_.removeOne(entry);
    changes.notifyListeners();
    // Runs last, when the entry has left the list, so the callback may itself open or close
    // overlays.
    if (const auto onClosed = std::exchange(entry->onClosed, {})) onClosed();
}

void OverlayStack::closeAll() {
    // Walks a copy, since each close changes `entries_`. An overlay opened by a callback meanwhile
    // is not in the copy and stays open.
    for (const auto& entry : QList(entries_)) close(entry);
}

void OverlayStack::closeOrphans() {
    for (const auto& entry : QList(entries_))
        if (!entry->keeper.mounted()) close(entry);
}

Views OverlayStack::views() const {
    return each(entries_, [](const auto& entry) { return entry->view; });
}

Element* OverlayStack::topBarrier() const {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        if (const auto barrier = (*entry)->barrier.element()) return barrier.get();
    return nullptr;
}

QSize Anchored::arrange(Constraints constraints, LayoutChildren children) const {
    const QRect room = QRect(QPoint(), constraints.max).adjusted(margin, margin, -margin, -margin);
    // Never negative, even in a window smaller than its margins.
    const QSize greatest = room.size().boundedTo({maxWidth, kUnbounded}).expandedTo({0, 0});
    for (const auto& placed : children) {
        const QSize size = placed.layout({{std::min(minWidth, greatest.width()), 0}, greatest});
        // The furthest top left corner that still fits. In a width of 400 with margin 8, a child
        // 100 wide gets 292 and ends at 392. The 1 is added because QRect::right() is the last
        // pixel inside.
        const QPoint last(room.right() + 1 - size.width(), room.bottom() + 1 - size.height());
        const int below = anchor.bottom() + 1 + gap;
        // With an anchor from 500 to 530, gap 4, a child 100 high and a window of 600, below is
        // 534 but the last fitting y is 492, so the child goes above, to 396. Without `flips` it
        // stays at 534 and is then moved up to 492.
        const QPoint wanted(anchor.left() + alignedIn(anchor.size(), size, align).x(),
                            below <= last.y() || !flips ? below : anchor.top() - gap - size.height());
        // The margin is applied last, so a child with too little room keeps its top left corner in
        // sight.
        placed.moveTo(
            {std::max(margin, std::min(wanted.x(), last.x())), std::max(margin, std::min(wanted.y(), last.y()))});
    }
    return constraints.max;
}

} // namespace tempi
