/*
 * Keeps a tree of elements that lasts while the views describing it are replaced. update() takes a
 * new view and builds, and the build hands child views to setChildren(), which reuses, moves,
 * mounts or unmounts children. Notifiers and scopes only mark an element and schedule it with the
 * host; buildIfMarked() then builds it or lets it wait while hidden. A build voids the layout up
 * through the parents, after which layout() settles sizes and place() settles positions, both
 * passing over what has not changed.
 */
#include "ui/view/element.h"

#include <QMultiHash>

#include "core/task_queue.h"
#include "ui/view/scope.h"
#include "ui/view/view_host.h"
#include "ui/view/widget_element.h"

namespace tempi {

/// A link in the chain of scopes that an element sees. It outlives its place in the tree while a dialog reads it.
class ScopeElement : public Element {
public:
    explicit ScopeElement(detail::ScopeAccess access) : access(access) {}

    const detail::ScopeAccess access;
    // Its listeners are the elements below that looked this scope up with a subscription.
    Notifier changes;

private:
    // update() calls this before the scope's own build, so readers are marked first and build even
    // where the views between are equal and stop the update.
    void viewChanged(const View& old) override {
        if (!access.same(old, view())) changes.notifyListeners();
    }

    void build() override { setChild(access.child(view())); }
    // Children see this scope first, and its own scopes_ leads on to the outer ones.
    std::shared_ptr<ScopeElement> scopesForChildren() override { return self<ScopeElement>(); }
};

std::shared_ptr<Element> detail::makeScopeElement(ScopeAccess access) {
    return std::make_shared<ScopeElement>(access);
}

void Element::mount(ViewHost& host, Element* parent, View view) {
    host_ = &host;
    view_ = std::move(view);
    if (parent) {
        parent_ = parent;
        depth_ = parent->depth_ + 1;
        // The owner and the scopes must be set before started() and runBuild(), which may look
        // them up.
        owner_ = parent->ownerForChildren();
        scopes_ = parent->scopesForChildren();
    }
    started();
    runBuild();
}

void Element::update(View view) {
    // An equal view ends the update here, and nothing beneath is visited.
    if (view == view_) return;
    View old = std::exchange(view_, std::move(view));
    // Set before viewChanged(), so that a markForBuild() from there does not schedule a second
    // build.
    needsBuild_ = true;
    viewChanged(old);
    runBuild();
    // The build may have led to this element's own unmounting, which leaves host_ null.
    if (mounted()) host_->retire(std::move(old));
}

void Element::unmount() {
    stopping();
    for (const auto& child : std::exchange(children_, {}))
        if (child) child->unmount();
    watches_.clear();
    needsBuild_ = true;
    stopped();
    // Cleared after the children and both hooks, which may still need the host. scopes_ is kept,
    // which lets a Context find provided values afterwards.
    host_ = nullptr;
    parent_ = nullptr;
    owner_ = nullptr;
}

void Element::markForBuild() {
    // The exchange makes repeated marks before a build schedule it once.
    if (mounted() && !std::exchange(needsBuild_, true)) host_->scheduleBuild(self<Element>());
}

void Element::markForLayout() {
    // A wrapper that shows nothing is never laid out, so the mark must not stop at one.
    for (Element* element = this; element; element = element->parent_) {
        const bool wasLaidOut = std::exchange(element->laidOutIn_, std::nullopt).has_value();
        if (!wasLaidOut && !element->isWrapper()) break;
    }
}

void Element::buildIfMarked() {
    if (!mounted() || !needsBuild_) return;
    // Beneath a hidden kept subtree only the readers of the activity build, so that a section told it is hidden can
    // stop what it runs without building anew what it shows: what a notifier or another scope marked waits to be
    // shown, when the activity that it subscribes to here marks it again.
    if (activityMarked_ || isInShownSubtree()) return runBuild();
    // Cleared though nothing was built: were it left set, markForBuild() would take the element
    // for scheduled and ignore later marks.
    needsBuild_ = false;
}

bool Element::isInShownSubtree() {
    // Subscribed so as to build once shown, this element does not read the activity: hiding it builds nothing.
    awaitsShowing_ = true;
    const bool shown = context().isActive();
    awaitsShowing_ = false;
    return shown;
}

void Element::runBuild() {
    prepareBuild();
    // Both flags are cleared before build(), so a mark made during the build is kept and schedules
    // another.
    needsBuild_ = false;
    activityMarked_ = false;
    build();
    markForLayout();
}

View Element::buildSafely(const std::function<View()>& builder) {
    View built;
    runLogged([&] { built = builder(); });
    return built;
}

bool Element::accepts(const View& view) const {
    return view && view.node().type == view_.node().type && view.node().key == view_.node().key;
}

// When each old child accepts the view at its position, the slots stay as they are and no restack
// is asked for. Otherwise the children are matched anew, by key where there is one and else by
// position. From [a, b, c] to [b, c], b and c move with their state and a is unmounted.
void Element::setChildren(std::span<const View> views) {
    const auto staysInPlace = [](const auto& child, const View& view) { return child ? child->accepts(view) : !view; };
    if (!std::ranges::equal(children_, views, staysInPlace)) {
        Children old = std::exchange(children_, Children(views.size()));
        QMultiHash<QString, size_t> keyed;
        // Runs backwards because take() returns the latest insertion first: with one key at 0 and
        // 1, index 0 is handed out before 1.
        for (size_t i = old.size(); i-- > 0;)
            if (old[i] && !old[i]->view_.node().key.isEmpty()) keyed.insert(old[i]->view_.node().key, i);

        for (size_t i = 0; i < views.size(); ++i) {
            if (!views[i]) continue;
            const QString& key = views[i].node().key;
            const size_t from = keyed.contains(key) ? keyed.take(key) : i;
            // A key found on another type of view is refused here; the old element is then
            // unmounted and a new one made.
            if (from < old.size() && old[from] && old[from]->accepts(views[i])) children_[i] = std::move(old[from]);
        }
        // What is left in `old` was not reused. It is unmounted before the new children are
        // mounted below.
        for (auto& gone : old) {
            if (!gone) continue;
            gone->unmount();
            host_->retire(std::move(gone));
        }
        if (WidgetElement* owner = ownerForChildren()) owner->markForRestack();
    }

    for (size_t i = 0; i < views.size(); ++i) {
        if (children_[i]) {
            children_[i]->update(views[i]);
        } else if (views[i]) {
            children_[i] = views[i].node().createElement();
            children_[i]->mount(*host_, this, views[i]);
        }
    }
}

QSize Element::layout(Constraints constraints) {
    if (laidOutIn_ == constraints) return size_;
    size_ = constraints.fit(arrange(constraints));
    laidOutIn_ = constraints;
    // Needed even if the origin stays the same, since the children may have moved within this
    // element.
    needsPlacing_ = true;
    return size_;
}

QSize Element::arrange(Constraints constraints) {
    return onlyChild() ? onlyChild()->layout(constraints) : constraints.min;
}

void Element::place(QPoint parentOrigin) {
    const QPoint origin = parentOrigin + offset_;
    // The exchange comes first so that the flag is cleared whichever way the test goes.
    if (!std::exchange(needsPlacing_, false) && origin == origin_) return;
    origin_ = origin;
    const QPoint childOrigin = placeAt(origin);
    for (const auto& child : children_)
        if (child) child->place(childOrigin);
    placed();
}

void Element::subscribe(const Notifier& notifier, void (Element::*reaction)()) {
    if (!mounted()) return;
    std::erase_if(watches_, [](const Watch& watch) { return watch.source.expired(); });
    const auto source = notifier.identity().lock();
    // One subscription for each source, so the first reaction registered is the one that stays.
    // unmount() drops them, as the callbacks hold a bare `this`.
    if (std::ranges::any_of(watches_, [&](const Watch& watch) { return watch.source.lock() == source; })) return;
    watches_.push_back({source, notifier.listen([this, reaction] { (this->*reaction)(); })});
}

void Element::activityChanged() {
    // An element that only waits to be shown ignores being hidden. Once shown, it is marked and
    // gets the build that buildIfMarked() put off.
    if (!readsActivity_ && !isInShownSubtree()) return;
    activityMarked_ = true;
    scopeChanged();
}

void Element::watch(const Notifier& notifier) {
    subscribe(notifier, &Element::markForBuild);
}

std::shared_ptr<const void> Element::findScope(const void* type, bool subscribing) {
    // Walks outwards from the nearest scope, so an inner value hides an outer one of the same
    // type.
    for (ScopeElement* scope = scopes_.get(); scope; scope = scope->scopes_.get()) {
        if (scope->access.type != type) continue;
        const bool activity = type == &detail::typeTag<SubtreeActivity>;
        if (subscribing && activity && !awaitsShowing_) readsActivity_ = true;
        if (subscribing) subscribe(scope->changes, activity ? &Element::activityChanged : &Element::scopeChanged);
        return scope->view().share(scope->access.value(scope->view()));
    }
    return nullptr;
}

QRect Element::bounds() const {
    // origin_ is relative to the owner's content widget if there is an owner, and to the host
    // otherwise.
    return {owner_ ? owner_->content()->mapTo(host_, origin_) : origin_, size_};
}

QRect Element::visibleBounds() const {
    QRect area = bounds();
    // Cuts the area by each widget between the owner's content and the host; a hidden one leaves
    // nothing.
    for (const QWidget* clip = owner_ ? owner_->content() : host_; clip != host_; clip = clip->parentWidget()) {
        if (clip->isHidden()) return {};
        area &= QRect(clip->mapTo(host_, QPoint()), clip->size());
    }
    return area;
}

// A false answer skips that element's descendants but not its siblings.
void Element::visit(const std::function<bool(Element&)>& visitor) {
    if (!visitor(*this)) return;
    for (const auto& child : children_)
        if (child) child->visit(visitor);
}

Element* Element::findNamed(const QString& name) {
    Element* found = name.isEmpty() ? this : nullptr;
    // Parents are tried before their children, so the first match in that order wins; the rest are
    // then passed over. An empty name means this element.
    visit([&](Element& element) {
        if (!found && element.view_.node().name == name) found = &element;
        return !found;
    });
    return found;
}

bool Element::showsNothing() const {
    return isWrapper() && (!onlyChild() || onlyChild()->showsNothing());
}

void Element::reveal(QRect area) {
    // Each ancestor's answer becomes the area for the next one out, so nested scrolling adds up.
    for (Element* above = parent_; above; above = above->parent_) area = above->bringIntoSight(area);
}

void Element::describe(QList<Sight>& sights) {
    if (!view_.node().name.isEmpty() && !showsNothing())
        sights.append({.name = view_.node().name, .bounds = bounds(), .element = this});
}

} // namespace tempi
