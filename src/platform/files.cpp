/*
 * Reads and writes whole files through Qt, turning each failure it detects into a StateError made
 * from the path and Qt's own message.
 */
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/errors.h"

namespace tempi {
namespace {

StateError errorOf(const QFileDevice& file) {
    return StateError(QDir::toNativeSeparators(file.fileName()) + u": " + file.errorString());
}

} // namespace

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw errorOf(file);
    QByteArray bytes = file.readAll();
    // On a failed read, readAll returns what it had so far, so only the error state reveals a
    // truncated result.
    if (file.error() != QFileDevice::NoError) throw errorOf(file);
    return bytes;
}

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    // The bytes go to a temporary file that replaces the target only on commit; a short write
    // throws before that.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) throw errorOf(file);
}

} // namespace tempi
