// The live tree that views are matched onto. Only this layer's primitives and the test driver need it.
#pragma once

#include <optional>
#include <vector>

#include "core/shared.h"
#include "ui/view/view.h"

class QWidget;

namespace tempi {

class ScopeElement;
class ViewHost;
class WidgetElement;

/// Something on screen, as a test or a reader of the screen would find it.
struct Sight {
    QString name;
    QString text;
    QString label;
    QString tooltip;
    QRect bounds;
    Element* element = nullptr;
};

class Element : public Shared {
public:
    using Children = std::vector<std::shared_ptr<Element>>;

    void mount(ViewHost& host, Element* parent, View view);
    void update(View view);
    void unmount();

    void markForBuild();
    void markForLayout();
    void buildIfMarked();

    /// The size that this element takes within `constraints`; remembered until either changes.
    QSize layout(Constraints constraints);
    void moveTo(QPoint offset) { offset_ = offset; }

    /// Moves the widgets to where layout put them. `parentOrigin` is in the coordinates of the owning widget.
    void place(QPoint parentOrigin);

    void watch(const Notifier& notifier);
    std::shared_ptr<const void> findScope(const void* type, bool subscribe);

    bool mounted() const { return host_ != nullptr; }
    ViewHost& host() const { return *host_; }
    Element* parent() const { return parent_; }
    int depth() const { return depth_; }
    const View& view() const { return view_; }
    Context context() { return Context(self<Element>()); }
    QSize size() const { return size_; }

    /// An empty view keeps its position here as a null.
    const Children& children() const { return children_; }

    /// In the window's coordinates: all of it, and what scrolling and hiding leave of it.
    QRect bounds() const;
    QRect visibleBounds() const;

    /// Calls `visitor` on this element and, while it answers true, on those beneath, in tree order.
    void visit(const std::function<bool(Element&)>& visitor);
    Element* findNamed(const QString& name);

    virtual QWidget* widget() const { return nullptr; }

    /// True for an element that is nothing but its only child.
    virtual bool isWrapper() const { return true; }
    bool showsNothing() const;
    Element* onlyChild() const { return children_.size() == 1 ? children_.front().get() : nullptr; }

    /// Scrolls so that `area`, in the window's coordinates, is in sight, and answers where it is then.
    virtual QRect bringIntoSight(QRect area) { return area; }
    void reveal(QRect area);

    virtual void describe(QList<Sight>& sights);

protected:
    virtual void started() {}
    virtual void viewChanged([[maybe_unused]] const View& old) {}
    virtual void scopeChanged() { markForBuild(); }
    virtual void prepareBuild() {}
    virtual void build() = 0;
    virtual void stopping() {}
    virtual void stopped() {}
    virtual QSize arrange(Constraints constraints);

    /// Called with this element's origin; answers the origin that its children are placed from.
    virtual QPoint placeAt(QPoint origin) { return origin; }
    virtual void placed() {}

    virtual std::shared_ptr<ScopeElement> scopesForChildren() { return scopes_; }
    virtual WidgetElement* ownerForChildren() { return owner_; }
    static std::shared_ptr<ScopeElement> scopesSeenFrom(Element& element) { return element.scopesForChildren(); }

    /// Matches `views` onto the children: by key where there is one, else by position.
    void setChildren(std::span<const View> views);
    void setChild(const View& view) { setChildren({&view, 1}); }

    /// What `builder` returns; nothing, and a log line, when it throws.
    static View buildSafely(const std::function<View()>& builder);

    template <class T>
    const T& inputs() const {
        return *view_.as<T>();
    }

    WidgetElement* owner() const { return owner_; }

private:
    struct Watch {
        std::weak_ptr<const void> source;
        Subscription subscription;
    };

    void subscribe(const Notifier& notifier, void (Element::*reaction)());
    void activityChanged();
    /// Whether this element is in a shown subtree, subscribing to be built when it is shown again.
    bool isInShownSubtree();
    void runBuild();
    bool accepts(const View& view) const;

    ViewHost* host_ = nullptr;
    Element* parent_ = nullptr;
    WidgetElement* owner_ = nullptr;
    std::shared_ptr<ScopeElement> scopes_;
    View view_;
    Children children_;
    std::vector<Watch> watches_;
    std::optional<Constraints> laidOutIn_;
    QSize size_{0, 0};
    QPoint offset_;
    QPoint origin_;
    int depth_ = 0;
    bool needsBuild_ = true;
    bool activityMarked_ = false;
    /// It has asked whether its subtree is shown: it builds at each change of that, not only when it is shown again.
    bool readsActivity_ = false;
    bool awaitsShowing_ = false;
    bool needsPlacing_ = true;
};

} // namespace tempi
