#include "ui/view/widget_element.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include "core/task_queue.h"
#include "ui/view/view_host.h"

namespace tempi {

class PlainWidget : public QWidget {
public:
    PlainWidget(WidgetElement& element, QWidget* parent) : QWidget(parent), element(element) {
        // Without tracking, Qt would keep a bare move from the parents too.
        setMouseTracking(true);
    }

    WidgetElement& element;

private:
    bool event(QEvent* event) override {
        bool handled = false;
        if (element.isLive()) runLogged([&] { handled = element.handle(*event); });
        if (handled) event->accept();
        return handled || QWidget::event(event);
    }

    void paintEvent(QPaintEvent* event) override {
        if (!element.isLive() || !element.paints()) return;
        element.paintArea_ = event->rect();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        runLogged([&] { element.paint(painter); });
    }
};

namespace {

/// Tells a screen reader what a plain widget stands for.
class PlainWidgetAccess : public QAccessibleWidget {
public:
    static QAccessibleInterface* create(const QString&, QObject* object) {
        auto* plain = dynamic_cast<PlainWidget*>(object);
        return plain ? new PlainWidgetAccess(plain) : nullptr;
    }

private:
    using QAccessibleWidget::QAccessibleWidget;

    const PlainWidget* plain() const { return dynamic_cast<PlainWidget*>(object()); }
    QAccessible::Role role() const override { return plain() ? plain()->element.role() : QAccessible::NoRole; }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const bool mixed = plain() && plain()->element.isMixed();
        // As Qt's own three-state check box: a partly checked one is checked and mixed.
        state.checked = state.selected = mixed || (plain() && plain()->element.isChecked());
        state.checkStateMixed = mixed;
        return state;
    }
};

/// The element's own name, or that of a view that builds to it.
QString objectNameOf(const Element& element) {
    const Element* named = &element;
    while (named->view().node().name.isEmpty() && named->parent() && named->parent()->isWrapper())
        named = named->parent();
    return named->view().node().name;
}

} // namespace

QWidget* WidgetElement::createWidget(QWidget* parent) {
    QAccessible::installFactory(&PlainWidgetAccess::create);
    return new PlainWidget(*this, parent);
}

void WidgetElement::started() {
    widget_ = createWidget(owner() ? owner()->content() : &host());
    widget_->setObjectName(objectNameOf(*this));
    widget_->hide();
    live_ = true;
    if (owner()) ++owner()->arrivals_;
}

void WidgetElement::stopping() {
    live_ = false;
    widget_->hide();
}

void WidgetElement::stopped() {
    delete std::exchange(widget_, nullptr);
}

QPoint WidgetElement::placeAt(QPoint origin) {
    if (const QRect area(origin, size()); widget_->geometry() != area) widget_->setGeometry(area);
    if (const int arrivals = std::exchange(arrivals_, 0); arrivals > 1 && mayGather(arrivals)) {
        content()->hide();
        gathering_ = true;
    }
    return {};
}

void WidgetElement::placed() {
    if (std::exchange(needsRestack_, false)) restack();
    if (std::exchange(gathering_, false) && content() != widget_) content()->show();
    if (widget_->isHidden() == isShown()) widget_->setVisible(isShown());
}

/// Whether `arrivals` new widgets may be placed while the content is hidden, to appear with it: Qt asks the window
/// system where the pointer is for each widget shown on its own in a shown parent, a round trip each, which waits for
/// the server to work through the frame sent before. The content must be on screen, with fewer widgets shown than
/// arrive (hiding it repaints those too), none of them under the pointer, where hiding would end their hover and
/// tooltip, nor the content itself where it is this element's own widget; and no focus within it, which hiding
/// would take away and give back.
bool WidgetElement::mayGather(int arrivals) const {
    const QWidget* shown = content();
    if (!shown->isVisible() || (shown == widget_ && widget_->underMouse())) return false;
    if (const QWidget* focused = QApplication::focusWidget(); focused == shown || shown->isAncestorOf(focused))
        return false;
    int alreadyShown = 0;
    for (const QObject* child : shown->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget || widget->isWindow() || widget->isHidden()) continue;
        if (widget->underMouse() || ++alreadyShown >= arrivals) return false;
    }
    return true;
}

/// Puts the child widgets in tree order, so that later ones paint above earlier ones.
void WidgetElement::restack() {
    QWidgetList wanted;
    visit([&](Element& element) {
        if (&element == this || !element.widget()) return true;
        wanted.append(element.widget());
        return false;
    });
    qsizetype inOrder = 0;
    for (const QObject* child : content()->children())
        if (inOrder < wanted.size() && child == wanted[inOrder]) ++inOrder;
    for (QWidget* late : wanted.sliced(inOrder)) late->raise();
}

} // namespace tempi
