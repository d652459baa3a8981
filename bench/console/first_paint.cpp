// Preloaded into a program, so that its start is timed from outside. Once a widget of the class FIRST_PAINT_OF has been
// painted on screen, it prints the time, in microseconds since 1970, and ends the program.
#include <chrono>
#include <cstdlib>
#include <iostream>

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

void finish() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::cout << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << std::endl;
    std::_Exit(EXIT_SUCCESS);
}

class PaintWatcher final : public QObject {
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Paint || !receiver->isWidgetType() || !receiver->inherits(class_.constData()))
            return false;
        const QWindow* window = static_cast<QWidget*>(receiver)->window()->windowHandle();
        // Queued, so that the rest of the frame is painted and sent to the screen first.
        if (window && window->isExposed()) QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection);
        return false;
    }

    const QByteArray class_ = qgetenv("FIRST_PAINT_OF");
};

void watch() {
    qApp->installEventFilter(new PaintWatcher);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch)
