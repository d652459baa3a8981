// Random values from the system's secure source, and digests.
#pragma once

#include <QByteArray>
#include <QString>

namespace tempi {

QByteArray secureRandomBytes(qsizetype count);

/// A version 4 UUID in lower case, without braces.
QString randomUuid();

QByteArray sha256(const QByteArray& bytes);

/// Without padding.
QString base64Url(const QByteArray& bytes);

} // namespace tempi
