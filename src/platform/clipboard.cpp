#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tempi {

Future<void> SystemClipboard::setText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    // Qt reports no failure, and on Windows another program can be holding the clipboard open.
    if (!clipboard->ownsClipboard() && clipboard->text() != text)
        return Future<void>::failed(StateError(u"clipboard_refused"_s));
    return Future<void>::ready();
}

Future<void> SystemClipboard::setImage(const QImage& image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(image);
    if (!clipboard->ownsClipboard() && clipboard->image().isNull())
        return Future<void>::failed(StateError(u"clipboard_refused"_s));
    return Future<void>::ready();
}

} // namespace tempi
