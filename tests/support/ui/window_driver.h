// Uses a window as a person would: finds things by name or by what they say, and sends real mouse and key events.
// Every action lets the program catch up afterwards, without time passing.
#pragma once

#include "support/core/test_world.h"
#include "ui/view/element.h"
#include "ui/view/view_host.h"

namespace tempi {

class WindowDriver {
public:
    static constexpr QSize kDefaultSize{1280, 720};

    WindowDriver() = default;
    explicit WindowDriver(View content, QSize size = kDefaultSize);
    virtual ~WindowDriver();

    /// Shows `window`, which is or holds a ViewHost, in place of the one before.
    void open(std::unique_ptr<QWidget> window, QSize size = kDefaultSize);
    void close();
    void resize(QSize size);
    /// To so many pixels of the screen, which are fewer units of layout at a larger scale.
    void resizeInPixels(QSize pixels);
    ViewHost& host() const { return *host_; }

    /// `what` is a name, a whole text, a spoken label or a tooltip. Hidden sections do not count; what is merely
    /// scrolled away or lies under a dialog does.
    bool shows(QStringView what) const { return count(what) > 0; }
    int count(QStringView what) const;
    bool showsPart(QStringView fragment) const;
    /// Whether a field of the window holds `text`, as typed.
    bool holdsTyped(const QString& text) const;

    /// Lets time pass until `what` shows; false, with the screen's texts printed, when it has not within `limit`.
    bool waitFor(QStringView what, Duration limit = 1min) const;

    /// All that is on show, hidden sections aside, in tree order; and of it what input can reach: the topmost dialog or
    /// menu, and the messages above it.
    QList<Sight> onShow() const { return sights(host_->root()); }
    QList<Sight> withinReach() const;

    /// The texts inside the view named `within`, or on the whole screen, in tree order.
    QStringList texts(QStringView within = {}) const;

    /// These look in the topmost dialog or menu only, and fail the test when there is no `index`-th match.
    Sight find(QStringView what, int index = 0) const;
    QRect bounds(QStringView what, int index = 0) const { return find(what, index).bounds; }
    void tap(QStringView what, int index = 0) { clickAt(aimAt(what, index)); }
    void secondaryTap(QStringView what, int index = 0) { clickAt(aimAt(what, index), Qt::RightButton); }
    void hover(QStringView what, int index = 0) { moveTo(aimAt(what, index)); }
    bool hasFocus(QStringView what) const;
    /// What the field `what` holds, as typed or set, where its own text is that of the frame around it.
    QString fieldText(QStringView what) const;

    /// Focuses the field and replaces its text.
    void fill(QStringView field, const QString& text);
    void type(const QString& text);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    void moveTo(QPoint point);
    void clickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void drag(QPoint from, QPoint to);
    /// A finger laid on `point` and lifted, which Qt also reports as a mouse.
    void touch(QPoint point);
    /// Positive notches scroll down.
    void wheel(QPoint point, int notches);

    QImage picture() const;
    /// Where the scroll bars on show lie, in the window's coordinates.
    QList<QRect> scrollBars(Qt::Orientation orientation) const;

protected:
    /// Ends every action. A driver on the real clock runs the event loop instead.
    virtual void catchUp() { pump(); }
    /// Comes before each input reaches the window.
    virtual void beforeInput() {}

private:
    QList<Sight> sights(Element& root) const;
    QPoint aimAt(QStringView what, int index);
    void mouse(QEvent::Type type, QPoint point, Qt::MouseButton button);
    void key(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    std::unique_ptr<QWidget> window_;
    ViewHost* host_ = nullptr;
    Qt::MouseButtons buttons_;
};

/// Visits each element on show under `root`, in tree order: a hidden widget hides all that it holds.
template <typename Visit>
void visitShown(Element& root, Visit visit) {
    root.visit([&](Element& element) {
        if (element.widget() && element.widget()->isHidden()) return false;
        visit(element);
        return true;
    });
}

} // namespace tempi
