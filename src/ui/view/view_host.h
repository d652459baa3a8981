// The widget that shows a tree of views, with its overlays, and runs its frames.
#pragma once

#include <QWidget>

#include "core/clock.h"
#include "ui/view/view.h"

namespace tempi {

class OverlayStack;
class Tooltips;

class ViewHost : public QWidget {
public:
    explicit ViewHost(View content = {}, QWidget* parent = nullptr);
    ~ViewHost() override;

    void setContent(View content);

    /// Builds the marked views, parents first, lays out, then calls what waited for the frame.
    void runFrame();

    void requestFrame();
    void scheduleBuild(const std::shared_ptr<Element>& element);
    void afterFrame(Callback<> callback);

    /// Keeps what the tree has let go of until a later turn, after the frame that replaced it has been painted:
    /// freeing a page's old views and elements is a part of that frame that nobody needs to wait for.
    void retire(View view);
    void retire(std::shared_ptr<Element> element);

    /// Notifies when everything is in place, before the frame ends: the moment to see what has come into sight.
    const Notifier& placements() const { return placements_; }
    const Notifier& resizes() const { return resizes_; }

    Element& root() const { return *root_; }

    /// The part of the tree that takes input: the topmost modal overlay, or all of it.
    Element& inputRoot() const;

    OverlayStack& overlays() const { return *overlays_; }
    Tooltips& tooltips() const { return *tooltips_; }

    bool focusFirstIn(Element& element);
    bool focusNextPrevChild(bool forward) override;

private:
    void resizeEvent(QResizeEvent*) override;
    void buildMarked();
    void releaseLater();
    void keepFocusInReach();

    Notifier placements_;
    Notifier resizes_;
    std::unique_ptr<OverlayStack> overlays_;
    std::unique_ptr<Tooltips> tooltips_;
    std::shared_ptr<Element> root_;
    View content_;
    QList<std::shared_ptr<Element>> marked_;
    std::vector<Callback<>> afterFrame_;
    std::vector<View> retiredViews_;
    std::vector<std::shared_ptr<Element>> retiredElements_;
    Timer release_;
    Timer nextFrame_;
    bool inFrame_ = false;
};

} // namespace tempi
