#include "support/ui/window_driver.h"

#include <iostream>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWindow>
#include <QtGui/qtestsupport_gui.h>

// The doors through which Qt's own test library hands input to a window as the system would.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow*, const QPointF& local, const QPointF& global, Qt::MouseButtons,
                                      Qt::MouseButton, QEvent::Type, Qt::KeyboardModifiers, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow*, QEvent::Type, int key, Qt::KeyboardModifiers, const QString& text,
                                    bool repeats = false, ushort count = 1);

namespace tempi {
namespace {

bool matches(const Sight& sight, QStringView what) {
    return sight.name == what || sight.text == what || sight.label == what || sight.tooltip == what;
}

bool isInside(const Element* element, const Element* ancestor) {
    while (element && element != ancestor) element = element->parent();
    return element != nullptr;
}

/// A button says its label and also shows it as a text inside: that is one thing, not two.
QList<Sight> matching(const QList<Sight>& sights, QStringView what) {
    QList<Sight> found;
    for (const Sight& sight : sights) {
        if (!matches(sight, what)) continue;
        const bool repeats =
            !found.isEmpty() && found.last().element != sight.element && isInside(sight.element, found.last().element);
        if (!repeats) found.append(sight);
    }
    return found;
}

ViewHost* hostIn(QWidget& window) {
    for (QWidget* widget : QWidgetList{&window} + window.findChildren<QWidget*>())
        if (auto* host = dynamic_cast<ViewHost*>(widget)) return host;
    throw std::logic_error("The window holds no ViewHost.");
}

/// Far enough apart that Qt never takes two clicks for a double one.
int nextTimestamp() {
    static int timestamp = 0;
    return timestamp += 1000;
}

} // namespace

WindowDriver::WindowDriver(View content, QSize size) {
    open(std::make_unique<ViewHost>(std::move(content)), size);
}

WindowDriver::~WindowDriver() {
    close();
}

void WindowDriver::open(std::unique_ptr<QWidget> window, QSize size) {
    close();
    window_ = std::move(window);
    host_ = hostIn(*window_);
    // Painting every frame would only slow the tests down; pictures and the last screen are painted.
    window_->setUpdatesEnabled(false);
    window_->setWindowFlag(Qt::FramelessWindowHint);
    window_->setGeometry({{1, 1}, size});
    window_->show();
    window_->activateWindow();
    QCoreApplication::processEvents();
    catchUp();
}

void WindowDriver::close() {
    if (window_) picture();
    host_ = nullptr;
    window_.reset();
}

void WindowDriver::resize(QSize size) {
    window_->resize(size);
    QCoreApplication::processEvents();
    catchUp();
}

void WindowDriver::resizeInPixels(QSize pixels) {
    resize((QSizeF(pixels) / window_->devicePixelRatioF()).toSize());
}

QList<Sight> WindowDriver::sights(Element& root) const {
    QList<Sight> all;
    visitShown(root, [&](Element& element) { element.describe(all); });
    return all;
}

int WindowDriver::count(QStringView what) const {
    return int(matching(sights(host_->root()), what).size());
}

bool WindowDriver::showsPart(QStringView fragment) const {
    return std::ranges::any_of(sights(host_->root()), [&](const Sight& sight) {
        return sight.text.contains(fragment) || sight.label.contains(fragment);
    });
}

bool WindowDriver::waitFor(QStringView what, Duration limit) const {
    if (advanceUntil([&] { return shows(what); }, limit)) {
        pump();
        return true;
    }
    std::cerr << "On screen: " << texts().join(u" | ").toStdString() << '\n';
    return false;
}

QStringList WindowDriver::texts(QStringView within) const {
    const auto roots = matching(sights(host_->root()), within);
    QStringList found;
    if (!within.isEmpty() && roots.isEmpty()) return found;
    for (const Sight& sight : sights(within.isEmpty() ? host_->root() : *roots.first().element))
        if (!sight.text.isEmpty()) found.append(sight.text);
    return found;
}

QList<Sight> WindowDriver::withinReach() const {
    // Messages float above dialogs and stay within reach.
    QList<Sight> reachable;
    bool reached = &host_->inputRoot() == &host_->root();
    for (const auto& layer : host_->root().children()) {
        reached = reached || (layer && isInside(&host_->inputRoot(), layer.get()));
        if (reached && layer) reachable += sights(*layer);
    }
    return reachable;
}

Sight WindowDriver::find(QStringView what, int index) const {
    const auto found = matching(withinReach(), what);
    if (index >= found.size())
        throw std::logic_error(u"Cannot find \"%1\" among: %2"_s.arg(what, texts().join(u" | ")).toStdString());
    return found[index];
}

bool WindowDriver::hasFocus(QStringView what) const {
    const QWidget* focused = host_->focusWidget();
    bool found = false;
    find(what).element->visit([&](Element& element) { return !(found |= element.widget() == focused); });
    return focused && found;
}

QString WindowDriver::fieldText(QStringView what) const {
    std::optional<QString> text;
    find(what).element->visit([&](Element& element) {
        QWidget* widget = element.widget();
        if (text || !widget) return !text;
        const auto* line = qobject_cast<const QLineEdit*>(widget);
        const auto* area = qobject_cast<const QPlainTextEdit*>(widget);
        line = line ? line : widget->findChild<const QLineEdit*>();
        area = area || line ? area : widget->findChild<const QPlainTextEdit*>();
        if (line) text = line->text();
        if (area) text = area->toPlainText();
        return !text;
    });
    if (!text) throw std::logic_error(u"\"%1\" holds no text field."_s.arg(what).toStdString());
    return *text;
}

QPoint WindowDriver::aimAt(QStringView what, int index) {
    const Sight sight = find(what, index);
    const Context target = sight.element->context();
    const QRect inElement = sight.bounds.translated(-sight.element->bounds().topLeft());
    sight.element->reveal(sight.bounds);
    catchUp();
    const auto element = target.element();
    const QRect area = element ? inElement.translated(element->bounds().topLeft()) & element->visibleBounds() : QRect();
    if (area.isEmpty()) throw std::logic_error(u"\"%1\" is out of sight."_s.arg(what).toStdString());
    return area.center();
}

void WindowDriver::mouse(QEvent::Type type, QPoint point, Qt::MouseButton button) {
    if (button != Qt::NoButton) buttons_.setFlag(button, type == QEvent::MouseButtonPress);
    beforeInput();
    qt_handleMouseEvent(window_->windowHandle(), host_->mapTo(window_.get(), point), host_->mapToGlobal(point),
                        buttons_, button, type, {}, nextTimestamp());
    catchUp();
}

void WindowDriver::moveTo(QPoint point) {
    mouse(QEvent::MouseMove, point, Qt::NoButton);
}

void WindowDriver::clickAt(QPoint point, Qt::MouseButton button) {
    moveTo(point);
    mouse(QEvent::MouseButtonPress, point, button);
    mouse(QEvent::MouseButtonRelease, point, button);
}

void WindowDriver::drag(QPoint from, QPoint to) {
    moveTo(from);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    moveTo((from + to) / 2);
    moveTo(to);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

void WindowDriver::touch(QPoint point) {
    static QPointingDevice* const finger = QTest::createTouchDevice();
    const QPointF onScreen = host_->mapToGlobal(point);
    beforeInput();
    for (const auto state : {QEventPoint::State::Pressed, QEventPoint::State::Released})
        qt_handleTouchEvent(window_->windowHandle(), finger, {QEventPoint(1, state, onScreen, onScreen)});
    catchUp();
}

void WindowDriver::wheel(QPoint point, int notches) {
    moveTo(point);
    const QPoint turn(0, -notches * QWheelEvent::DefaultDeltasPerStep);
    // Qt passes only the system's own wheel events on to the parents.
    for (QWidget* target = host_->childAt(point); target; target = target->parentWidget()) {
        QWheelEvent event(target->mapFrom(host_, point), host_->mapToGlobal(point), {}, turn, {}, {}, Qt::NoScrollPhase,
                          false);
        if (QCoreApplication::sendEvent(target, &event) && event.isAccepted()) break;
        if (target == host_) break;
    }
    catchUp();
}

void WindowDriver::key(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    beforeInput();
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(window_->windowHandle(), type, key, modifiers, text);
    catchUp();
}

void WindowDriver::press(Qt::Key pressed, Qt::KeyboardModifiers modifiers) {
    key(pressed, modifiers, pressed == Qt::Key_Space ? u" "_s : QString());
}

void WindowDriver::type(const QString& text) {
    for (const QChar letter : text) key(letter.toUpper().unicode(), {}, letter);
}

void WindowDriver::fill(QStringView field, const QString& text) {
    // The first match may be the field's label, or a title with the same words.
    for (int index = 0; !host_->focusFirstIn(*find(field, index).element);) ++index;
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    type(text);
}

bool WindowDriver::holdsTyped(const QString& text) const {
    const auto lines = host_->findChildren<QLineEdit*>();
    const auto areas = host_->findChildren<QPlainTextEdit*>();
    return std::ranges::any_of(lines, [&](const QLineEdit* line) { return line->text() == text; }) ||
           std::ranges::any_of(areas, [&](const QPlainTextEdit* area) { return area->toPlainText() == text; });
}

QImage WindowDriver::picture() const {
    window_->setUpdatesEnabled(true);
    const QImage image = window_->grab().toImage();
    window_->setUpdatesEnabled(false);
    return image;
}

QList<QRect> WindowDriver::scrollBars(Qt::Orientation orientation) const {
    QList<QRect> bars;
    for (const QScrollBar* bar : host_->findChildren<QScrollBar*>())
        if (bar->orientation() == orientation && bar->isVisibleTo(host_))
            bars.append(QRect(bar->mapTo(host_, QPoint()), bar->size()));
    return bars;
}

} // namespace tempi
