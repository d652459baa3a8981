#include "app/system_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/files.h"

namespace tempi {
namespace {

QFileDialog* newDialog(const QString& title, const QStringList& extensions) {
    const QString filter = u"Fichiers %1 (*.%2)"_s.arg(extensions.join(u", ").toUpper(), extensions.join(u" *."));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* dialog = new QFileDialog(QApplication::activeWindow(), title, documents, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

Future<std::optional<QString>> choosePath(QFileDialog* dialog) {
    const Completer<std::optional<QString>> choice;
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, choice](int result) {
        const QString path = dialog->selectedFiles().value(0);
        choice.complete(result == QDialog::Accepted && !path.isEmpty() ? std::optional(path) : std::nullopt);
    });
    dialog->open();
    return choice.future();
}

} // namespace

Future<std::optional<PickedFile>> SystemFileDialogs::open(OpenFileRequest request) {
    QFileDialog* dialog = newDialog(request.title, request.extensions);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const auto path = co_await choosePath(dialog);
    if (!path) co_return std::nullopt;

    const QFileInfo info(*path);
    PickedFile file{.name = info.fileName(), .extension = info.suffix(), .size = info.size()};
    if (file.size <= request.maxSize) file.bytes = readFile(*path);
    co_return file;
}

Future<std::optional<QString>> SystemFileDialogs::save(SaveFileRequest request) {
    QFileDialog* dialog = newDialog(request.title, {request.extension});
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(request.extension);
    dialog->selectFile(request.fileName);
    const auto path = co_await choosePath(dialog);
    if (path) writeFileAtomically(*path, request.bytes);
    co_return path;
}

} // namespace tempi
