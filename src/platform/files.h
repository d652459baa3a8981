// Whole files, read and written in one piece. A failure is a StateError that names the file.
#pragma once

#include <QByteArray>
#include <QString>

namespace tempi {

QByteArray readFile(const QString& path);

/// Whatever happens, the file holds either its former content or all of `bytes`. Missing folders are made.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace tempi
